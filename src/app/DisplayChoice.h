#pragma once

#include <string>

#include "app/LaunchOptions.h"
#include "storage/SettingsFile.h"
#include "media/DisplaySettings.h"

// How the game opens its display, from the command line, the saved settings and the display's largest scale
// (1 on a display with room for the picture only, the handheld's). The options win for this run; the saved
// window and scale fill in what they do not say, and only where the display has room for more than the
// picture. A saved scale that does not fit gives way to the largest that does (scale 0), and `passedOver`
// says so in a line for the log; it is left as it is otherwise.
DisplaySettings ChooseDisplay(const LaunchOptions& options, const SavedSettings& saved, int largestScale,
                              std::string* passedOver);
