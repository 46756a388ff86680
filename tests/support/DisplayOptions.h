#pragma once

#include "app/LaunchOptions.h"

namespace testsupport {

// The command line's display options (--windowed, --fullscreen, --scale N; 0 for no --scale) as parsed.
inline LaunchOptions DisplayOptions(bool windowed, bool fullscreen, int scale) {
    LaunchOptions options;
    options.windowed = windowed;
    options.fullscreen = fullscreen;
    options.scale = scale;
    return options;
}

}  // namespace testsupport
