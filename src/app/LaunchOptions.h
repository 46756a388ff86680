#pragma once

#include <string>

// What the player asked for on the command line. Without options every field keeps its default and the game
// starts as it always has.
struct LaunchOptions {
    bool windowed = false;    // --windowed
    bool fullscreen = false;  // --fullscreen; neither flag set: the display's own default (fullscreen)
    int scale = 0;            // --scale N, 1 to 8; 0: the largest scale that fits the display
    std::string dataDir;      // --data-dir DIR as given; empty: found by itself
};
