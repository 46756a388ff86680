#pragma once

#include <vector>

#include "play/PlayIntent.h"

class PlayActions;
class PlayInput;
class PlayIntentSource;
class ReplayRecorder;

// Applies each frame's intents to the level in play by the same rules whoever gives them: the player's input,
// or a bot or demo playing in the player's place. It keeps what the intents leave standing for the level: a
// pause asked for, and leaks ignored after the debug key.
class PlayIntentApplier {
public:
    // What one frame's intents lead to, applied in order: the level goes on, was left, or was won at once.
    enum class FrameEnd { Play, Leave, Won };

    // Both borrowed; the play screen offers the actions and owns the applier and the input.
    PlayIntentApplier(PlayActions* play, PlayInput* input) : play(play), input(input) {}
    PlayIntentApplier(const PlayIntentApplier&) = delete;
    PlayIntentApplier& operator=(const PlayIntentApplier&) = delete;

    // Hands the play of the coming levels to `source` (borrowed; null gives it back to the player's input).
    void SetSource(PlayIntentSource* newSource) { source = newSource; }
    // Tells `newRecorder` (borrowed; null for none) of every level started and every intent applied.
    void SetRecorder(ReplayRecorder* newRecorder) { recorder = newRecorder; }
    // A level's set-up is done: nothing paused, a leak ends the level again, and the input and the source
    // start the level.
    void StartLevel();

    // The frame's intents from the source, or from the player's input, applied.
    FrameEnd ReadAndApplyFrame();
    FrameEnd ApplyIntents(const std::vector<PlayIntent>& intents);

    bool IsPaused() const { return paused; }
    void Resume() { paused = false; }
    bool IgnoresLeaks() const { return ignoreLeaks; }

private:
    FrameEnd ApplyIntent(const PlayIntent& intent);
    // Asks "Leave game?" and redraws the screen; true means leave.
    bool ConfirmLeave();

    PlayActions* play;                   // borrowed
    PlayInput* input;                    // borrowed
    PlayIntentSource* source = nullptr;  // borrowed; null: the player's input
    ReplayRecorder* recorder = nullptr;  // borrowed
    bool paused = false;
    bool ignoreLeaks = false;  // after "i" a leak no longer ends the level
};
