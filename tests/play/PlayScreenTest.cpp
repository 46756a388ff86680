/*
 * Drives a play screen call by call, without running its loop, through set-up, cursor moves,
 * laying and replacing pieces, coolant flow, drawing and clean-up. A ScriptedLevel fixes the deals
 * and placements, so the order is to describe the level, script the random numbers, let the screen
 * set itself up, and then move, lay or start the flow. Time passes where a test advances the
 * harness's ticks. Its records of pushes and sounds are cleared right before the step whose
 * effects are counted, and points are read from the score panel that the screen shares.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "levels/Level.h"
#include "media/Animation.h"
#include "media/ResourceManager.h"
#include "media/Sprite.h"
#include "play/LevelTimer.h"
#include "play/PieceQueue.h"
#include "play/PlayScreen.h"
#include "play/PlayTestSupport.h"
#include "play/ScorePanel.h"
#include "play/TempMeter.h"
#include "support/PictureCheck.h"
#include "support/TestSupport.h"
#include "tiles/Ball.h"
#include "tiles/Side.h"
#include "tiles/StartTile.h"
#include "tiles/Tile.h"

namespace {

using playtest::ScriptedLevel;
using testing::ElementsAre;
using testing::IsEmpty;

// Rectangles pushed to the display that are exactly `rect`.
int CountPushesOf(int x, int y, int w, int h) {
    // Flips are recorded among the pushes, so they are left out first. All four numbers must
    // agree: a larger push that merely covers the rectangle does not count.
    int count = 0;
    for (const testsupport::Push& push : testsupport::Pushes()) {
        count += !push.flip && push.x == x && push.y == y && push.w == w && push.h == h;
    }
    return count;
}

class PlayScreenTest : public testing::Test {
protected:
    // The preview's picture is the 60 % copy of `piece`'s.
    bool PreviewShows(const Tile& piece) const {
        // 60 % of a 24-pixel tile is 14.4, hence 14. The scaled copy is a new surface that belongs
        // to this function, so it is freed before the result is returned.
        SDL_Surface* small = ScaleSurface(piece.GetSurface(), 14, 14);
        const int mismatches = testsupport::MismatchesBetween(screen.GetPreview()->GetSurface(), small);
        SDL_FreeSurface(small);
        return mismatches == 0;
    }

    // A level set up on the screen, without running its loop.
    void SetUpLevel(ScriptedLevel& scripted) {
        // The random numbers must be scripted first, because the screen's set-up draws them for
        // the queue and the preset pieces. The other way round, neither deals nor cells would be
        // the ones the test chose.
        scripted.Script();
        screen.SetUpLevel(&scripted.level);
    }

    PlayScreen screen;
    // The same panel that the screen charges and credits, so a test sets or remembers the score
    // before a step and compares it afterwards.
    ScorePanel& score = ScorePanel::Instance();
};

TEST_F(PlayScreenTest, MoveCursorRefusesCellsOffTheBoard) {
    ScriptedLevel scripted(500);
    SetUpLevel(scripted);
    // The valid position has unequal coordinates, so a refused move that changed or swapped them
    // would be noticed below.
    ASSERT_TRUE(screen.MoveCursor(4, 5));
    // Columns and rows run from 0 to 9; 10 and -1 are the nearest values outside, tried on one
    // axis at a time.
    for (const auto& [x, y] :
         {std::make_pair(10, 3), std::make_pair(-1, 3), std::make_pair(3, 10), std::make_pair(3, -1)}) {
        SCOPED_TRACE(testing::Message() << x << ":" << y);
        EXPECT_FALSE(screen.MoveCursor(x, y));
        EXPECT_EQ(screen.GetCursorX(), 4);
        EXPECT_EQ(screen.GetCursorY(), 5);
    }
}

TEST_F(PlayScreenTest, WithoutAPieceToLayTheCursorMovesButMoveCursorSaysFalse) {
    // Unlike a cell off the board, this false does not mean that the cursor stayed where it was,
    // so a caller cannot read the result as "has moved".
    EXPECT_FALSE(screen.MoveCursor(3, 4)) << "no level played yet";
    EXPECT_EQ(screen.GetCursorX(), 3);
    EXPECT_EQ(screen.GetCursorY(), 4);
}

TEST_F(PlayScreenTest, ThePreviewAndTheCursorAreCentredOnTheCursorsCell) {
    ScriptedLevel scripted(500);
    SetUpLevel(scripted);
    struct Case {
        int column, row, centreX, centreY;
    };
    // The board starts at x = 80, y = 0 and its cells are 24 wide, so a centre is 80 + 24 * column
    // + 12 across and 24 * row + 12 down: cell (3, 1) gives 164 and 36.
    for (const Case c : {Case{0, 0, 92, 12}, Case{9, 9, 308, 228}, Case{3, 1, 164, 36}}) {
        SCOPED_TRACE(testing::Message() << c.column << ":" << c.row);
        ASSERT_TRUE(screen.MoveCursor(c.column, c.row));
        const Tile& preview = *screen.GetPreview();
        const Animation& cursor = *screen.GetCursor();
        EXPECT_EQ(preview.GetWidth(), 14) << "60 % of 24, rounded";
        EXPECT_EQ(cursor.GetWidth(), 17) << "70 % of 24, rounded";
        // The halves are integer divisions: the preview starts 7 pixels before the centre and the
        // 17-pixel cursor 8.
        EXPECT_EQ(preview.GetX() + preview.GetWidth() / 2, c.centreX);
        EXPECT_EQ(preview.GetY() + preview.GetHeight() / 2, c.centreY);
        EXPECT_EQ(cursor.GetX() + cursor.GetWidth() / 2, c.centreX);
        EXPECT_EQ(cursor.GetY() + cursor.GetHeight() / 2, c.centreY);
    }
}

TEST_F(PlayScreenTest, LayingOnAnEmptyCellIsFreeAndBringsTheNextPieceFromTheQueue) {
    ScriptedLevel scripted(500, "vertical", "red-horizontal");
    SetUpLevel(scripted);
    // Both pointers are taken before laying, since piece 1 of the queue becomes the current piece
    // as soon as this one goes to the board.
    const Tile* laid = screen.GetCurrentPiece();
    const Tile* next = screen.GetQueue()->GetPiece(1);
    ASSERT_TRUE(screen.MoveCursor(2, 3));
    EXPECT_TRUE(PreviewShows(*laid));
    ASSERT_GT(testsupport::MismatchesBetween(laid->GetSurface(), next->GetSurface()), 0)
        << "two different pictures";
    const int before = score.GetScore();
    testsupport::ClearSounds();

    screen.PlacePiece();
    EXPECT_EQ(screen.GetBoard().At(2, 3), laid);
    EXPECT_EQ(laid->GetX(), 80 + 2 * 24);
    EXPECT_EQ(laid->GetY(), 3 * 24);
    EXPECT_EQ(screen.GetBoard().At(1, 3)->GetNeighbour(Right), laid);
    EXPECT_EQ(laid->GetNeighbour(Left), screen.GetBoard().At(1, 3));
    EXPECT_THAT(testsupport::SoundsPlayed(), IsEmpty());
    EXPECT_EQ(score.GetScore(), before);
    EXPECT_EQ(screen.GetCurrentPiece(), next);
    // The preview shows a small copy of the new piece.
    EXPECT_TRUE(PreviewShows(*next));
    EXPECT_EQ(screen.GetCursorX(), 2);
    EXPECT_EQ(screen.GetCursorY(), 3);
}

TEST_F(PlayScreenTest, ReplacingALaidPieceCostsHalfItsValueWhenTheScoreAffordsIt) {
    struct Case {
        int score;
        int completions;
        int expectedScore;
        const char* sound;
        bool replaced;
    };
    // Half of 100 is 50. A score of 49 is refused and charged nothing, exactly 50 is enough, and
    // after one win the charge is 50 * 0.9 = 45, which leaves 5.
    const Case cases[] = {
        {49, 0, 49, "sounds/chip.wav", false},
        {50, 0, 0, "sounds/possiblelazer.wav", true},
        {50, 1, 5, "sounds/possiblelazer.wav", true},  // 50 points times the multiplier 0.9
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "score " << c.score << ", " << c.completions << " wins");
        ScriptedLevel scripted(500);
        scripted.level.SetCompletions(c.completions);
        SetUpLevel(scripted);
        screen.PlacePiece();  // a blue pipe worth 100 on (0, 0)
        const Tile* first = screen.GetBoard().At(0, 0);
        ASSERT_EQ(first->GetValue(), 100);
        // Set after the first, free placement, so that only the replacement can change it.
        score.SetScore(c.score);
        testsupport::ClearSounds();
        // The cursor has not moved, so this placement meets the piece just laid.
        screen.PlacePiece();
        EXPECT_THAT(testsupport::SoundsPlayed(), ElementsAre(c.sound));
        EXPECT_EQ(score.GetScore(), c.expectedScore);
        EXPECT_EQ(screen.GetBoard().At(0, 0) != first, c.replaced);
    }
}

TEST_F(PlayScreenTest, PresetPiecesAndEnteredTilesCannotBeLaidOver) {
    ScriptedLevel scripted(500);
    scripted.Start(2, 2, Right).Preset("rock", 5, 2).Preset("cross", 2, 5);
    SetUpLevel(scripted);
    screen.MoveCursor(6, 6);
    screen.PlacePiece();
    Tile* entered = screen.GetBoard().At(6, 6);
    Ball ball(500);
    // Entering the laid tile by hand stands in for the flow reaching it. The other three cells
    // hold pieces that the level itself placed.
    ASSERT_TRUE(entered->Enter(Up, &ball));

    for (const auto& [column, row] :
         {std::make_pair(2, 2), std::make_pair(5, 2), std::make_pair(2, 5), std::make_pair(6, 6)}) {
        SCOPED_TRACE(testing::Message() << column << ":" << row);
        screen.MoveCursor(column, row);
        const Tile* before = screen.GetBoard().At(column, row);
        // A refusal must use up nothing: the tile, the piece in hand and the score are remembered
        // here and compared after the attempt.
        const Tile* piece = screen.GetCurrentPiece();
        const int points = score.GetScore();
        testsupport::ClearSounds();
        screen.PlacePiece();
        EXPECT_THAT(testsupport::SoundsPlayed(), ElementsAre("sounds/chip.wav"));
        EXPECT_EQ(screen.GetBoard().At(column, row), before);
        EXPECT_EQ(screen.GetCurrentPiece(), piece);
        EXPECT_EQ(score.GetScore(), points);
    }
}

TEST_F(PlayScreenTest, ALaidPieceNextToAPresetPieceIsLinkedBothWays) {
    ScriptedLevel scripted(500);
    scripted.Start(4, 4, Right);
    SetUpLevel(scripted);
    // Cell (5, 4) is directly right of the start tile, which was there first, so laying has to
    // update the older tile as well as the new one.
    screen.MoveCursor(5, 4);
    screen.PlacePiece();
    EXPECT_EQ(screen.GetBoard().At(4, 4)->GetNeighbour(Right), screen.GetBoard().At(5, 4));
    EXPECT_EQ(screen.GetBoard().At(5, 4)->GetNeighbour(Left), screen.GetBoard().At(4, 4));
}

TEST_F(PlayScreenTest, AShieldFallsInTheFirstFrameInWhichABallsCornerIsOnItsPiece) {
    ScriptedLevel scripted(500);
    scripted.Start(2, 2, Right).Preset("cross", 5, 5);
    SetUpLevel(scripted);
    screen.StartFlow(&scripted.level);
    ASSERT_EQ(screen.GetBoard().GetShields().size(), 1u);
    Ball& ball = *screen.GetBalls()[0];
    const Tile& cross = *screen.GetBoard().At(5, 5);

    // The piece reaches from x to x + 24 with its edges counted. At 25 the ball's left side is one
    // pixel past it, while 10 down is within its height, so the column alone keeps the shield up.
    ball.SetPosition(cross.GetX() + 25, cross.GetY() + 10);
    screen.UpdateFrame();
    EXPECT_EQ(screen.GetBoard().GetShields().size(), 1u);
    ball.SetPosition(cross.GetX() + 24, cross.GetY() + 24);  // edges included
    screen.UpdateFrame();
    EXPECT_THAT(screen.GetBoard().GetShields(), IsEmpty());
}

TEST_F(PlayScreenTest, AfterALeakUpdateFrameTicksTheWholeBoardAndSkipsTheRestOfTheFrame) {
    ScriptedLevel scripted(500);
    scripted.Start(3, 3, Right);  // an empty tile to its right: the coolant leaks after 1500 ms
    SetUpLevel(scripted);
    screen.StartFlow(&scripted.level);
    testsupport::AdvanceTicks(1000);
    // These two cells are ticked before and after the start tile. A dirty mark that is gone after
    // the frame shows that its tile was ticked.
    screen.GetBoard().At(0, 0)->MarkDirty();
    screen.GetBoard().At(9, 9)->MarkDirty();
    testsupport::ClearPushes();
    EXPECT_TRUE(screen.UpdateFrame());
    EXPECT_FALSE(screen.GetBoard().At(9, 9)->IsDirty());
    EXPECT_EQ(CountPushesOf(6, 48, 20, 180), 1) << "the timer is drawn every frame";

    // 1000 + 500 reaches the 1500 ms of the leak. The false result must not cut the pass over the
    // tiles short, only what follows it.
    testsupport::AdvanceTicks(500);
    screen.GetBoard().At(0, 0)->MarkDirty();
    screen.GetBoard().At(9, 9)->MarkDirty();
    testsupport::ClearPushes();
    EXPECT_FALSE(screen.UpdateFrame());
    EXPECT_FALSE(screen.GetBoard().At(0, 0)->IsDirty()) << "ticked before the leaking tile";
    EXPECT_FALSE(screen.GetBoard().At(9, 9)->IsDirty()) << "ticked after it too";
    EXPECT_EQ(CountPushesOf(6, 48, 20, 180), 0) << "the timer comes after the tiles";
}

TEST_F(PlayScreenTest, AFrontWaitingOffScreenPushesNoWholeScreen) {
    ScriptedLevel scripted(500);
    scripted.Start(3, 3, Right);
    SetUpLevel(scripted);
    screen.StartFlow(&scripted.level);
    // During the first half of the start tile's passage the front waits at (-1000, -1000), where a blit
    // leaves nothing of it.
    for (int frame = 1; frame <= 70; ++frame) {
        testsupport::AdvanceTicks(10);
        testsupport::ClearPushes();
        screen.UpdateFrame();
        // SDL 1.2 takes an update rectangle of all zeros for the whole screen, so passing on a
        // fully clipped blit would push 76800 pixels. The limit is a quarter of that, 19200.
        ASSERT_LT(testsupport::PushedPixels(), 320L * 240L / 4) << "frame " << frame;
    }
}

TEST_F(PlayScreenTest, BallsAreDrawnOverTheFixedPieces) {
    ScriptedLevel scripted(500);
    scripted.Start(3, 3, Right);
    SetUpLevel(scripted);
    screen.StartFlow(&scripted.level);
    Ball& ball = *screen.GetBalls()[0];
    const Tile& start = *screen.GetBoard().At(3, 3);
    // Two pixels in from the tile's corner the ball overlaps the start tile, so its picture stays
    // whole only if it is drawn later.
    ball.SetPosition(start.GetX() + 2, start.GetY() + 2);
    screen.UpdateFrame();
    EXPECT_EQ(testsupport::MismatchesOnDisplay(ball.GetSurface(), ball.GetX(), ball.GetY()), 0);
}

TEST_F(PlayScreenTest, TheFullRedrawDrawsEverythingButTheTimerAndEndsWithOneFlip) {
    ScriptedLevel scripted(500);
    scripted.Start(3, 3, Right);
    SetUpLevel(scripted);
    SDL_Surface* display = ResourceManager::Instance().GetScreen();
    // Blackened so that what is found afterwards comes from Draw and not from the set-up.
    SDL_FillRect(display, nullptr, 0);
    testsupport::ClearPushes();
    screen.Draw();
    ASSERT_FALSE(testsupport::Pushes().empty());
    EXPECT_TRUE(testsupport::Pushes().back().flip);
    EXPECT_EQ(testsupport::FlipCount(), 1);
    EXPECT_EQ(CountPushesOf(6, 48, 20, 180), 0);
    EXPECT_EQ(CountPushesOf(80 + 9 * 24, 9 * 24, 24, 24), 1) << "every tile";
    // The background shows in the left strip below the instruments.
    SDL_Surface* background = ResourceManager::Instance().GetImage("images/backgrounds/play.png");
    // Row 235 is below the timer's rectangle, which ends at 48 + 180 = 228.
    const SDL_Color expected = testsupport::SurfaceRgb(background, 2, 235);
    EXPECT_TRUE(testsupport::SameRgb(testsupport::ScreenRgb(2, 235), expected.r, expected.g, expected.b));
}

TEST_F(PlayScreenTest, ClearLevelStateDropsTheFrontsShieldsAndMeterButKeepsTheBoard) {
    ScriptedLevel scripted(500);
    scripted.Start(3, 3, Right).Preset("cross", 6, 6);
    SetUpLevel(scripted);
    screen.StartFlow(&scripted.level);
    const Tile* cross = screen.GetBoard().At(6, 6);
    // SDL_QUERY reads the pointer's state without changing it, so this check does not influence
    // the one after the clean-up.
    ASSERT_EQ(SDL_ShowCursor(SDL_QUERY), 0) << "the pointer is hidden during a level";

    screen.ClearLevelState();
    EXPECT_THAT(screen.GetBalls(), IsEmpty());
    EXPECT_THAT(screen.GetBoard().GetShields(), IsEmpty());
    EXPECT_THAT(screen.GetBoard().GetFixedPieces(), IsEmpty());
    EXPECT_EQ(screen.GetTempMeter(), nullptr);
    // The list of fixed pieces is emptied, but the tile object itself stays on its cell, so the
    // pointer taken earlier still compares equal.
    EXPECT_EQ(screen.GetBoard().At(6, 6), cross);
    EXPECT_FALSE(screen.GetCursor()->IsRunning());
    EXPECT_FALSE(screen.GetQueueCursor()->IsRunning());
    EXPECT_EQ(screen.GetCursor()->GetFrameCount(), 20) << "the cursors keep their frames";
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), 1);
}

TEST_F(PlayScreenTest, StartFlowLetsOneFrontOutOfEachStartTileWithTheAlarm) {
    // 1234 differs from the usual 500, so the fronts can have it only from this level.
    ScriptedLevel scripted(1234);
    scripted.Start(2, 2, Right).Start(6, 6, Down);
    SetUpLevel(scripted);
    const int before = score.GetScore();
    testsupport::ClearSounds();
    screen.StartFlow(&scripted.level);
    EXPECT_THAT(testsupport::SoundsPlayed(), ElementsAre("sounds/alarm.wav"));
    EXPECT_THAT(testsupport::SoundLoops(), ElementsAre(2)) << "the mixer repeats it twice: three plays";
    ASSERT_EQ(screen.GetBalls().size(), 2u);
    for (const auto& ball : screen.GetBalls()) EXPECT_EQ(ball->GetTemperature(), 1234);
    // Two start tiles worth 100 each, counted twice, make 400.
    EXPECT_EQ(score.GetScore(), before + 400) << "each start tile scores its value twice";
    for (const StartTile* start : screen.GetBoard().GetStartTiles())
        EXPECT_TRUE(start->GetFlow(Centre)->IsRunning());
}

}  // namespace
