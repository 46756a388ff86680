#pragma once

#include <memory>
#include <string>

#include "core/AppState.h"
#include "media/DisplaySettings.h"

class Fader;
class HelpScreen;
class Level;
class LevelMap;
class MainMenu;
class PlayScreen;
class SettingsScreen;

// The program's spine: starts SDL and its libraries, builds every screen once, then runs the numbered state
// machine in which each state runs one screen to its end and chooses the next.
class Application {
public:
    Application();
    ~Application();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Where the campaign keeps the player's progress; set before Init, which loads it.
    void SetProgressFile(const std::string& path) { progressFile = path; }

    // Starts SDL and its libraries, opens the display and builds the first splash, nothing more, so the first
    // picture is up soon after launch; the splash state builds every other screen while the first splash is
    // shown. Leaves the state at StateStart, or at StateError after a fatal failure (SDL, a scale that does
    // not fit the display, or the video mode). The game always draws a 320 x 240 x 16 picture; the settings
    // say how it is shown.
    void Start(const DisplaySettings& settings = DisplaySettings());
    // Start, then every screen, the campaign and the saved progress at once: ready for any state.
    void Init(const DisplaySettings& settings = DisplaySettings());
    // Runs states until one ends the program; returns the exit status (0, or -1 after StateError).
    int Run();
    // After Start: the bot plays the campaign's level `number` (1 to 100) for the watcher, its help pages
    // skipped, until the level ends (then its end picture, as after a first win) or any key, click or pad
    // button; the saved progress is neither read nor written. Returns the exit status as Run does.
    int RunDemo(int number);
    void Shutdown();

    // One state of the machine. Returns true when the program is to end, with the exit status in `result`.
    bool RunState(int* result);
    // The level-end picture; the flag chooses the campaign's final win picture.
    void ShowLevelEnd(bool isLastLevel);

    int GetState() const { return state; }
    void SetState(int next) { state = next; }
    Level* GetChosenLevel() const { return chosenLevel; }
    void SetChosenLevel(Level* level) { chosenLevel = level; }
    LevelMap* GetLevelMap() const { return levelMap.get(); }
    PlayScreen* GetPlayScreen() const { return playScreen.get(); }
    MainMenu* GetMainMenu() const { return mainMenu.get(); }

private:
    // Every screen but the first splash, the campaign and, unless told not to, the saved progress; once.
    void BuildScreens(bool loadProgress = true);
    void RunSplash();
    void RunMainMenu();
    void RunPlay();

    // What Init started, so Shutdown stops only that.
    struct Started {
        bool sdl = false;
        bool fonts = false;
        bool mixer = false;
        bool hardwareKeys = false;
    };

    int state = StateExit;
    Started started;
    std::unique_ptr<Fader> splash1;
    std::unique_ptr<Fader> splash2;
    std::unique_ptr<MainMenu> mainMenu;
    std::unique_ptr<PlayScreen> playScreen;
    std::unique_ptr<LevelMap> levelMap;
    std::unique_ptr<HelpScreen> helpScreen;
    std::unique_ptr<SettingsScreen> settingsScreen;
    Level* chosenLevel = nullptr;  // borrowed from the level map
    std::string progressFile = "levels.sav";
};
