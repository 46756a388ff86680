// While the coolant waits, the bot that has found nothing worth doing does not search again until what it
// sees changes. That is the same play only as long as the planner's view of a board does not change as the
// wait runs down, except that fewer cells are within the cursor's reach in time. These positions hold the
// planner to that.

#include <gtest/gtest.h>

#include <functional>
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
using Laid = testsupport::LaidPiece;

struct Fronts {
    std::vector<std::pair<int, int>> starts;
    std::vector<Laid> pieces;
};

BotBoard Position(int temperature, const Fronts& fronts, int msBeforeCoolant) {
    BotBoard board(temperature, msBeforeCoolant);
    for (const auto& [x, y] : fronts.starts) AddBotStart(board, x, y, Right);
    for (const Laid& piece : fronts.pieces) board.Put(piece.x, piece.y, BotPiece(piece.name));
    return board;
}

struct WaitCase {
    const char* name;
    int temperature;
    Fronts fronts;
    const char* inHand;
    int cursorX, cursorY;
    // Nothing is worth doing from the start: what the bot then skips.
    bool waits;
    // The best cell is out of the cursor's reach by the time the coolant runs: the choice must change, or
    // the case would not show what less time does.
    bool reachRunsOut;
};

std::vector<WaitCase> Cases() {
    return {
        // From (9, 9) the cursor needs 11 steps to (4, 3), where the coolant comes out 1.5 s after it runs.
        {"TheNextCellGoesOutOfReach", 300, {{{3, 3}}, {}}, "horizontal", 9, 9, false, true},
        {"AWonBoardStaysWon",
         300,
         {{{3, 3}}, {{4, 3, "horizontal"}, {5, 3, "horizontal"}}},
         "vertical",
         0,
         0,
         true,
         false},
        {"AWarmBoardWithTheWrongPiece",
         600,
         {{{3, 3}}, {{4, 3, "horizontal"}}},
         "vertical",
         5,
         3,
         false,
         false},
        {"TwoFrontsOneStillWarm",
         300,
         {{{2, 2}, {2, 6}}, {{3, 2, "horizontal"}, {4, 2, "horizontal"}}},
         "horizontal",
         0,
         0,
         false,
         false},
        {"TwoFrontsBothCool",
         200,
         {{{2, 2}, {2, 6}}, {{3, 2, "horizontal"}, {3, 6, "horizontal"}}},
         "cross",
         8,
         8,
         true,
         false},
    };
}

bool Idle(const BotPlanner& planner, const BotBoard& board, const BotPlanner::Choice& choice) {
    return !choice.lay || (choice.gain <= 0 && planner.WinsAsIs(board, false));
}

class WaitingForTheCoolant : public testing::TestWithParam<WaitCase> {};

TEST_P(WaitingForTheCoolant, LessTimeNeverMakesAMoveWorthMore) {
    const WaitCase& c = GetParam();
    const BotPlanner planner;
    const PipeCell inHand = BotPiece(c.inHand);
    const BotBoard first = Position(c.temperature, c.fronts, 20000);
    const long long worth = planner.Judge(first);
    const bool wins = planner.WinsAsIs(first, false);
    BotPlanner::Choice before = planner.Choose(first, inHand, c.cursorX, c.cursorY);
    bool idleBefore = Idle(planner, first, before);
    EXPECT_EQ(idleBefore, c.waits);
    const BotPlanner::Choice atFirst = before;
    for (int ms : {12000, 5000, 1500, 400, 0, -30}) {
        SCOPED_TRACE("ms before the coolant: " + std::to_string(ms));
        const BotBoard board = Position(c.temperature, c.fronts, ms);
        EXPECT_EQ(planner.Judge(board), worth);
        EXPECT_EQ(planner.WinsAsIs(board, false), wins);
        const BotPlanner::Choice choice = planner.Choose(board, inHand, c.cursorX, c.cursorY);
        if (choice.lay) {
            EXPECT_TRUE(before.lay);
            EXPECT_LE(choice.gain, before.gain);
        }
        const bool idle = Idle(planner, board, choice);
        if (idleBefore) {
            EXPECT_TRUE(idle);
        }
        before = choice;
        idleBefore = idle;
    }
    const std::pair<int, int> firstCell{atFirst.x, atFirst.y};
    const std::pair<int, int> lastCell{before.x, before.y};
    if (c.reachRunsOut) {
        EXPECT_TRUE(atFirst.lay);
        EXPECT_NE(firstCell, lastCell);
        EXPECT_LT(before.gain, atFirst.gain);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WaitingForTheCoolant, testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
