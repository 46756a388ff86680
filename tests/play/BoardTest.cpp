// The board on its own: cells, links, preset pieces and one frame of the coolant.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "levels/Level.h"
#include "media/Animation.h"
#include "play/Board.h"
#include "support/TestSupport.h"
#include "tiles/Ball.h"
#include "tiles/Side.h"
#include "tiles/StartTile.h"
#include "tiles/Tile.h"
#include "tiles/TileFactory.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Preset pieces keep off the outer ring of the 10 x 10 board, which leaves 8 x 8 = 64 cells.
bool IsInner(int column, int row) { return column >= 1 && column <= 8 && row >= 1 && row <= 8; }

class BoardTest : public testing::Test {
protected:
    // The cells that hold a piece (a tile of non-zero value).
    std::vector<std::pair<int, int>> OccupiedCells() const {
        // The cells are gathered column by column, then by row. Tests that use ElementsAre or
        // compare two lists rely on this order, not on the order of placement.
        std::vector<std::pair<int, int>> cells;
        for (int column = 0; column < 10; ++column) {
            for (int row = 0; row < 10; ++row) {
                if (board.At(column, row)->GetValue() != 0) cells.emplace_back(column, row);
            }
        }
        return cells;
    }

    // GoogleTest builds a new fixture for each test, so every test starts with a new board.
    Board board;
};

TEST_F(BoardTest, CellsStandAtTheirPlacesAndAreLinkedBothWays) {
    EXPECT_EQ(board.At(0, 0)->GetX(), 80);
    EXPECT_EQ(board.At(0, 0)->GetY(), 0);
    // Cells are 24 pixels apart and column 0 starts at x = 80, so column 9 is at 80 + 9 * 24 = 296
    // and row 9 at 216.
    EXPECT_EQ(board.At(9, 9)->GetX(), 296);
    EXPECT_EQ(board.At(9, 9)->GetY(), 216);
    for (int column = 0; column < 10; ++column) {
        for (int row = 0; row < 10; ++row) {
            SCOPED_TRACE(testing::Message() << column << ":" << row);
            const Tile* tile = board.At(column, row);
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(tile->GetValue(), 0) << "a new board is empty";
            // At gives null for a cell off the board, so on the edges these four checks also
            // require that the outward link is null.
            EXPECT_EQ(tile->GetNeighbour(Up), board.At(column, row - 1));
            EXPECT_EQ(tile->GetNeighbour(Right), board.At(column + 1, row));
            EXPECT_EQ(tile->GetNeighbour(Down), board.At(column, row + 1));
            EXPECT_EQ(tile->GetNeighbour(Left), board.At(column - 1, row));
        }
    }
}

TEST_F(BoardTest, PresetPiecesStandOnInnerCellsApartWithShieldsOnlyOverFixedPipes) {
    Level level;
    // The names repeat on purpose: two starts and two rocks show that the lists below keep
    // duplicates and the level's order.
    for (const char* name : {"start", "rock", "green-oneways", "start", "cross", "rock"})
        level.AddBoardPiece(name);
    // Many placements, each on the harness's next random numbers.
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        // Pieces from the round before would otherwise stay on the board and spoil both the count
        // of six and the spacing.
        board.Clear();
        board.PlacePresetPieces(level);

        const auto cells = OccupiedCells();
        ASSERT_EQ(cells.size(), 6u);
        for (const auto& [column, row] : cells) {
            const Tile& piece = *board.At(column, row);
            EXPECT_TRUE(IsInner(column, row)) << column << ":" << row;
            EXPECT_FALSE(piece.HasValuedNeighbour()) << column << ":" << row;
            EXPECT_FALSE(piece.IsReplaceable());
            EXPECT_EQ(piece.GetX(), 80 + column * 24);
            EXPECT_EQ(piece.GetY(), row * 24);
            // Placing a piece must renew links in both directions: the piece knows its left
            // neighbour, and that neighbour points back to the new piece. Column - 1 is a real
            // cell here because the piece is on an inner cell.
            EXPECT_EQ(piece.GetNeighbour(Left), board.At(column - 1, row));
            EXPECT_EQ(board.At(column - 1, row)->GetNeighbour(Right), &piece);
        }
        std::vector<std::string> fixed;
        for (const Tile* piece : board.GetFixedPieces()) fixed.push_back(piece->GetKindName());
        // Rocks are missing from this list and the rest keep the level's order. The later checks
        // use the positions: 0 and 2 are the start tiles, 1 and 3 the pipes that get a shield.
        EXPECT_THAT(fixed, ElementsAre("start", "oneways", "start", "cross"));
        ASSERT_EQ(board.GetStartTiles().size(), 2u);
        EXPECT_EQ(static_cast<const Tile*>(board.GetStartTiles()[0]), board.GetFixedPieces()[0]);
        EXPECT_EQ(static_cast<const Tile*>(board.GetStartTiles()[1]), board.GetFixedPieces()[2]);

        const std::vector<const Animation*> shields = board.GetShields();
        ASSERT_EQ(shields.size(), 2u);
        EXPECT_EQ(shields[0]->GetX(), board.GetFixedPieces()[1]->GetX());
        EXPECT_EQ(shields[0]->GetY(), board.GetFixedPieces()[1]->GetY());
        EXPECT_EQ(shields[1]->GetX(), board.GetFixedPieces()[3]->GetX());
        EXPECT_EQ(shields[1]->GetY(), board.GetFixedPieces()[3]->GetY());
        EXPECT_EQ(shields[0]->GetFrameCount(), 33) << "17 frames forward and 16 back";
        EXPECT_TRUE(shields[0]->IsRunning());
    }
}

TEST_F(BoardTest, ACellTakenOrNextToAPieceIsChosenAgain) {
    Level level;
    level.AddBoardPiece("rock");
    level.AddBoardPiece("rock");
    // Each pair gives a column and a row counted from the first inner cell, so 0, 1 means cell (1,
    // 2). The second rock uses up three pairs: two are refused and the third, 4, 4, puts it at (5,
    // 5).
    testsupport::ScriptRand({0, 0,    // (1, 1)
                             0, 1,    // (1, 2): next to the first rock
                             0, 0,    // (1, 1): taken
                             4, 4});  // (5, 5)
    board.PlacePresetPieces(level);
    EXPECT_THAT(OccupiedCells(), ElementsAre(std::make_pair(1, 1), std::make_pair(5, 5)));
    EXPECT_THAT(board.GetFixedPieces(), IsEmpty()) << "rocks are not fixed pieces";
    EXPECT_THAT(board.GetShields(), IsEmpty());
}

TEST_F(BoardTest, APieceTheFactoryCannotMakeIsLeftOutWithOneLine) {
    Level level;
    level.AddBoardPiece("bogus");
    level.AddBoardPiece("cross");
    // The pair 0, 0 is used up before the cross gets its cell; otherwise the cross would stand at
    // (1, 1) and not at (5, 5).
    testsupport::ScriptRand({0, 0, 4, 4});
    LogCapture log;
    board.PlacePresetPieces(level);
    EXPECT_THAT(log.Err(), HasSubstr("ERROR: TileFactory couldn't create bogus\n"));
    EXPECT_THAT(OccupiedCells(), ElementsAre(std::make_pair(5, 5)));
    EXPECT_EQ(board.GetShields().size(), 1u);
}

TEST_F(BoardTest, ACrowdedLevelStillEndsWithEveryPieceOnAnInnerCell) {
    struct Case {
        int rocks;
        int placed;
    };
    // Random placement jams long before 40 pieces; the 64 inner cells hold no more than 64.
    for (const Case c : {Case{40, 40}, Case{70, 64}}) {
        SCOPED_TRACE(c.rocks);
        Level level;
        for (int rock = 0; rock < c.rocks; ++rock) level.AddBoardPiece("rock");
        LogCapture log;
        board.Clear();
        board.PlacePresetPieces(level);
        const auto cells = OccupiedCells();
        EXPECT_EQ(static_cast<int>(cells.size()), c.placed);
        for (const auto& [column, row] : cells) EXPECT_TRUE(IsInner(column, row)) << column << ":" << row;
        // Giving up the spacing is reported in the log; the capture has to exist before the
        // placement to see the message.
        EXPECT_THAT(log.Err(), HasSubstr("apart from the others"));
    }
}

TEST_F(BoardTest, PutRefusesNothingToPutAndCellsOffTheBoard) {
    Tile* before = board.At(2, 3);
    EXPECT_EQ(board.Put(2, 3, std::unique_ptr<Tile>()), nullptr);
    EXPECT_EQ(board.Put(2, 3, "bogus"), nullptr) << "a name the factory does not know";
    // The same tile object must still be there: a refused Put may not empty the cell or replace
    // its tile first.
    EXPECT_EQ(board.At(2, 3), before);
    // One step off each of the four sides, so a bounds check missing on one side is noticed.
    for (const auto& [column, row] :
         {std::make_pair(10, 0), std::make_pair(-1, 0), std::make_pair(0, 10), std::make_pair(0, -1)}) {
        SCOPED_TRACE(testing::Message() << column << ":" << row);
        EXPECT_EQ(board.At(column, row), nullptr);
        EXPECT_EQ(board.Put(column, row, "cross"), nullptr);
    }
}

TEST_F(BoardTest, ClearEmptiesEveryCellAndForgetsThePresetPieces) {
    Level level;
    for (const char* name : {"start", "cross", "rock"}) level.AddBoardPiece(name);
    board.PlacePresetPieces(level);
    // Cell (0, 0) lies on the outer ring, where preset pieces do not go, so this piece cannot
    // replace one of them and the total is certain to be 3 + 1 = 4.
    board.Put(0, 0, "vertical");
    ASSERT_EQ(OccupiedCells().size(), 4u);
    board.Clear();
    EXPECT_THAT(OccupiedCells(), IsEmpty());
    EXPECT_THAT(board.GetFixedPieces(), IsEmpty());
    EXPECT_THAT(board.GetStartTiles(), IsEmpty());
    EXPECT_THAT(board.GetShields(), IsEmpty());
    // Put had replaced the tile at (0, 0), so this shows that the cells are joined up properly
    // after Clear.
    EXPECT_EQ(board.At(0, 0)->GetNeighbour(Right), board.At(1, 0)) << "linked again";
}

TEST_F(BoardTest, DropShieldsKeepsTheTiles) {
    Level level;
    for (const char* name : {"start", "cross"}) level.AddBoardPiece(name);
    board.PlacePresetPieces(level);
    const auto cells = OccupiedCells();
    board.DropShields();
    EXPECT_THAT(board.GetShields(), IsEmpty());
    // Dropping the shields also empties the list of fixed pieces, though the tiles themselves stay
    // on the board, so callers who need that list must read it first.
    EXPECT_THAT(board.GetFixedPieces(), IsEmpty());
    EXPECT_EQ(OccupiedCells(), cells);
}

TEST_F(BoardTest, UnenteredPiecesAreTheLaidPiecesTheCoolantNeverEntered) {
    Level level;
    level.AddBoardPiece("cross");  // preset: never counted
    // This fixes the cross at (5, 5). At a random cell it could lie where one of the pieces below
    // is put, and be replaced.
    testsupport::ScriptRand({4, 4});
    board.PlacePresetPieces(level);
    // The piece in column 7 is laid before the one in column 1, so the expected order can come
    // only from walking the board and not from the order of laying.
    const Tile* laidLater = board.Put(7, 2, "horizontal");
    const Tile* laidFirst = board.Put(1, 8, "vertical");
    Tile* entered = board.Put(3, 3, "vertical");
    Ball ball(500);
    ASSERT_TRUE(entered->Enter(Up, &ball));
    EXPECT_THAT(board.UnenteredPieces(), ElementsAre(laidFirst, laidLater)) << "column by column";
}

TEST_F(BoardTest, APointFallsInTheCellUnderItAndLeftOfTheBoardInColumnZero) {
    struct Case {
        int x, y, column, row;
    };
    // Offsets from x = 80 are divided by 24: 103 gives 23 / 24 = 0, and 60 gives -20 / 24, cut
    // towards zero to 0. At 330 the result is 250 / 24 = 10, one past the last column, and the
    // call still returns true, so a caller has to expect null from At.
    for (const Case c : {Case{80, 0, 0, 0}, Case{319, 239, 9, 9}, Case{103, 24, 0, 1}, Case{60, 30, 0, 1},
                         Case{330, 100, 10, 4}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // Starting from -1 makes a result that was not written fail the comparison.
        int column = -1;
        int row = -1;
        ASSERT_TRUE(board.CellUnder(c.x, c.y, column, row));
        EXPECT_EQ(column, c.column);
        EXPECT_EQ(row, c.row);
    }
}

// A start tile at (2, 4) pointing right, an empty tile beyond it: its front leaks when its 1500 ms passage
// ends.
TEST_F(BoardTest, TickTicksEveryTileAndReportsTheLeakingTile) {
    // The number has to be queued before Put, because the start tile picks its direction from it;
    // 1 gives Right.
    testsupport::ScriptRand({1});  // the start tile points right
    auto* start = static_cast<StartTile*>(board.Put(2, 4, "start"));
    ASSERT_EQ(start->GetOutlet(), Right);
    Ball ball(500);
    ASSERT_TRUE(start->Launch(&ball));
    // After 1000 of 1500 ms the ball has lost 100 * 1000 / 1500 = 66 degrees, rounded down, so 500
    // becomes 434.
    testsupport::AdvanceTicks(1000);
    EXPECT_EQ(board.Tick(), nullptr);
    EXPECT_EQ(ball.GetTemperature(), 434) << "two thirds of the passage, 100 cooler at its end";
    EXPECT_EQ(start->GetLeakSide(), 0);

    testsupport::AdvanceTicks(500);
    // The dirty marks show which tiles were ticked, since a tick clears them. Cell (0, 0) comes
    // before the leaking tile at (2, 4) in the walk and (9, 9) after it, so both being clean
    // proves that the walk does not stop at the leak.
    board.At(0, 0)->MarkDirty();
    board.At(9, 9)->MarkDirty();
    EXPECT_EQ(board.Tick(), start);
    EXPECT_EQ(start->GetLeakSide(), Centre);
    EXPECT_EQ(ball.GetTemperature(), 400);
    EXPECT_FALSE(board.At(0, 0)->IsDirty()) << "ticked before the leaking tile";
    EXPECT_FALSE(board.At(9, 9)->IsDirty()) << "ticked after it too";
}

// Two start tiles whose fronts end their passages in the same frame: the walk reports the first leak and
// still brings the front after it to the end of its passage.
TEST_F(BoardTest, TwoLeaksInOneFrameReportTheFirstAndBothFrontsAreUpToDate) {
    testsupport::ScriptRand({1, 1});  // both start tiles point right
    auto* left = static_cast<StartTile*>(board.Put(2, 6, "start"));
    auto* right = static_cast<StartTile*>(board.Put(6, 2, "start"));
    Ball leftBall(100);
    Ball rightBall(100);
    // The right tile is launched first, so reporting the left one below follows from the column
    // order of the walk and not from the order of launching.
    ASSERT_TRUE(right->Launch(&rightBall));
    ASSERT_TRUE(left->Launch(&leftBall));
    // At 1490 of 1500 ms the loss is 99 degrees, rounded down, which leaves 1 of the 100; the last
    // 10 ms take it to 0.
    testsupport::AdvanceTicks(1490);
    ASSERT_EQ(board.Tick(), nullptr);
    ASSERT_EQ(rightBall.GetTemperature(), 1);

    testsupport::AdvanceTicks(10);
    EXPECT_EQ(board.Tick(), left);
    EXPECT_NE(right->GetLeakSide(), 0);
    EXPECT_EQ(leftBall.GetTemperature(), 0);
    // If the walk ended at the left tile, this ball would still be at 1.
    EXPECT_EQ(rightBall.GetTemperature(), 0);
}

}  // namespace
