// How the play screen's frames reach the display: once a frame, and little of it while the player lays
// pieces.

#include <gtest/gtest.h>

#include <map>

#include "core/AppState.h"
#include "core/FrameDelay.h"
#include "play/PlayTestSupport.h"
#include "support/TestSupport.h"

namespace {

// Display updates per clock value; every frame pause moves the clock on, so each value is one frame.
std::map<Uint32, int> UpdatesPerFrame() {
    std::map<Uint32, int> calls;
    int previous = 0;
    for (const testsupport::Push& push : testsupport::Pushes()) {
        if (push.call != previous) ++calls[push.at];
        previous = push.call;
    }
    return calls;
}

TEST(PlayFrames, LayingPiecesPushesOnceAFrameAndAtMostThreePercentOfTheScreen) {
    playtest::LayingScreen laying;
    // Six seconds as a player lays, with the play loop's frame pause between frames.
    constexpr int kFrames = playtest::LayingScreen::kFrames;
    for (int frame = 0; frame < kFrames; ++frame) {
        ASSERT_TRUE(laying.screen.UpdateFrame());
        FrameDelay(StatePlay);
        laying.Lay(frame);
    }
    const std::map<Uint32, int> updates = UpdatesPerFrame();
    for (const auto& [at, count] : updates) EXPECT_EQ(count, 1) << "at " << at;
    EXPECT_GT(updates.size(), kFrames / 20u) << "the animated cursors show";
    const long perFrame = testsupport::PushedPixels() / kFrames;
    EXPECT_LE(perFrame, 320L * 240L * 3 / 100) << perFrame << " pixels a frame";
}

}  // namespace
