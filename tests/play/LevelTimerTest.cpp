/*
 * Runs a level's countdown and its coolant bar against a simulated clock. A test moves the clock
 * with AdvanceTicks, then either asks the timer for its state or calls Tick and looks at screen
 * pixels and recorded pushes. The clock and the push record lie outside the fixture, so tests that
 * count pushes clear the record just before the frames they measure.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/GameClock.h"
#include "play/LevelTimer.h"
#include "support/Fixtures.h"
#include "support/TestSupport.h"

namespace {

// In milliseconds. The value is even, so two steps of kDuration / 2 add up to exactly 25000, the
// last tick at which the timer must not yet be expired.
constexpr Uint32 kDuration = 25000;

bool IsCoolant(int x, int y) { return testsupport::SameRgb(testsupport::ScreenRgb(x, y), 60, 120, 250); }
// The same grey the fixture fills the picture with, so a pixel inside the picture that passes is
// one the bar does not cover.
bool IsFrame(int x, int y) { return testsupport::SameRgb(testsupport::ScreenRgb(x, y), 200, 200, 200); }

// A 25-second timer on a plain grey 20 x 180 picture at (6, 48), as the play screen places it.
class LevelTimerTest : public testing::Test {
protected:
    LevelTimerTest() : picture(testsupport::MakeSurface(20, 180, 200, 200, 200)), timer(kDuration) {
        timer.SetImage(picture);
        timer.SetPosition(6, 48);
    }
    ~LevelTimerTest() override { SDL_FreeSurface(picture); }

    SDL_Surface* picture;
    LevelTimer timer;
};

TEST_F(LevelTimerTest, BeforeTheFirstStartNothingHasElapsedAndTheBarIsEmpty) {
    testsupport::AdvanceTicks(100000);
    EXPECT_EQ(timer.Elapsed(), 0u);
    EXPECT_FALSE(timer.IsExpired());
    EXPECT_FALSE(timer.IsRunning());
    timer.Tick();
    EXPECT_TRUE(IsFrame(6 + 10, 48 + 179));
}

TEST_F(LevelTimerTest, ExpiresOnlyWhenStrictlyMoreThanTheDurationHasPassed) {
    timer.Start();
    EXPECT_TRUE(timer.IsRunning());
    testsupport::AdvanceTicks(kDuration);
    EXPECT_FALSE(timer.IsExpired());
    EXPECT_EQ(timer.Elapsed(), kDuration);
    testsupport::AdvanceTicks(1);
    EXPECT_TRUE(timer.IsExpired());
    EXPECT_EQ(timer.Elapsed(), kDuration) << "elapsed time is capped at the duration";
}

// 0 is a tick like any other, once in 49.7 days; so is a count that runs across the clock's wrap.
TEST_F(LevelTimerTest, AStartAtAnyTickExpiresAfterTheDuration) {
    testsupport::SetDeadline(std::numeric_limits<Uint32>::max());
    // From the second start, 12500 ticks carry the 32-bit count past its maximum to 2499. Elapsed
    // must still give 12500, although the clock then reads less than it did at the start.
    for (const Uint32 start :
         {0u, std::numeric_limits<Uint32>::max() - 10000, std::numeric_limits<Uint32>::max()}) {
        SCOPED_TRACE(testing::Message() << "started at " << start);
        testsupport::SetTicks(start);
        timer.Start();
        testsupport::AdvanceTicks(kDuration / 2);
        EXPECT_EQ(timer.Elapsed(), kDuration / 2);
        testsupport::AdvanceTicks(kDuration / 2);
        EXPECT_FALSE(timer.IsExpired());
        testsupport::AdvanceTicks(1);
        EXPECT_TRUE(timer.IsExpired());
        EXPECT_EQ(timer.Elapsed(), kDuration);
    }
}

TEST_F(LevelTimerTest, APauseOfAMinuteTenSecondsInLeavesFifteenSeconds) {
    timer.Start();
    testsupport::AdvanceTicks(10000);
    GameClock::Pause();
    // The pause alone is longer than the whole duration, so counting it would expire the timer.
    // Without it, 10000 + 15000 is exactly 25000, which is not yet expired; one more tick is.
    testsupport::AdvanceTicks(60000);
    EXPECT_FALSE(timer.IsExpired());
    EXPECT_EQ(timer.Elapsed(), 10000u);
    GameClock::Resume();
    testsupport::AdvanceTicks(15000);
    EXPECT_FALSE(timer.IsExpired());
    testsupport::AdvanceTicks(1);
    EXPECT_TRUE(timer.IsExpired());
}

TEST_F(LevelTimerTest, HalfwayTheBarIsHalfTheHeightWithAFifthOfTheWidthAsMarginOnEachSide) {
    timer.Start();
    testsupport::AdvanceTicks(kDuration / 2);
    // Leaves just the push of the Tick below to be checked. It covers the whole 20 x 180 picture,
    // not only the 12 x 90 bar.
    testsupport::ClearPushes();
    timer.Tick();

    // Bar: x 10 to 21 (12 wide, margins of 4), y 138 to 227 (90 high, its bottom on the picture's).
    EXPECT_TRUE(IsCoolant(10, 227));
    EXPECT_TRUE(IsCoolant(21, 227));
    EXPECT_TRUE(IsCoolant(10, 138));
    EXPECT_TRUE(IsFrame(9, 227));
    EXPECT_TRUE(IsFrame(22, 227));
    EXPECT_TRUE(IsFrame(10, 137));
    ASSERT_EQ(testsupport::Pushes().size(), 1u);
    const testsupport::Push push = testsupport::Pushes()[0];
    EXPECT_EQ(push.x, 6);
    EXPECT_EQ(push.y, 48);
    EXPECT_EQ(push.w, 20);
    EXPECT_EQ(push.h, 180);
}

TEST_F(LevelTimerTest, AStartAfterExpiryEmptiesTheBarAndCountsAfresh) {
    timer.Start();
    testsupport::AdvanceTicks(kDuration + 500);
    timer.Stop();
    timer.Start();
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_FALSE(timer.IsExpired());
    timer.Tick();
    EXPECT_TRUE(IsFrame(10, 227));
}

TEST_F(LevelTimerTest, AfterStopTheBarStaysFullAndIsNotDrawnAgain) {
    timer.Start();
    testsupport::AdvanceTicks(kDuration + 1);
    timer.Tick();
    timer.Stop();
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_TRUE(timer.IsExpired()) << "Stop changes only whether the expiry is still to be acted on";
    testsupport::ClearPushes();
    for (int frame = 0; frame < 3; ++frame) {
        testsupport::AdvanceTicks(10);
        timer.Tick();
    }
    EXPECT_TRUE(testsupport::Pushes().empty()) << "a full bar does not change";
    EXPECT_TRUE(IsCoolant(10, 48));
    EXPECT_TRUE(IsCoolant(21, 227));

    timer.MarkDirty();  // as the play screen's full redraw does after painting over it
    timer.Tick();
    EXPECT_EQ(testsupport::Pushes().size(), 1u);
}

// The bar grows a row at a time; the timer is drawn in the frames where it did, and only then.
TEST_F(LevelTimerTest, WhileRunningItIsDrawnOnlyWhenTheBarGrows) {
    timer.Start();
    // Gets the first draw after the start out of the way, so that the pushes counted from here
    // come from growth alone.
    timer.Tick();
    testsupport::ClearPushes();
    const int height = timer.GetHeight();
    int grown = 0;
    for (int frame = 1; frame <= 100; ++frame) {
        testsupport::AdvanceTicks(10);
        // Multiplies before dividing, as 10 / 25000 would be 0 in integers. With 180 rows, frame
        // 13 gives 23400 / 25000 = 0 and frame 14 gives 25200 / 25000 = 1, so a push is due in
        // frame 14.
        const int before = height * (frame - 1) * 10 / static_cast<int>(kDuration);
        const int now = height * frame * 10 / static_cast<int>(kDuration);
        grown += now != before;
        timer.Tick();
        ASSERT_EQ(testsupport::PushCalls(), grown) << "frame " << frame;
    }
    // In 1000 ms the bar gains 180 * 1000 / 25000 = 7 rows. The bounds make sure the loop saw both
    // frames with growth and frames without.
    EXPECT_GT(grown, 5);
    EXPECT_LT(grown, 10);
}

}  // namespace
