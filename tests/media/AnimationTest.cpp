/*
 * Checks frame animations drawn on the screen surface: which frame shows at a given time, when a
 * limited run ends, what a pause or a wrap of the clock does, and where a frame lies against its
 * base picture. Time is set by hand before Animate() is called, so results do not depend on how
 * fast the tests run. Drawing is judged by reading pixels back and by the recorded list of pushed
 * rectangles. The screen and that list outlive a single call, so tests that depend on a clean
 * start blacken the one or clear the other first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "core/GameClock.h"
#include "media/Animation.h"
#include "media/ResourceManager.h"
#include "support/Fixtures.h"
#include "support/TestSupport.h"

using testsupport::SameRgb;
using testsupport::ScreenRgb;

namespace {

// Gives later pixel checks a known background on the shared screen. The null rectangle stands for
// the whole surface.
void BlackenDisplay() {
    SDL_Surface* display = ResourceManager::Instance().GetScreen();
    SDL_FillRect(display, nullptr, SDL_MapRGB(display->format, 0, 0, 0));
}

// Owns the plain pictures an animation is built from; the animation keeps copies.
struct Pictures {
    ~Pictures() {
        for (SDL_Surface* surface : made) SDL_FreeSurface(surface);
    }
    // The surface stays owned by this object, so callers must neither free it nor use it after the
    // Pictures has gone.
    SDL_Surface* Make(int width, int height, Uint8 r, Uint8 g, Uint8 b) {
        made.push_back(testsupport::MakeSurface(width, height, r, g, b));
        return made.back();
    }
    std::vector<SDL_Surface*> made;
};

// Four frames at 20 frames per second (50 ms each) over a 10 x 10 base picture.
class FourFrames : public testing::Test {
protected:
    FourFrames() : animation(pictures.Make(10, 10, 200, 200, 200)) {
        BlackenDisplay();
        animation.SetFrameRate(20);
        // The red value tells which frame is on screen: 40 for frame 0, 80 for frame 1, 120 for
        // frame 2 and 160 for frame 3.
        for (Uint8 shade : {40, 80, 120, 160}) animation.AddFrame(pictures.Make(4, 4, shade, 0, 0));
        animation.SetPosition(50, 50);
    }
    // Takes milliseconds since the fixture was made, not an absolute tick. It moves the clock,
    // lets the animation draw, and returns the index of the frame now current.
    Uint32 AnimateAt(Uint32 sinceStart) {
        testsupport::SetTicks(start + sinceStart);
        animation.Animate();
        return static_cast<Uint32>(animation.GetCurrentFrame());
    }

    // The order of these members matters. They are constructed as declared, and the base picture
    // handed to the animation is made by pictures, which therefore has to exist first.
    Pictures pictures;
    Animation animation;
    // Times are counted from here, so the tests do not need the clock to begin at zero.
    const Uint32 start = testsupport::Ticks();
};

TEST_F(FourFrames, ShowsTheFrameTheClockSays) {
    animation.Start(-1);
    struct Case {
        Uint32 ms;
        int frame;
    };
    // Late frames skip pictures rather than slow the animation down.
    const Case cases[] = {{0, 0}, {49, 0}, {50, 1}, {120, 2}, {199, 3}, {200, 0}, {370, 3}, {1010, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ms << " ms after the start");
        EXPECT_EQ(AnimateAt(c.ms), static_cast<Uint32>(c.frame));
        EXPECT_TRUE(animation.IsRunning());
    }
}

TEST_F(FourFrames, OnePassStopsWhenTheIndexWrapsAndLeavesTheBasePicture) {
    animation.Start(1);
    AnimateAt(120);
    // The 4 x 4 frame on the 10 x 10 base at (50, 50) covers 53 to 56 both ways, so this point
    // belongs to the frame while it is drawn and to the base afterwards.
    EXPECT_TRUE(SameRgb(ScreenRgb(55, 55), 120, 0, 0)) << "frame 2 is drawn centred on the base";
    AnimateAt(199);
    EXPECT_TRUE(animation.IsRunning());
    // 199 ms is the last millisecond of frame 3. At 200 the index would return to 0, and that wrap
    // is what ends the pass.
    AnimateAt(200);
    EXPECT_FALSE(animation.IsRunning());
    EXPECT_EQ(animation.GetCurrentFrame(), 0);
    EXPECT_TRUE(SameRgb(ScreenRgb(55, 55), 200, 200, 200)) << "only the base picture once stopped";
    testsupport::ClearPushes();
    // A running animation would show frame 1 here, 60 ms into a second pass.
    AnimateAt(260);
    EXPECT_EQ(animation.GetCurrentFrame(), 0);
    EXPECT_TRUE(testsupport::Pushes().empty()) << "a stopped animation is not redrawn";
}

TEST_F(FourFrames, TwoPassesStopAtTheSecondWrap) {
    animation.Start(2);
    // A pass takes 4 x 50 = 200 ms. The loop's last step is at 390 ms, still in the second pass,
    // and the wrap at 400 ends it.
    for (Uint32 ms = 0; ms < 400; ms += 10) AnimateAt(ms);
    EXPECT_TRUE(animation.IsRunning());
    AnimateAt(400);
    EXPECT_FALSE(animation.IsRunning());
}

TEST_F(FourFrames, ZeroOrNegativeLoopsRunEndlessly) {
    for (int loops : {0, -1}) {
        SCOPED_TRACE(loops);
        animation.Start(loops);
        // The second round starts long after the fixture did. AnimateAt() counts from the
        // fixture's start, so the time already gone has to be added to each step.
        const Uint32 restart = testsupport::Ticks() - start;
        for (Uint32 ms = 0; ms <= 2000; ms += 10) AnimateAt(restart + ms);
        EXPECT_TRUE(animation.IsRunning());
    }
}

TEST_F(FourFrames, StartAgainRestartsAtFrameZero) {
    animation.Start(-1);
    AnimateAt(120);
    animation.Start(1);
    EXPECT_EQ(animation.GetCurrentFrame(), 0);
    // 50 ms after the second start, hence frame 1. Counted from the first start, 170 ms would give
    // frame 3.
    EXPECT_EQ(AnimateAt(170), 1u);
}

// 0 is a tick like any other, once in 49.7 days; so is a pass that runs across the clock's wrap.
TEST_F(FourFrames, APassStartedAtAnyTickShowsItsFramesAndEnds) {
    testsupport::SetDeadline(std::numeric_limits<Uint32>::max());
    // The second start lies 100 ticks before the highest value, so adding 120 wraps the clock
    // round to 19. Unsigned subtraction still gives 120 elapsed, which is frame 2.
    for (const Uint32 passStart : {0u, std::numeric_limits<Uint32>::max() - 100}) {
        SCOPED_TRACE(testing::Message() << "started at " << passStart);
        testsupport::SetTicks(passStart);
        animation.Start(1);
        EXPECT_TRUE(animation.IsRunning());
        testsupport::SetTicks(passStart + 120);
        animation.Animate();
        EXPECT_EQ(animation.GetCurrentFrame(), 2);
        EXPECT_TRUE(SameRgb(ScreenRgb(55, 55), 120, 0, 0));
        testsupport::SetTicks(passStart + 200);
        animation.Animate();
        EXPECT_FALSE(animation.IsRunning());
    }
}

TEST_F(FourFrames, APauseHoldsTheFrameOnShow) {
    animation.Start(-1);
    AnimateAt(120);
    GameClock::Pause();
    EXPECT_EQ(AnimateAt(1000), 2u);
    // The pause lasted from 120 to 1000, which is 880 ms that do not count. Frame 2 had 30 ms
    // left, so frame 3 is due at 1030.
    GameClock::Resume();
    EXPECT_EQ(AnimateAt(1029), 2u);
    EXPECT_EQ(AnimateAt(1030), 3u) << "150 ms of the animation's own time";
}

TEST(Animation, WithoutFramesIgnoresStartAndDrawsItsBase) {
    Pictures pictures;
    Animation animation(pictures.Make(6, 6, 0, 200, 0));
    animation.SetFrameRate(20);
    animation.SetPosition(30, 30);
    animation.Start(-1);
    EXPECT_FALSE(animation.IsRunning());
    testsupport::ClearPushes();
    // With no frames the animation does not run, yet it still draws its base. One that has stopped
    // after its last pass is left undrawn.
    animation.Animate();
    EXPECT_TRUE(SameRgb(ScreenRgb(33, 33), 0, 200, 0));
    // Has to end the test on a mismatch, because the next line reads the first element.
    ASSERT_EQ(testsupport::Pushes().size(), 1u);
    const testsupport::Push push = testsupport::Pushes()[0];
    EXPECT_EQ(push.x, 30);
    EXPECT_EQ(push.w, 6);
}

// AddFrame() returns the new number of frames, or -1 for a null picture. The 2 returned at the end
// shows that the refused frame took up no place.
TEST(Animation, ANullFrameIsLoggedAndLeavesTheListAsItWas) {
    Pictures pictures;
    Animation animation;
    EXPECT_EQ(animation.AddFrame(pictures.Make(2, 2, 1, 2, 3)), 1);
    LogCapture log;
    EXPECT_EQ(animation.AddFrame(nullptr), -1);
    EXPECT_EQ(log.Err(), "Cannot add NULL frame!\n");
    EXPECT_EQ(animation.GetFrameCount(), 1);
    EXPECT_EQ(animation.AddFrame(pictures.Make(2, 2, 1, 2, 3)), 2);
}

// A frame bigger than its base is centred on it, and the pushed rectangle covers both, clipped to the
// display.
TEST(AnimationPlacement, ALargerFrameIsCentredAndThePushCoversItClippedToTheDisplay) {
    struct Case {
        int baseX, baseY;
        testsupport::Push expected;
    };
    // Base 10 x 10, frame 20 x 16: the frame's corner is at (base + 5 - 10, base + 5 - 8).
    const Case cases[] = {
        {50, 50, {45, 47, 20, 16, false}},
        {2, 1, {0, 0, 17, 14, false}},          // reaches past the left and top edges
        {305, 230, {300, 227, 20, 13, false}},  // past the right and bottom edges
    };
    // At (2, 1) the frame's corner is (-3, -2), so 3 columns and 2 rows are cut off and 17 x 14
    // remain. At (305, 230) the corner is (300, 227): 20 columns end exactly at 320, but 16 rows
    // would reach 243, so 13 remain.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "base at " << c.baseX << "," << c.baseY);
        Pictures pictures;
        Animation animation(pictures.Make(10, 10, 200, 200, 200));
        animation.SetFrameRate(20);
        animation.AddFrame(pictures.Make(20, 16, 0, 0, 220));
        animation.SetPosition(c.baseX, c.baseY);
        animation.Start(-1);
        // Cleared after Start(), so the count below covers this one Animate() call.
        testsupport::ClearPushes();
        animation.Animate();
        ASSERT_EQ(testsupport::Pushes().size(), 1u);
        const testsupport::Push push = testsupport::Pushes()[0];
        EXPECT_EQ(push.x, c.expected.x);
        EXPECT_EQ(push.y, c.expected.y);
        EXPECT_EQ(push.w, c.expected.w);
        EXPECT_EQ(push.h, c.expected.h);
        // The corner of the pushed rectangle lies outside the smaller base, so it must show the
        // frame's blue.
        EXPECT_TRUE(SameRgb(ScreenRgb(c.expected.x, c.expected.y), 0, 0, 220));
    }
}

TEST(AnimationPlacement, WithoutABasePictureThePositionIsTheFramesCentre) {
    // Blue left over from an earlier test could otherwise make the point just outside the frame
    // look drawn.
    BlackenDisplay();
    Pictures pictures;
    Animation animation;
    animation.SetFrameRate(15);
    animation.AddFrame(pictures.Make(10, 8, 0, 0, 220));
    animation.SetPosition(100, 100);
    animation.Start(-1);
    animation.Animate();
    // A 10 x 8 frame centred on (100, 100) covers 95 to 104 across and 96 to 103 down. Both
    // extreme corners are probed, then the first column beyond the right edge.
    EXPECT_TRUE(SameRgb(ScreenRgb(95, 96), 0, 0, 220));
    EXPECT_TRUE(SameRgb(ScreenRgb(104, 103), 0, 0, 220));
    EXPECT_FALSE(SameRgb(ScreenRgb(105, 100), 0, 0, 220));
}

TEST(AnimationPlacement, TheColourKeyOfAFrameShowsTheBaseThrough) {
    Pictures pictures;
    Animation animation(pictures.Make(4, 4, 200, 200, 200));
    SDL_Surface* ring = pictures.Make(4, 4, 0, 255, 255);
    SDL_Rect corner{0, 0, 1, 1};
    SDL_FillRect(ring, &corner, SDL_MapRGB(ring->format, 220, 0, 0));
    // Set before AddFrame(), because the animation keeps a copy of the picture and a key set later
    // on the original would not reach it.
    SDL_SetColorKey(ring, SDL_SRCCOLORKEY, SDL_MapRGB(ring->format, 0, 255, 255));
    animation.SetFrameRate(20);
    animation.AddFrame(ring);
    animation.SetPosition(10, 10);
    animation.Start(-1);
    animation.Animate();
    EXPECT_TRUE(SameRgb(ScreenRgb(10, 10), 220, 0, 0));
    // This point of the frame has the key colour, so the grey of the base has to show there.
    EXPECT_TRUE(SameRgb(ScreenRgb(12, 12), 200, 200, 200));
}

}  // namespace

// Numbered pictures load in the order asked for, down as well as up; a missing one is logged and skipped.
TEST(Animation, AddFramesLoadsNumberedPicturesUpAndDown) {
    // The number is padded to two digits, so 7 becomes 07.
    EXPECT_EQ(Animation::FrameFile("images/swing-", 7), "images/swing-07.png");
    for (int number = 1; number <= 3; ++number)
        testsupport::WritePicture(Animation::FrameFile("swing-", number), 2, 2, 0, 0, 0);
    Animation animation;
    // Both ends of the range are included: 1 to 3 adds three frames and 2 down to 1 adds two,
    // which makes five. Equal ends, as in 3 to 3 below, add one.
    animation.AddFrames("swing-", 1, 3);
    animation.AddFrames("swing-", 2, 1);
    EXPECT_EQ(animation.GetFrameCount(), 5);
    animation.AddFrames("swing-", 3, 3);
    EXPECT_EQ(animation.GetFrameCount(), 6);

    LogCapture log;
    // Picture 3 exists and picture 4 was not written, so the count rises by one and the missing
    // picture leaves a message.
    animation.AddFrames("swing-", 3, 4);
    EXPECT_EQ(animation.GetFrameCount(), 7);
    EXPECT_THAT(log.Err(), testing::HasSubstr("Cannot add NULL frame!"));
}
