#pragma once

class Application;

// thermaze --demo N: the bot plays one campaign level for the watcher, "DEMO" on screen, through the same
// play screen and intents as a player. Nothing of the player's progress is read or written.
class DemoShow {
public:
    // After the application's Start: level `number` (1 to 100), its help pages skipped, from `startingScore`
    // on the panel (the bot's choices depend on what it can pay for), until the level ends (then its results
    // box for a few seconds, and the game ends) or any key, click or pad button. Returns the exit status as
    // Run does.
    static int Run(Application& application, int number, int startingScore);
};
