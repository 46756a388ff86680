/*
 * Runs ChooseDisplay over a table of launch options, saved settings and largest scales, and
 * compares the window mode, the scale and the message it passes back. An option decides its own
 * value only, so the other one can still come from the saved settings. Where the largest scale is
 * 1, the saved values are set aside without a message while the options still stand. The rows
 * share no state, so a new rule can be added as one more row.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/DisplayChoice.h"
#include "support/DisplayOptions.h"

namespace {

using testsupport::DisplayOptions;

// The arguments are windowed, fullscreen and scale, in that order; a scale of 0 asks for none.
const LaunchOptions kNoOptions = DisplayOptions(false, false, 0);

// An optional without a value stands for a setting the file does not hold, so each row can save
// one of the two alone.
SavedSettings Saved(std::optional<bool> fullscreen, std::optional<int> scale) {
    SavedSettings saved;
    saved.musicVolume = 10;
    saved.fullscreen = fullscreen;
    saved.scale = scale;
    return saved;
}

}  // namespace

TEST(DisplayChoice, TheOptionsWinTheSavedSettingsFillInAndOnlyWhereTheDisplayHasRoom) {
    struct Case {
        const char* name;
        LaunchOptions options;
        SavedSettings saved;
        int largestScale;
        bool fullscreen;
        int scale;  // 0: the largest that fits
        std::string passedOver;
    };
    const Case cases[] = {
        {"nothing asked, nothing saved: fullscreen, the largest", kNoOptions, SavedSettings{}, 3, true, 0,
         ""},
        {"no options: the file's window and scale", kNoOptions, Saved(false, 2), 3, false, 2, ""},
        {"the file's fullscreen alone", kNoOptions, Saved(true, {}), 4, true, 0, ""},
        {"a saved scale that just fits", kNoOptions, Saved({}, 3), 3, true, 3, ""},
        {"--fullscreen --scale 3 win over the file", DisplayOptions(false, true, 3), Saved(false, 2), 3, true,
         3, ""},
        {"--windowed wins over a saved fullscreen; the file's scale", DisplayOptions(true, false, 0),
         Saved(true, 2), 3, false, 2, ""},
        {"--fullscreen alone wins over a saved window", DisplayOptions(false, true, 0), Saved(false, {}), 3,
         true, 0, ""},
        {"--scale 1 wins over the file's scale, its window stands", DisplayOptions(false, false, 1),
         Saved(false, 2), 3, false, 1, ""},
        {"a saved scale too large gives way to the largest that fits", kNoOptions, Saved(false, 8), 3, false,
         0, "the saved scale 8 does not fit this display; scale 3 is used"},
        {"--scale wins before a saved scale too large is weighed", DisplayOptions(false, false, 2),
         Saved({}, 8), 3, true, 2, ""},
        {"320 x 240: the file's window and scale are not used", kNoOptions, Saved(false, 2), 1, true, 0, ""},
        {"320 x 240: a saved scale too large says nothing", kNoOptions, Saved({}, 8), 1, true, 0, ""},
        {"320 x 240: the options still stand", DisplayOptions(true, false, 2), Saved(true, {}), 1, false, 2,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop so that a message from one row cannot be taken for the next
        // row's.
        std::string passedOver;
        const DisplaySettings chosen = ChooseDisplay(c.options, c.saved, c.largestScale, &passedOver);
        EXPECT_EQ(chosen.fullscreen, c.fullscreen);
        EXPECT_EQ(chosen.scale, c.scale);
        EXPECT_EQ(passedOver, c.passedOver);
    }
}
