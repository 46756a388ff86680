#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "media/DisplaySettings.h"

// What the player asked for on the command line. Without options every field keeps its default and the game
// starts as it always has.
struct LaunchOptions {
    bool windowed = false;    // --windowed
    bool fullscreen = false;  // --fullscreen; neither flag set: the display's own default (fullscreen)
    int scale = 0;            // --scale N, kSmallestScale to kLargestScale; 0: the largest that fits
    std::string dataDir;      // --data-dir DIR as given; empty: found by itself
    int demoLevel = 0;        // --demo N: the bot plays level N, 1 to 100, for the watcher; 0: the game
    // --score S with --demo: the points on the panel when the demo's level starts. 0, where the bot's tables
    // start every level, so that `--demo N --seed S` plays the game the tables recorded for seed S.
    int demoScore = 0;
    std::optional<std::uint32_t> seed;  // --seed S: every level is dealt from S; none: a fresh deal each time
    std::string replayFile;             // --replay FILE: that recorded level is played again; empty: none
};

// How the picture is shown for these options: a window only when asked for, fullscreen otherwise.
inline DisplaySettings DisplayAskedFor(const LaunchOptions& options) {
    DisplaySettings settings;
    settings.fullscreen = !options.windowed;
    settings.scale = options.scale;
    return settings;
}
