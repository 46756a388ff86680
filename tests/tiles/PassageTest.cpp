// A whole passage of coolant through a small board, frame by frame on the test clock, as the play screen
// runs it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "play/Board.h"
#include "play/ScorePanel.h"
#include "support/PictureCheck.h"
#include "support/TestSupport.h"
#include "tiles/Ball.h"
#include "tiles/StartTile.h"
#include "tiles/TileTestSupport.h"

using testing::ElementsAre;
using testing::IsEmpty;
using tiletest::CoolantPixels;
using tiletest::PixelsOf;

namespace {

constexpr unsigned int kFrameMs = 10;

// Frames `frameMs` apart (an SDL_Delay before each) until a leak or `limitMs` of game time; returns the
// leaking tile or null.
Tile* RunUntilLeak(Board& board, unsigned int frameMs, unsigned int limitMs) {
    for (unsigned int elapsed = 0; elapsed < limitMs; elapsed += frameMs) {
        SDL_Delay(frameMs);  // like the game's frame pause; it also tells the clock the loop is not spinning
        if (Tile* leaking = board.Tick()) return leaking;
    }
    return nullptr;
}

// Row 2 runs right from the start tile through three green pipes, a yellow one and a cross; a loop of three
// corners brings the coolant back down into the cross from above, through a red pipe, into the closed top of
// a one-way piece that only lets coolant up:
//
//   row 1:                    lrcorner llcorner
//   row 2: start G G G Y      cross    ulcorner
//   row 3:                    red-vertical
//   row 4:                    du
TEST(Passage, CoolantRunsThroughColoursAndACrossingUntilAOneWayPieceStopsIt) {
    ScorePanel& panel = ScorePanel::Instance();
    panel.SetScore(0);
    panel.SetMultiplier(1.0f);

    Board board;
    testsupport::ScriptRand({1});  // the start tile points right
    auto* start = static_cast<StartTile*>(board.Put(0, 2, "start"));
    ASSERT_EQ(start->GetOutlet(), Right);
    for (int column : {1, 2, 3}) board.Put(column, 2, "green-horizontal");
    board.Put(4, 2, "yellow-horizontal");
    Tile* cross = board.Put(5, 2, "cross");
    board.Put(6, 2, "ulcorner");
    board.Put(6, 1, "llcorner");
    board.Put(5, 1, "lrcorner");
    Tile* red = board.Put(5, 3, "red-vertical");
    Tile* oneWay = board.Put(5, 4, "du");

    Ball ball(1000);
    const Uint32 released = testsupport::Ticks();
    ASSERT_TRUE(start->Launch(&ball));

    // The start tile's own flow: 1500 ms, 100 cooler.
    EXPECT_EQ(RunUntilLeak(board, kFrameMs, 1500), nullptr);
    EXPECT_EQ(ball.GetTemperature(), 900);
    // Green pipes: 6 s and 50 each; half-way through the first, 25.
    EXPECT_EQ(RunUntilLeak(board, kFrameMs, 3000), nullptr);
    EXPECT_EQ(ball.GetTemperature(), 875);
    EXPECT_EQ(RunUntilLeak(board, kFrameMs, 15000), nullptr);
    EXPECT_EQ(ball.GetTemperature(), 750);
    EXPECT_TRUE(testsupport::PanelShowsCaption("3 greens", "150"));
    // Yellow leaves it as it is; four blue passages (the cross and three corners) take 400.
    EXPECT_EQ(RunUntilLeak(board, kFrameMs, 3000), nullptr);
    EXPECT_EQ(ball.GetTemperature(), 750);
    EXPECT_EQ(RunUntilLeak(board, kFrameMs, 12000), nullptr);
    EXPECT_EQ(ball.GetTemperature(), 350);
    EXPECT_TRUE(testsupport::PanelShowsCaption("Crossing", "500"));

    // The second pass through the cross, then the red pipe, whose exit meets the one-way piece's closed side.
    Tile* leaking = RunUntilLeak(board, kFrameMs, 60000);
    EXPECT_EQ(leaking, red);
    EXPECT_EQ(testsupport::Ticks() - released, 40500u);
    EXPECT_EQ(ball.GetTemperature(), 350);  // 250 after the cross, 100 hotter after the red pipe
    EXPECT_EQ(red->GetLeakSide(), Up);
    for (int column = 0; column < Board::kColumns; ++column) {
        for (int row = 0; row < Board::kRows; ++row) {
            if (board.At(column, row) != red) {
                EXPECT_EQ(board.At(column, row)->GetLeakSide(), 0);
            }
        }
    }

    // Score: values 100 (start) + 3 x 50 + 300 + 100 (cross) + 3 x 100 (corners) + 100 (cross again)
    // + 1000 (red) + 100 (the one-way piece, which refuses), bonuses 150 ("3 greens") + 500 ("Crossing").
    EXPECT_EQ(panel.GetScore(), 2800);
    EXPECT_THAT(testsupport::SoundsPlayed(), ElementsAre("sounds/bonus.wav", "sounds/bonus.wav"));
    // The chain: every tile passed and handed on, the cross twice; the red pipe too, as a neighbour was
    // there.
    EXPECT_EQ(ball.GetChain().size(), 11u);
    EXPECT_EQ(ball.GetChain()[5], cross);
    EXPECT_EQ(ball.GetChain()[9], cross);
    EXPECT_EQ(ball.GetChain().back(), red);

    EXPECT_FALSE(oneWay->IsReplaceable());
    EXPECT_FALSE(oneWay->HasFlowed());
    EXPECT_THAT(CoolantPixels(*oneWay), IsEmpty());
    EXPECT_TRUE(board.At(0, 0)->IsReplaceable());
    std::set<std::pair<int, int>> bothArms = PixelsOf(0, 9, 23, 13);
    const auto vertical = PixelsOf(9, 0, 13, 23);
    bothArms.insert(vertical.begin(), vertical.end());
    EXPECT_EQ(CoolantPixels(*cross), bothArms);
    EXPECT_EQ(CoolantPixels(*red), vertical);
}

}  // namespace
