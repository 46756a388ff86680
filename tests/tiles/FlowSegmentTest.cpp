/*
 * Tests one passage of a ball through a flow: who may enter, how progress follows the clock, and
 * how the ball's temperature follows progress. Start ties a ball to the flow and fixes the
 * starting tick and temperature; each Advance then works out progress from the time since, and the
 * temperature from that progress. The tests move the clock by hand between the two calls, so the
 * expected values are exact. Pausing, fast-forward and the clock's wrap are covered as well.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/GameClock.h"
#include "media/ResourceManager.h"
#include "support/TestSupport.h"
#include "tiles/Ball.h"
#include "tiles/FlowSegment.h"

namespace {

class FlowSegmentTest : public testing::Test {
protected:
    // Fast-forward is a setting of the shared ResourceManager. Resetting it in the destructor
    // works even when a failed ASSERT leaves the test early, so later tests do not find their
    // passages completed at once.
    ~FlowSegmentTest() override { ResourceManager::Instance().SetFastForward(false); }
};

// A flow with its defaults and a ball of 1000 to send through it.
class FlowWithBall : public FlowSegmentTest {
protected:
    // Opens the flow to every side and starts the ball through `side`; false when the flow refuses it.
    bool EnterFrom(int side) {
        // A new flow accepts None and would refuse every side.
        flow.SetAcceptedEntry(Any);
        return flow.Start(side, &ball);
    }

    FlowSegment flow;
    Ball ball{1000};
};

TEST_F(FlowSegmentTest, TheTemperatureFollowsTheProgressTruncatedTowardZero) {
    struct Case {
        const char* pipe;
        int cooling, duration, startTemperature, elapsed, expected;
    };
    // The change is cooling x progress / duration with the fraction dropped. After 29 ms blue
    // gives 100 x 29 / 3000 = 0.97, so nothing yet; after 31 ms it gives 1.03, so 1 degree. Red
    // mirrors this with -100, so rounding down instead of toward zero would wrongly heat the ball
    // to 1001 at 29 ms. In the last row 66 degrees are taken from 30, and the ball stops at 0.
    const Case cases[] = {
        {"blue", 100, 3000, 1000, 1500, 950},  {"blue", 100, 3000, 1000, 3000, 900},
        {"blue", 100, 3000, 1000, 29, 1000},   {"blue", 100, 3000, 1000, 31, 999},
        {"blue", 100, 3000, 1000, 9000, 900},  // the progress stops at the duration
        {"green", 50, 6000, 1000, 3000, 975},  {"green", 50, 6000, 1000, 6000, 950},
        {"red", -100, 3000, 1000, 1500, 1050}, {"red", -100, 3000, 1000, 3000, 1100},
        {"red", -100, 3000, 1000, 31, 1001},   {"red", -100, 3000, 1000, 29, 1000},
        {"yellow", 0, 3000, 1000, 2999, 1000}, {"start", 100, 1500, 1000, 1500, 900},
        {"blue", 100, 3000, 30, 900, 0},       {"blue", 100, 3000, 30, 2000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.pipe << " from " << c.startTemperature << " after " << c.elapsed);
        FlowSegment flow;
        flow.SetAcceptedEntry(Any);
        flow.SetCooling(c.cooling);
        flow.SetDuration(c.duration);
        Ball ball(c.startTemperature);
        // Must come before the clock moves, since progress is measured from the tick of the start.
        ASSERT_TRUE(flow.Start(Left, &ball));
        testsupport::AdvanceTicks(static_cast<Uint32>(c.elapsed));
        EXPECT_TRUE(flow.Advance());
        EXPECT_EQ(ball.GetTemperature(), c.expected);
        EXPECT_EQ(flow.GetProgress(), std::min(c.elapsed, c.duration));
    }
}

// 0 is a tick like any other, once in 49.7 days; so is a passage that runs across the clock's wrap.
TEST_F(FlowSegmentTest, APassageStartedAtAnyTickRunsItsCourse) {
    testsupport::SetDeadline(std::numeric_limits<Uint32>::max());
    // From 1000 below the maximum, 1500 ms later the clock reads 499; only unsigned subtraction
    // still yields 1500. The start at 0 shows that a zero tick cannot serve as the mark of an idle
    // flow.
    for (const Uint32 start :
         {0u, std::numeric_limits<Uint32>::max() - 1000, std::numeric_limits<Uint32>::max()}) {
        SCOPED_TRACE(testing::Message() << "started at " << start);
        testsupport::SetTicks(start);
        FlowSegment flow;
        flow.SetAcceptedEntry(Any);
        Ball ball(1000);
        ASSERT_TRUE(flow.Start(Left, &ball));
        EXPECT_TRUE(flow.IsRunning());
        testsupport::AdvanceTicks(1500);
        EXPECT_TRUE(flow.Advance());
        EXPECT_EQ(flow.GetProgress(), 1500);
        EXPECT_EQ(ball.GetTemperature(), 950);
        // 4500 ms in all, past the 3000 of the passage, so progress and cooling stop at the end.
        testsupport::AdvanceTicks(3000);
        flow.Advance();
        EXPECT_TRUE(flow.IsFinished());
        EXPECT_EQ(ball.GetTemperature(), 900);
    }
}

TEST_F(FlowWithBall, APassagePausedHalfwayResumesFromTheSamePlace) {
    ASSERT_TRUE(EnterFrom(Left));
    testsupport::AdvanceTicks(1200);
    flow.Advance();
    GameClock::Pause();
    // A whole minute, far longer than the passage: if paused time counted, the flow would be
    // finished after the resume.
    testsupport::AdvanceTicks(60000);
    EXPECT_FALSE(flow.Advance()) << "no progress while paused";
    GameClock::Resume();
    EXPECT_FALSE(flow.Advance());
    EXPECT_EQ(flow.GetProgress(), 1200);
    // 100 x 1200 / 3000 = 40 degrees lost before the pause, and none during it.
    EXPECT_EQ(ball.GetTemperature(), 960);
    testsupport::AdvanceTicks(300);
    EXPECT_TRUE(flow.Advance());
    EXPECT_EQ(flow.GetProgress(), 1500);
}

TEST_F(FlowSegmentTest, AcceptsOnlyItsEntrySideOrAnyAndKeepsARefusedBall) {
    struct Case {
        int acceptedEntry, entry;
        bool accepted;
    };
    const Case cases[] = {
        {Any, Up, true}, {Any, Centre, true}, {Down, Down, true}, {Down, Up, false}, {None, Left, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "accepting " << c.acceptedEntry << ", entered from " << c.entry);
        FlowSegment flow;
        flow.SetAcceptedEntry(c.acceptedEntry);
        Ball ball(1000);
        EXPECT_EQ(flow.Start(c.entry, &ball), c.accepted);
        EXPECT_EQ(flow.IsRunning(), c.accepted);
        // Even a refused ball is remembered, so GetBall does not tell whether a passage is under
        // way; IsRunning does.
        EXPECT_EQ(flow.GetBall(), &ball);
        testsupport::AdvanceTicks(100);
        EXPECT_EQ(flow.Advance(), c.accepted);
        // 100 x 100 / 3000 = 3.3, cut to 3 degrees.
        EXPECT_EQ(ball.GetTemperature(), c.accepted ? 997 : 1000);
    }
}

TEST_F(FlowSegmentTest, DefaultsAreAClosedThreeSecondBlueDeadEnd) {
    FlowSegment flow;
    EXPECT_EQ(flow.GetDuration(), 3000);
    EXPECT_EQ(flow.GetCooling(), 100);
    EXPECT_EQ(flow.GetAcceptedEntry(), None);
    EXPECT_EQ(flow.GetExitSide(), None);
    EXPECT_EQ(flow.GetProgress(), 0);
    EXPECT_FALSE(flow.IsRunning());
    EXPECT_FALSE(flow.Advance()) << "an idle flow never moves";
}

TEST_F(FlowWithBall, AdvanceReportsOnlyChangesAndFinishesAtTheDuration) {
    ASSERT_TRUE(EnterFrom(Right));
    EXPECT_FALSE(flow.Advance()) << "no time has passed";
    testsupport::AdvanceTicks(10);
    // Progress decides the result, not temperature: 10 ms cool the ball by 0.33, which is cut to
    // nothing, yet Advance reports a change.
    EXPECT_TRUE(flow.Advance());
    // Same tick as the call before, so there is nothing new to report.
    EXPECT_FALSE(flow.Advance());
    EXPECT_FALSE(flow.IsFinished());
    testsupport::AdvanceTicks(2990);
    EXPECT_TRUE(flow.Advance());
    EXPECT_TRUE(flow.IsFinished());
    // Finishing does not end the run; the ball stays attached until Stop.
    EXPECT_TRUE(flow.IsRunning()) << "running until its tile stops it";
}

TEST_F(FlowWithBall, StopKeepsTheProgressAndARestartRunsFromItsOwnStart) {
    ASSERT_TRUE(EnterFrom(Up));
    testsupport::AdvanceTicks(3000);
    flow.Advance();
    flow.Stop();
    EXPECT_FALSE(flow.IsRunning());
    EXPECT_EQ(flow.GetBall(), nullptr);
    EXPECT_EQ(flow.GetEntrySide(), 0);
    // Progress survives Stop, while the ball and the entry side are cleared.
    EXPECT_EQ(flow.GetProgress(), 3000);

    // Changing the temperature and letting 5 seconds pass while idle shows that the next start
    // takes both the tick and the temperature afresh: 500 - 50 = 450 after half the passage.
    ball.SetTemperature(500);
    testsupport::AdvanceTicks(5000);
    ASSERT_TRUE(flow.Start(Down, &ball));
    EXPECT_EQ(flow.GetEntrySide(), Down);
    testsupport::AdvanceTicks(1500);
    EXPECT_TRUE(flow.Advance());
    EXPECT_EQ(flow.GetProgress(), 1500);
    EXPECT_EQ(ball.GetTemperature(), 450) << "from the temperature at the new start";
}

TEST_F(FlowWithBall, FastForwardCompletesARunningPassageAtTheNextAdvance) {
    flow.SetDuration(6000);
    flow.SetCooling(50);
    ASSERT_TRUE(EnterFrom(Left));
    // The clock does not move in this test, so the jump to the end comes from this setting alone.
    ResourceManager::Instance().SetFastForward(true);
    EXPECT_TRUE(flow.Advance());
    EXPECT_TRUE(flow.IsFinished());
    EXPECT_EQ(ball.GetTemperature(), 950);
}

TEST_F(FlowWithBall, TheBallIsClearOnceItHasMovedItsOwnWidthIntoTheTile) {
    // 24-pixel tiles: progress * 24 / 3000 reaches the ball's width w at w * 125 ms.
    ASSERT_GT(ball.GetWidth(), 0);
    ASSERT_EQ(ResourceManager::Instance().GetImage("images/pipes/empty.png")->w, 24);
    ASSERT_TRUE(EnterFrom(Left));
    // One millisecond short of the width: for a 10-pixel ball, 1249 x 24 / 3000 = 9.99, still
    // under 10, and the next millisecond makes it 10.
    testsupport::AdvanceTicks(static_cast<Uint32>(ball.GetWidth() * 125 - 1));
    flow.Advance();
    EXPECT_FALSE(flow.IsBallClear());
    testsupport::AdvanceTicks(1);
    flow.Advance();
    EXPECT_TRUE(flow.IsBallClear());
}

TEST_F(FlowWithBall, SetProgressKeepsWithinThePassage) {
    ASSERT_TRUE(EnterFrom(Left));
    // Setting progress also sets the ball's temperature at once, without an Advance: clamping to 0
    // gives the starting 1000 back, and clamping to 3000 gives the full 100 of cooling.
    flow.SetProgress(-50);
    EXPECT_EQ(flow.GetProgress(), 0);
    EXPECT_EQ(ball.GetTemperature(), 1000);
    flow.SetProgress(4000);
    EXPECT_EQ(flow.GetProgress(), 3000);
    EXPECT_EQ(ball.GetTemperature(), 900);
}

}  // namespace
