// A run of red or yellow pipe scores only with its third piece: with the piece it waits for in view, a
// route's end is kept for it, and a piece that would cut the run short goes elsewhere.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "bot/BotBoard.h"
#include "bot/BotPlanner.h"
#include "bot/PipeCell.h"
#include "support/BotPositions.h"
#include "tiles/Side.h"

namespace {

using testsupport::AddBotStart;
using testsupport::BotPiece;

struct RunCase {
    const char* name;
    int temperature;
    int msBeforeCoolant;
    const char* runPiece;  // the two laid at (4, 3) and (5, 3), after the start tile at (3, 3)
    const char* inHand;
    std::vector<const char*> coming;  // the queue after the piece in hand, nearest first
    bool atTheEnd;                    // the piece in hand goes to (6, 3), where the route goes on
    bool twoFronts = false;           // another start at (3, 6), to the right
};

std::vector<RunCase> Cases() {
    const std::vector<const char*> noRed = {"vertical", "llcorner", "cross", "vertical", "ulcorner"};
    const std::vector<const char*> redLast = {"vertical", "llcorner", "cross", "vertical", "red-horizontal"};
    return {
        // The third red pipe, next in the queue, brings 9,000 points: the blue one waits elsewhere.
        {"TheRunsLastRedIsNext", 1000, 20000, "red-horizontal", "horizontal", {"red-horizontal"}, false},
        // Three yellow pipes bring only 1,800: not worth a blue pipe's cooling.
        {"TheRunsLastYellowIsNotWorthTheCooling",
         1000,
         20000,
         "yellow-horizontal",
         "horizontal",
         {"yellow-horizontal"},
         true},
        // What the old planner did every time: nothing in view finishes the run, the blue pipe cools.
        {"NothingInViewFinishesTheRun", 1000, 20000, "red-horizontal", "horizontal", noRed, true},
        {"NoQueueInView", 1000, 20000, "red-horizontal", "horizontal", {}, true},
        // 1750, 1650 after the start tile, 1850 after the two red pipes: a third would pass the first
        // warning.
        {"TheRunsLastRedWouldBeTooHot",
         1750,
         20000,
         "red-horizontal",
         "horizontal",
         {"red-horizontal"},
         true},
        // The coolant runs now and leaves the red pipes in 7.5 s: six pieces to lay before the last red one
        // cannot all be laid in time.
        {"TheRunsLastRedComesTooLate", 1000, 0, "red-horizontal", "horizontal", redLast, true},
        {"TheRunsLastRedComesInTime", 1000, 20000, "red-horizontal", "horizontal", redLast, false},
        // Both fronts must be at 0 when the first leaks: no front waits for a run.
        {"TwoFrontsWaitForNoRun",
         1000,
         20000,
         "red-horizontal",
         "horizontal",
         {"red-horizontal"},
         true,
         true},
    };
}

class Runs : public testing::TestWithParam<RunCase> {};

TEST_P(Runs, ARouteEndIsKeptForTheRunOnlyWhenItCanBeFinished) {
    const RunCase& c = GetParam();
    BotBoard board(c.temperature, c.msBeforeCoolant);
    AddBotStart(board, 3, 3, Right);
    board.Put(4, 3, BotPiece(c.runPiece));
    board.Put(5, 3, BotPiece(c.runPiece));
    if (c.twoFronts) AddBotStart(board, 3, 6, Right);
    std::vector<PipeCell> coming;
    for (const char* name : c.coming) coming.push_back(BotPiece(name));
    BotPlanner planner;
    planner.SetComing(coming);

    const BotPlanner::Choice choice = planner.Choose(board, BotPiece(c.inHand), 6, 3);
    ASSERT_TRUE(choice.lay);
    EXPECT_EQ(std::make_pair(choice.x, choice.y) == std::make_pair(6, 3), c.atTheEnd)
        << "laid at " << choice.x << ", " << choice.y;
}

INSTANTIATE_TEST_SUITE_P(Cases, Runs, testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
