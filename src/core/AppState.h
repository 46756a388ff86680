#pragma once

// The state numbers that screens return and that choose each screen loop's pause. They are plain integers
// because the main menu stores them in its button table and FrameDelay is indexed by them.
enum AppState : int {
    StateExit = 0,
    StateSplash = 2,
    StateMainMenu = 3,
    StatePlay = 4,
    StateHelp = 5,
    StateSettings = 8,
    StateError = 9,
    StateStart = 10,
    StateLevelMap = 11,
    StateLevelCompleted = 12,
};
