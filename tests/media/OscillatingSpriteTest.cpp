/*
 * Drives a sprite's horizontal swing by setting the test clock and calling Swing, then reads the
 * sprite's place or the recorded screen pushes. The offset follows from the time since the swing's
 * start, so the tests can jump forwards or backwards without stepping through the time between.
 * Holding, delaying and moving the sprite are checked by how they change that offset.
 */
#include <gtest/gtest.h>

#include "media/OscillatingSprite.h"
#include "support/Fixtures.h"
#include "support/TestSupport.h"

namespace {

// A 10 x 10 sprite based at (100, 50), swinging 10 pixels either side with a 1000 ms quarter period.
class Swinging : public testing::Test {
protected:
    Swinging() : picture(testsupport::MakeSurface(10, 10, 0, 0, 220)), sprite(picture) {
        sprite.SetPosition(100, 50);
    }
    ~Swinging() override { SDL_FreeSurface(picture); }
    // Sets the clock to `ms` after the fixture's start and returns the offset from the base x of
    // 100. It doesn't fit a sprite moved to another base, so the test that moves it reads GetX
    // itself.
    int SwingAt(Uint32 ms) {
        testsupport::SetTicks(start + ms);
        sprite.Swing();
        return sprite.GetX() - 100;
    }

    SDL_Surface* picture;
    OscillatingSprite sprite;
    const Uint32 start = testsupport::Ticks();
};

TEST_F(Swinging, StandsStillUntilOscillateIsCalled) {
    EXPECT_EQ(SwingAt(700), 0);
    EXPECT_EQ(sprite.GetY(), 50);
}

TEST_F(Swinging, FollowsATriangleWave) {
    sprite.Oscillate(10, 1000);
    struct Case {
        Uint32 ms;
        int offset;
    };
    // Offsets are truncated towards zero: 4250 ms is 250 into the second period, 10 * 250 / 1000 =
    // 2.5, which gives 2, and 2499 ms gives -4.99, hence -4. The last case also turns the clock
    // back from 4250.
    const Case cases[] = {{0, 0},      {500, 5},   {1000, 10}, {1500, 5}, {2000, 0}, {2500, -5},
                          {3000, -10}, {3500, -5}, {3999, 0},  {4000, 0}, {4250, 2}, {2499, -4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ms << " ms into the swing");
        EXPECT_EQ(SwingAt(c.ms), c.offset);
        EXPECT_EQ(sprite.GetY(), 50) << "the swing is horizontal only";
    }
}

TEST_F(Swinging, AQuarterPeriodOfZeroMeansNoSwing) {
    sprite.Oscillate(10, 0);
    EXPECT_EQ(SwingAt(1000), 0);
}

TEST_F(Swinging, ANewPositionMovesTheCentreAndThePhaseCarriesOn) {
    sprite.Oscillate(10, 1000);
    SwingAt(500);
    sprite.SetPosition(200, 80);
    EXPECT_EQ(sprite.GetBaseX(), 200);
    // At 1000 ms the swing is at its right end, so x is the new base plus the full width, 200 +
    // 10. A phase restarted by SetPosition would give 205.
    testsupport::SetTicks(start + 1000);
    sprite.Swing();
    EXPECT_EQ(sprite.GetX(), 210);
    EXPECT_EQ(sprite.GetY(), 80);
}

TEST_F(Swinging, AStartAheadOfTheClockAlreadySwingsThenRestartsAtZero) {
    sprite.Oscillate(10, 1000);
    sprite.DelaySwing(800);
    // The values match an unsigned elapsed time that wraps below zero: 2^32 - 800 leaves 2496
    // modulo the 4000 ms period, which is -4.96 and truncates to -4. At 400 ms the remainder is
    // 2896, hence -8.
    EXPECT_EQ(SwingAt(0), -4);
    EXPECT_EQ(SwingAt(400), -8) << "it moves before its start";
    EXPECT_EQ(SwingAt(800), 0);
    EXPECT_EQ(SwingAt(1300), 5);
}

TEST_F(Swinging, AHeldSwingStaysPutAndCarriesOnFromThereWhenReleased) {
    sprite.Oscillate(10, 1000);
    EXPECT_EQ(SwingAt(500), 5);
    sprite.HoldSwing(true);
    EXPECT_TRUE(sprite.IsSwingHeld());
    for (const Uint32 ms : {1000u, 2500u, 4500u, 9000u}) {
        SCOPED_TRACE(testing::Message() << ms << " ms into the swing, held since 500");
        EXPECT_EQ(SwingAt(ms), 5);
    }
    // The release happens with the clock at 9000, so the 8500 ms since the hold drop out of the
    // phase: 9500 counts as 1000 and 10000 as 1500.
    sprite.HoldSwing(false);
    EXPECT_EQ(SwingAt(9000), 5) << "no jump on release";
    EXPECT_EQ(SwingAt(9500), 10) << "the half second after the hold, as if it had never stopped";
    sprite.HoldSwing(false);
    EXPECT_EQ(SwingAt(10000), 5) << "releasing a free swing changes nothing";
}

TEST_F(Swinging, DrawsEachNewPlaceAndNothingWhenStill) {
    sprite.Oscillate(10, 1000);
    SwingAt(0);
    testsupport::ClearPushes();
    SwingAt(1);  // 10 * 1 / 1000 truncates to the same place
    EXPECT_TRUE(testsupport::Pushes().empty());
    SwingAt(1000);
    ASSERT_EQ(testsupport::Pushes().size(), 1u);
    EXPECT_EQ(testsupport::Pushes()[0].x, 110);
    // At x = 110 the sprite covers columns 110 to 119, so this pixel is in its last column, which
    // it doesn't reach from its base.
    EXPECT_TRUE(testsupport::SameRgb(testsupport::ScreenRgb(119, 55), 0, 0, 220));
}

}  // namespace
