// How the play screen's frames reach the display: once a frame, and little of it while the player lays
// pieces.

#include <gtest/gtest.h>

#include <map>

#include "core/AppState.h"
#include "core/FrameDelay.h"
#include "play/PlayScreen.h"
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
    PlayScreen screen;
    playtest::ScriptedLevel scripted(500);
    scripted.Start(3, 3, Right);
    scripted.Script();
    screen.SetUpLevel(&scripted.level);
    testsupport::ClearPushes();

    // Six seconds as a player lays: the cursor moves every 200 ms and a piece is laid every 1.5 s (the queue
    // then glides for a while), with the play loop's frame pause between frames.
    constexpr int kFrames = 600;
    for (int frame = 0; frame < kFrames; ++frame) {
        ASSERT_TRUE(screen.UpdateFrame());
        FrameDelay(StatePlay);
        if (frame % 20 == 10) screen.MoveCursor(frame / 20 % 10, 6);
        if (frame % 150 == 140) screen.PlacePiece();
    }
    const std::map<Uint32, int> updates = UpdatesPerFrame();
    for (const auto& [at, count] : updates) EXPECT_EQ(count, 1) << "at " << at;
    EXPECT_GT(updates.size(), kFrames / 20u) << "the animated cursors show";
    const long perFrame = testsupport::PushedPixels() / kFrames;
    EXPECT_LE(perFrame, 320L * 240L * 3 / 100) << perFrame << " pixels a frame";
}

}  // namespace
