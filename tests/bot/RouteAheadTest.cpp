// The last level's fronts start at 1999 and need nearly every free cell of green pipe: with a large score
// brought in, a cooling piece that fits no route's end waits where the planned way will pass, and a piece no
// way wants is thrown on one thrown before rather than on a cell a way could take.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "bot/BotBoard.h"
#include "bot/BotPlanner.h"
#include "bot/PipeCell.h"
#include "bot/RouteAhead.h"
#include "support/BotPositions.h"
#include "tiles/Side.h"

namespace {

using testsupport::AddBotStart;
using testsupport::BotPiece;

constexpr int kLastLevelStart = 1999;
constexpr int kLarge = 100000;

// A front from (0, 0) to the right into (1, 0), a rock at (2, 0): the route's way turns down at (1, 0), and
// the fewest-ways rule takes it left at (1, 1), along the edge to (0, 1). Anything laid sits at (9, 9).
BotBoard TurnBesideTheStart(const char* laidAtTheFarCorner) {
    BotBoard board(kLastLevelStart, 20000);
    AddBotStart(board, 0, 0, Right);
    board.Put(2, 0, BotPiece("rock", true));
    if (laidAtTheFarCorner) board.Put(9, 9, BotPiece(laidAtTheFarCorner));
    board.SetScore(kLarge);
    return board;
}

TEST(RouteAhead, PlansTheWayAlongTheEdgeFromTheRoutesEnd) {
    const BotBoard board = TurnBesideTheStart(nullptr);
    const RouteAhead ahead(board, board.TraceAll(), true);
    const RouteAhead::Planned* end = ahead.At(1, 0);
    const RouteAhead::Planned* next = ahead.At(1, 1);
    ASSERT_NE(end, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(std::make_pair(end->entry, end->exit), std::make_pair(int{Left}, int{Down}));
    EXPECT_EQ(std::make_pair(next->entry, next->exit), std::make_pair(int{Up}, int{Left}));
    EXPECT_EQ(next->distance, 1);
    EXPECT_EQ(ahead.At(5, 5), nullptr);
    EXPECT_EQ(RouteAhead(board, board.TraceAll(), false).At(1, 1), nullptr);
}

struct ThrowCase {
    const char* name;
    const char* laidAtTheFarCorner;
    const char* inHand;
    int scoreBroughtIn;
    std::pair<int, int> expected;
    bool expectedThere;  // false: anywhere but that cell
};

class Throws : public testing::TestWithParam<ThrowCase> {};

TEST_P(Throws, WhereTheWaysLoseLeast) {
    const ThrowCase& c = GetParam();
    BotPlanner planner;
    planner.SetScoreBroughtIn(c.scoreBroughtIn);
    const BotPlanner::Choice choice =
        planner.Choose(TurnBesideTheStart(c.laidAtTheFarCorner), BotPiece(c.inHand), 9, 8);
    ASSERT_TRUE(choice.lay);
    const std::pair<int, int> chosen{choice.x, choice.y};
    if (c.expectedThere) {
        EXPECT_EQ(chosen, c.expected);
    } else {
        EXPECT_NE(chosen, c.expected);
    }
}

// The corner from up to left fits the way at (1, 1), the one from right to down the way at (0, 1), and
// neither the route's end, where they would turn the coolant off the board or back to its start.
INSTANTIATE_TEST_SUITE_P(
    Cases, Throws,
    testing::Values(
        ThrowCase{"AGreenCornerWaitsOnTheWay", nullptr, "green-ulcorner", kLarge, {1, 1}, true},
        ThrowCase{"AndOneForTheCellAfter", nullptr, "green-lrcorner", kLarge, {0, 1}, true},
        ThrowCase{"WithLessBroughtInNoWayIsPlanned", nullptr, "green-ulcorner", kLarge - 1, {1, 1}, false},
        ThrowCase{"NorForTheCellAfter", nullptr, "green-lrcorner", kLarge - 1, {0, 1}, false},
        ThrowCase{"ARedPieceGoesOnTheOneThrownBefore", "red-horizontal", "red-vertical", kLarge, {9, 9}, true},
        ThrowCase{"WithLessBroughtInItTakesAnEmptyCell", "red-horizontal", "red-vertical", 0, {9, 9}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
