// The last level's fronts start at 1999 and need nearly every free cell of green pipe: with a large score
// brought in, a cooling piece that fits no route's end waits where the planned way will pass (over a laid
// piece that bars the way, where the board's worth alone took closing the route against the edge for no
// worse), and a piece no way wants is thrown on one thrown before rather than on a cell a way could take.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "bot/BotBoard.h"
#include "bot/BotPlanner.h"
#include "bot/PipeCell.h"
#include "bot/RouteAhead.h"
#include "support/BotPositions.h"
#include "support/ExpectLaidOn.h"
#include "tiles/Side.h"

namespace {

using testsupport::AddBotStart;
using testsupport::BotPiece;
using testsupport::ExpectLaidOn;

constexpr int kLastLevelStart = 1999;
constexpr int kLarge = 100000;

// A front from (0, 0) to the right into (1, 0), a rock at (2, 0): the route's way turns down at (1, 0), and
// the fewest-ways rule takes it left at (1, 1), along the edge to (0, 1).
BotBoard TurnBesideTheStart(const std::vector<testsupport::LaidPiece>& pieces) {
    BotBoard board(kLastLevelStart, 20000);
    AddBotStart(board, 0, 0, Right);
    board.Put(2, 0, BotPiece("rock", true));
    for (const auto& piece : pieces) board.Put(piece.x, piece.y, BotPiece(piece.name, piece.fixed));
    board.SetScore(kLarge);
    return board;
}

TEST(RouteAhead, PlansTheWayAlongTheEdgeFromTheRoutesEnd) {
    const BotBoard board = TurnBesideTheStart({});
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
    std::vector<testsupport::LaidPiece> laid;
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
    ExpectLaidOn(planner.Choose(TurnBesideTheStart(c.laid), BotPiece(c.inHand), 9, 8), c.expected,
                 c.expectedThere);
}

// The corner from up to left fits the way at (1, 1) and not the route's end, where it would turn the coolant
// off the board; a piece laid there that refuses the way is laid over. A red piece fits nowhere.
INSTANTIATE_TEST_SUITE_P(
    Cases, Throws,
    testing::Values(
        ThrowCase{"AGreenCornerWaitsOnTheWay", {}, "green-ulcorner", kLarge, {1, 1}, true},
        ThrowCase{"WithLessBroughtInNoWayIsPlanned", {}, "green-ulcorner", kLarge - 1, {1, 1}, false},
        ThrowCase{
            "OverAPieceThatBarsTheWay", {{1, 1, "red-horizontal"}}, "green-ulcorner", kLarge, {1, 1}, true},
        ThrowCase{"WithLessBroughtInThatPieceStays",
                  {{1, 1, "red-horizontal"}},
                  "green-ulcorner",
                  kLarge - 1,
                  {1, 1},
                  false},
        ThrowCase{"ARedPieceGoesOnTheOneThrownBefore",
                  {{9, 9, "red-horizontal"}},
                  "red-vertical",
                  kLarge,
                  {9, 9},
                  true},
        ThrowCase{"WithLessBroughtInItTakesAnEmptyCell",
                  {{9, 9, "red-horizontal"}},
                  "red-vertical",
                  0,
                  {9, 9},
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
