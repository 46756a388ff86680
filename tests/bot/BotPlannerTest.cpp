// Small hand-made positions where the right move is clear, and the bot must find it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bot/BotBoard.h"
#include "bot/BotPlanner.h"
#include "bot/PipeCell.h"
#include "support/BotPositions.h"
#include "support/ExpectLaidOn.h"
#include "tiles/Side.h"

namespace {

using testsupport::AddBotStart;
using testsupport::BotPiece;
using testsupport::ExpectLaidOn;
using Laid = testsupport::LaidPiece;

// A start tile at (x, y) whose coolant leaves by `outlet`, and the pieces.
BotBoard Position(int temperature, int x, int y, int outlet, const std::vector<Laid>& pieces) {
    BotBoard board(temperature, 20000);
    AddBotStart(board, x, y, outlet);
    for (const Laid& piece : pieces) board.Put(piece.x, piece.y, BotPiece(piece.name, piece.fixed));
    return board;
}

// The positions are made in the test's body: a tile is made with its picture, once the game has started.
using MakeBoard = std::function<BotBoard()>;

struct PositionCase {
    const char* name;
    MakeBoard board;
    const char* inHand;
    int cursorX, cursorY;
    int score;
    std::pair<int, int> expected;  // the cell the piece goes to
    bool expectedThere;            // false: anywhere but that cell
};

// Start at (3, 3) to the right: the coolant comes into (4, 3) from the left.
std::vector<PositionCase> Cases() {
    return {
        {"TheCoolingPipeGoesWhereTheCoolantComes",
         [] { return Position(300, 3, 3, Right, {}); },
         "horizontal",
         0,
         0,
         0,
         {4, 3},
         true},
        {"APipeThatCannotTakeTheCoolantGoesElsewhere",
         [] { return Position(300, 3, 3, Right, {}); },
         "vertical",
         4,
         3,
         0,
         {4, 3},
         false},
        // A red pipe on the way earns ten times a blue one's points, worth its heat where there is room to
        // cool it off again; never where its heat would reach 2000 (1999 at the start, 1899 after its tile,
        // 1999 after the red pipe laid).
        {"ARedPipeNeverHeatsAFrontTo2000",
         [] {
             return Position(1999, 3, 3, Right, {{4, 3, "red-horizontal"}});
         },
         "red-horizontal",
         5,
         3,
         0,
         {5, 3},
         false},
        {"ACornerTurnsAwayFromTheEdgeNotIntoIt",
         [] { return Position(900, 7, 0, Right, {}); },
         "llcorner",
         8,
         0,
         0,
         {8, 0},
         true},
        {"ACornerIntoTheEdgeIsNoWay",
         [] { return Position(900, 7, 0, Right, {}); },
         "ulcorner",
         8,
         0,
         0,
         {8, 0},
         false},
        {"TheReplacementThatPays",
         [] {
             return Position(300, 3, 3, Right, {{4, 3, "vertical", false}});
         },
         "horizontal",
         4,
         3,
         1000,
         {4, 3},
         true},
        {"NoReplacementTheScoreCannotPay",
         [] {
             return Position(300, 3, 3, Right, {{4, 3, "vertical", false}});
         },
         "horizontal",
         4,
         3,
         49,
         {4, 3},
         false},
        // Rocks above and below the cell where the coolant comes out, a preset pipe beyond it that takes the
        // coolant on to the empty board: a vertical pipe laid there would shut the route in.
        {"APresetPipeIsAWayOn",
         [] {
             return Position(1500, 3, 3, Right,
                             {{4, 2, "rock", true}, {4, 4, "rock", true}, {5, 3, "horizontal", true}});
         },
         "vertical",
         4,
         3,
         0,
         {4, 3},
         false},
        // The route runs round through a cross; the corner at (3, 2) takes it through the cross a second
        // time.
        {"TheCrossingThatScores",
         [] {
             return Position(100, 2, 3, Right,
                             {{3, 3, "cross", false}, {4, 3, "ulcorner", false}, {4, 2, "llcorner", false}});
         },
         "lrcorner",
         3,
         2,
         0,
         {3, 2},
         true},
    };
}

class Positions : public testing::TestWithParam<PositionCase> {};

TEST_P(Positions, TheBotFindsTheClearMove) {
    const PositionCase& c = GetParam();
    const BotPlanner planner;
    BotBoard board = c.board();
    board.SetScore(c.score);
    ExpectLaidOn(planner.Choose(board, BotPiece(c.inHand), c.cursorX, c.cursorY), c.expected,
                 c.expectedThere);
}

INSTANTIATE_TEST_SUITE_P(Cases, Positions, testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The level's end charges for every laid piece the coolant never entered: a board is worth less for each one
// no route takes, the more so the more the piece is worth.
TEST(BoardWorth, APieceNoRouteTakesCostsByItsValue) {
    const BotPlanner planner;
    const long long clear = planner.Judge(Position(300, 3, 3, Right, {}));
    const long long blue = planner.Judge(Position(300, 3, 3, Right, {{9, 9, "horizontal"}}));
    const long long red = planner.Judge(Position(300, 3, 3, Right, {{9, 9, "red-horizontal"}}));
    EXPECT_LT(blue, clear);
    EXPECT_LT(red, blue);
}

// A rock in hand reads as the screen shows it, a piece that stays: laid across the route's way, it closes the
// route for good, however many points there are to lay over it, and the next piece cannot open the way again.
TEST(LookingAhead, ARockLaidAcrossTheWayStays) {
    const BotPlanner planner;
    BotBoard board = Position(300, 3, 3, Right, {});
    board.SetScore(1000);
    const BotPlanner::Choice acrossTheWay{true, 4, 3, 0};
    EXPECT_LE(planner.GainAfter(board, BotPiece("rock", true), acrossTheWay, BotPiece("horizontal")), 0);
}

// Two fronts face each other across two empty cells: a horizontal pipe laid in either would point both
// routes at the other one, where no piece takes both on. It goes elsewhere.
TEST(RouteEnds, TwoRoutesAreNotLedHeadOnIntoOneCell) {
    const BotPlanner planner;
    BotBoard board = Position(1000, 2, 2, Right, {});
    AddBotStart(board, 5, 2, Left);
    const BotPlanner::Choice choice = planner.Choose(board, BotPiece("horizontal"), 3, 2);
    ASSERT_TRUE(choice.lay);
    const std::pair<int, int> chosen{choice.x, choice.y};
    EXPECT_NE(chosen, std::make_pair(3, 2));
    EXPECT_NE(chosen, std::make_pair(4, 2));
}

struct WinCase {
    const char* name;
    MakeBoard board;
    bool wins;
};

// Two fronts: (2, 2) and (2, 6), both to the right.
BotBoard TwoFronts(int temperature, const std::vector<Laid>& pieces) {
    BotBoard board = Position(temperature, 2, 2, Right, pieces);
    AddBotStart(board, 2, 6, Right);
    return board;
}

class WinsAsIs : public testing::TestWithParam<WinCase> {};

TEST_P(WinsAsIs, OnlyWhenEveryFrontIsAtZeroWhenTheFirstLeaks) {
    const WinCase& c = GetParam();
    EXPECT_EQ(BotPlanner().WinsAsIs(c.board(), false), c.wins);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WinsAsIs,
    testing::Values(
        WinCase{"OneFrontAtZeroAtItsEnd",
                [] {
                    return Position(300, 3, 3, Right, {{4, 3, "horizontal"}, {5, 3, "horizontal"}});
                },
                true},
        WinCase{"OneFrontStillWarm",
                [] {
                    return Position(400, 3, 3, Right, {{4, 3, "horizontal"}, {5, 3, "horizontal"}});
                },
                false},
        WinCase{"OverheatedOnTheWay",
                [] {
                    return Position(1950, 3, 3, Right,
                                    {{4, 3, "red-horizontal"}, {5, 3, "horizontal"}, {6, 3, "horizontal"}});
                },
                false},
        WinCase{"ARedPipeAfterZeroWarmsItAgain",
                [] {
                    return Position(100, 3, 3, Right, {{4, 3, "red-horizontal"}});
                },
                false},
        // The lower front leaks out of its start tile at 0 as the upper one, also at 0, runs on in its pipes.
        WinCase{"TheFirstLeakFindsTheOtherFrontCool",
                [] {
                    return TwoFronts(100, {{3, 2, "horizontal"}, {4, 2, "horizontal"}});
                },
                true},
        WinCase{"BothCoolAtTheFirstLeak",
                [] {
                    return TwoFronts(200, {{3, 2, "horizontal"}, {3, 6, "horizontal"}});
                },
                true},
        WinCase{"OneStillWarmAtTheFirstLeak",
                [] {
                    return TwoFronts(300, {{3, 2, "horizontal"}, {4, 2, "horizontal"}});
                },
                false},
        // Each front's pipes, read alone, lead it to 0 in the other's start tile; but the two meet head on in
        // the middle tile, still warm, and the one refused there leaks.
        WinCase{"TwoFrontsInOnePipeMeetHeadOn",
                [] {
                    BotBoard board = Position(
                        300, 2, 2, Right, {{3, 2, "horizontal"}, {4, 2, "horizontal"}, {5, 2, "horizontal"}});
                    AddBotStart(board, 6, 2, Left);
                    return board;
                },
                false},
        // Four tiles between them: each front would step into the tile the other is leaving in the same
        // frame; the first handed on finds the other still there.
        WinCase{
            "TwoFrontsInOnePipeCannotSwapTiles",
            [] {
                BotBoard board = Position(
                    400, 2, 2, Right,
                    {{3, 2, "horizontal"}, {4, 2, "horizontal"}, {5, 2, "horizontal"}, {6, 2, "horizontal"}});
                AddBotStart(board, 7, 2, Left);
                return board;
            },
            false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
