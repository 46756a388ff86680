// Playing whole levels with the test's clock and input.
//
// The timeline every test builds on: the clock starts at 10000 ms, where the level timer starts; the set-up
// ends with a 150 ms pause, so frames begin at 10150, 10160, ... and each frame reads its input 10 ms after
// it began (10160, 10170, ...). The 25 seconds have passed strictly in the frame that begins at 35010, which
// lets the coolant out; a start tile's first passage takes 1500 ms, so a front that leaks right out of its
// start tile ends the loop in the frame that begins at 36510, and Play returns after that frame's pause, at
// 36520.

#include <SDL/SDL_ttf.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "core/Controls.h"
#include "core/QuitRequest.h"
#include "levels/Level.h"
#include "media/Animation.h"
#include "media/ResourceManager.h"
#include "play/PieceQueue.h"
#include "play/PlayScreen.h"
#include "play/PlayTestSupport.h"
#include "play/ScorePanel.h"
#include "screens/YesNoDialog.h"
#include "support/PictureCheck.h"
#include "support/TestSupport.h"
#include "tiles/Ball.h"
#include "tiles/FlowSegment.h"
#include "tiles/Side.h"
#include "tiles/Tile.h"

namespace {

using playtest::ScriptedLevel;
using testing::Contains;
using testing::Not;

constexpr Uint32 kFirstInput = 10160;    // the first frame reads its input here
constexpr Uint32 kCoolantFrame = 35010;  // the frame that lets the coolant out
constexpr Uint32 kLeakReturn = 36520;    // Play returns after a leak straight out of a start tile
constexpr Uint32 kLateConfirm = 60000;   // a key press, long after the loop

// Centre of a board cell on the display.
int CellX(int column) { return 80 + column * 24 + 12; }
int CellY(int row) { return row * 24 + 12; }

int Count(const std::vector<std::string>& sounds, const std::string& name) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
}

class PlayTest : public testing::Test {
protected:
    PlayTest() { testsupport::SetDeadline(10000 + 200000); }

    int Play(ScriptedLevel& scripted) {
        scripted.Script();
        scoreBefore = score.GetScore();
        return screen.Play(&scripted.level);
    }

    PlayScreen screen;
    ScorePanel& score = ScorePanel::Instance();
    int scoreBefore = 0;
};

// ---- Ends of a level ----

TEST_F(PlayTest, AFrontThatLeaksAtZeroWinsTheLevelAtOnce) {
    ScriptedLevel scripted(100);  // the start tile's passage cools it by 100
    scripted.Start(3, 3, Right);
    EXPECT_EQ(Play(scripted), 1);
    EXPECT_EQ(testsupport::Ticks(), kLeakReturn) << "no Unused penalty, no wait";
    EXPECT_EQ(scripted.level.GetCompletions(), 1);
    EXPECT_EQ(score.GetScore(), scoreBefore + 200) << "the start tile's value twice";
    EXPECT_THAT(testsupport::SoundsPlayed(), Not(Contains("sounds/penalty.wav")));
    EXPECT_THAT(testsupport::SoundsPlayed(), Not(Contains("sounds/siren.wav")));
    EXPECT_TRUE(screen.GetBalls().empty());
    EXPECT_EQ(screen.GetTempMeter(), nullptr);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), 1);
}

TEST_F(PlayTest, AFrontStillWarmAfterTheLeakLosesAndTheScoreGoesBack) {
    ScriptedLevel scripted(500);
    scripted.Start(3, 3, Right);
    EXPECT_EQ(Play(scripted), 1);
    EXPECT_EQ(testsupport::Ticks(), kLeakReturn) << "the results box that follows waits, not the play";
    EXPECT_EQ(scripted.level.GetCompletions(), 0);
    EXPECT_EQ(score.GetScore(), scoreBefore);
    EXPECT_EQ(Count(testsupport::SoundsPlayed(), "sounds/siren.wav"), 1);
    EXPECT_FALSE(screen.Overheated());
}

struct OverheatCase {
    const char* name;
    int temperature;
    bool layTwoReds;  // start -> red -> red -> empty: +100 net, reached in the frame that leaks
    int result;
};

class Overheating : public PlayTest, public testing::WithParamInterface<OverheatCase> {};

TEST_P(Overheating, AFrontOverheatsAtTwoThousandEvenInTheFrameOfALeak) {
    const OverheatCase& c = GetParam();
    ScriptedLevel scripted(c.temperature, "red-horizontal", "red-cross");
    scripted.Start(3, 3, Right);
    if (c.layTwoReds) {
        testsupport::MouseUp(CellX(4), CellY(3), 10500);
        testsupport::MouseUp(CellX(5), CellY(3), 10600);
    }
    EXPECT_EQ(Play(scripted), c.result);
    EXPECT_EQ(score.GetScore(), scoreBefore);
    EXPECT_EQ(scripted.level.GetCompletions(), 0);
    EXPECT_EQ(Count(testsupport::SoundsPlayed(), "sounds/siren.wav"), 1);
    // Overheated, or game over after a level played out: the results box says which.
    EXPECT_EQ(screen.Overheated(), c.result == 0);
    EXPECT_TRUE(screen.GetBalls().empty());
}

INSTANTIATE_TEST_SUITE_P(Temperatures, Overheating,
                         testing::Values(OverheatCase{"AtOnceAt2000", 2000, false, 0},
                                         OverheatCase{"At2000WhenItLeaks", 1900, true, 0},
                                         OverheatCase{"LostAt1999", 1899, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

class TwoFronts : public PlayTest, public testing::WithParamInterface<int> {};

// The front at (2, 2) runs on into a laid pipe; the one at (6, 6) leaks right out of its start tile, 100
// below the level's temperature.
TEST_P(TwoFronts, TheLevelIsWonOnlyIfBothAreAtZero) {
    const int temperature = GetParam();
    ScriptedLevel scripted(temperature, "horizontal", "vertical");
    scripted.Start(2, 2, Right).Start(6, 6, Right);
    testsupport::MouseUp(CellX(3), CellY(2), 10500);
    testsupport::KeyPress(SDLK_a, kLateConfirm);
    EXPECT_EQ(Play(scripted), 1);
    EXPECT_EQ(scripted.level.GetCompletions(), temperature == 100 ? 1 : 0);
    EXPECT_THAT(testsupport::SoundsPlayed(), Not(Contains("sounds/penalty.wav")))
        << "the laid pipe was entered, so nothing is unused";
}

INSTANTIATE_TEST_SUITE_P(Temperatures, TwoFronts, testing::Values(100, 200));

struct SameFrameCase {
    const char* name;
    int firstColumn, firstRow;  // the start tile placed first; its front is the first on the meter
    int secondColumn, secondRow;
};

class FrontsReachingZeroTogether : public PlayTest, public testing::WithParamInterface<SameFrameCase> {};

// Both fronts leak right out of their start tiles in the same frame, both at 0. Whichever stands further left
// (or higher in the same column) leaks first in the board's walk; the other must still be brought to 0 in
// that frame before the level is judged.
TEST_P(FrontsReachingZeroTogether, WinTheLevel) {
    const SameFrameCase& c = GetParam();
    ScriptedLevel scripted(100);
    scripted.Start(c.firstColumn, c.firstRow, Right).Start(c.secondColumn, c.secondRow, Right);
    testsupport::KeyPress(SDLK_a, kLateConfirm);  // would confirm a losing picture
    EXPECT_EQ(Play(scripted), 1);
    EXPECT_EQ(testsupport::Ticks(), kLeakReturn) << "both leak in the same frame";
    EXPECT_EQ(scripted.level.GetCompletions(), 1);
    EXPECT_EQ(score.GetScore(), scoreBefore + 400) << "both start tiles' values twice";
    EXPECT_THAT(testsupport::SoundsPlayed(), Not(Contains("sounds/siren.wav")));
}

INSTANTIATE_TEST_SUITE_P(StartTiles, FrontsReachingZeroTogether,
                         testing::Values(SameFrameCase{"LeftOnePlacedFirst", 2, 2, 6, 6},
                                         SameFrameCase{"RightOnePlacedFirst", 6, 6, 2, 2},
                                         SameFrameCase{"OneAboveTheOther", 4, 2, 4, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayTest, LaidPiecesTheCoolantNeverEnteredCostHalfTheirValueWithAThreeSecondShow) {
    ScriptedLevel scripted(100);
    scripted.Start(3, 3, Right);
    testsupport::MouseUp(CellX(7), CellY(7), 10500);  // a blue pipe worth 100, far from the coolant
    EXPECT_EQ(Play(scripted), 1);
    EXPECT_EQ(scripted.level.GetCompletions(), 1);
    EXPECT_EQ(score.GetScore(), scoreBefore + 200 - 50) << "a win keeps its points minus the penalty";
    EXPECT_EQ(Count(testsupport::SoundsPlayed(), "sounds/penalty.wav"), 1);
    EXPECT_EQ(testsupport::Ticks(), kLeakReturn + 3000);
}

TEST_F(PlayTest, PenalizeUnusedAddsUpHalfValuesAndChargesThemWithTheMultiplier) {
    ScriptedLevel scripted(500, "vertical", "green-horizontal");
    scripted.level.SetCompletions(5);  // multiplier 0.5
    scripted.Script();
    screen.SetUpLevel(&scripted.level);
    screen.PlacePiece();  // blue, 100
    screen.MoveCursor(1, 0);
    screen.PlacePiece();  // green, 50
    const int before = score.GetScore();
    const Uint32 start = testsupport::Ticks();
    testsupport::ClearSounds();
    screen.PenalizeUnused();
    EXPECT_EQ(score.GetScore(), before - 37) << "(50 + 25) times 0.5, truncated";
    EXPECT_THAT(testsupport::SoundsPlayed(), testing::ElementsAre("sounds/penalty.wav"));
    EXPECT_EQ(testsupport::Ticks() - start, 3000u);
}

TEST_F(PlayTest, TheUnusedShowLastsThreeSecondsAcrossTheClocksWrap) {
    ScriptedLevel scripted(500);
    scripted.Script();
    screen.SetUpLevel(&scripted.level);
    screen.PlacePiece();
    testsupport::SetDeadline(std::numeric_limits<Uint32>::max());
    testsupport::SetTicks(std::numeric_limits<Uint32>::max() - 1000);
    const Uint32 start = testsupport::Ticks();
    screen.PenalizeUnused();
    EXPECT_EQ(testsupport::Ticks() - start, 3000u);
}

TEST_F(PlayTest, WithNothingUnusedPenalizeUnusedShowsNothing) {
    ScriptedLevel scripted(500);
    scripted.Script();
    screen.SetUpLevel(&scripted.level);
    const Uint32 start = testsupport::Ticks();
    const int before = score.GetScore();
    testsupport::ClearSounds();
    testsupport::ClearPushes();
    screen.PenalizeUnused();
    EXPECT_EQ(testsupport::Ticks(), start);
    EXPECT_EQ(score.GetScore(), before);
    EXPECT_TRUE(testsupport::SoundsPlayed().empty());
    EXPECT_TRUE(testsupport::Pushes().empty());
}

class Backspace : public PlayTest, public testing::WithParamInterface<int> {};

TEST_P(Backspace, WinsAtOnceWithoutThePenalty) {
    const int completionsBefore = GetParam();
    ScriptedLevel scripted(500);
    scripted.level.SetCompletions(completionsBefore);
    testsupport::KeyDown(SDLK_RETURN, 10500);  // an unused piece
    testsupport::KeyDown(SDLK_BACKSPACE, 20000);
    EXPECT_EQ(Play(scripted), 1);
    EXPECT_EQ(testsupport::Ticks(), 20000u);
    EXPECT_EQ(scripted.level.GetCompletions(), std::min(completionsBefore + 1, 10));
    EXPECT_EQ(score.GetScore(), scoreBefore);
    EXPECT_TRUE(testsupport::SoundsPlayed().empty());
    EXPECT_NE(screen.GetTempMeter(), nullptr) << "nothing is cleared";
}

INSTANTIATE_TEST_SUITE_P(Completions, Backspace, testing::Values(0, 10));

struct MultiplierCase {
    int completions, points;
};

class Multiplier : public PlayTest, public testing::WithParamInterface<MultiplierCase> {};

TEST_P(Multiplier, FollowsTheLevelsWins) {
    const MultiplierCase& c = GetParam();
    ScriptedLevel scripted(100);
    scripted.level.SetCompletions(c.completions);
    scripted.Start(3, 3, Right);
    EXPECT_EQ(Play(scripted), 1);
    EXPECT_EQ(score.GetScore(), scoreBefore + c.points) << "the start tile's 100 twice, times the multiplier";
    EXPECT_EQ(scripted.level.GetCompletions(), std::min(c.completions + 1, 10));
}

INSTANTIATE_TEST_SUITE_P(Completions, Multiplier,
                         testing::Values(MultiplierCase{0, 200}, MultiplierCase{1, 180},
                                         MultiplierCase{9, 20}, MultiplierCase{10, 0}));

class NothingDealt : public PlayTest, public testing::WithParamInterface<const char*> {};

// A level whose mix is empty, or names no piece the factory knows: there is never a piece to lay.
TEST_P(NothingDealt, LeavesNothingToLayButThePlayGoesOn) {
    Level level;
    level.SetInitialTemperature(500);
    if (*GetParam()) level.AddPieces(GetParam(), 2);
    testsupport::KeyDown(SDLK_RETURN, 10500);
    testsupport::MouseUp(CellX(5), CellY(4), 10600);
    testsupport::KeyDown(SDLK_BACKSPACE, 11000);
    LogCapture log;
    EXPECT_EQ(screen.Play(&level), 1);
    EXPECT_EQ(screen.GetCurrentPiece(), nullptr);
    EXPECT_EQ(screen.GetQueue()->GetCount(), 0);
    EXPECT_THAT(testsupport::SoundsPlayed(), testing::ElementsAre("sounds/chip.wav")) << "Return is refused";
    EXPECT_EQ(screen.GetCursorX(), 5) << "the pointer still moves the cursor";
    EXPECT_EQ(screen.GetBoard().At(5, 4)->GetValue(), 0);
}

INSTANTIATE_TEST_SUITE_P(Mixes, NothingDealt, testing::Values("", "bogus"));

// Without the game's pictures every sprite is invisible and of size 0; the pointer must not divide by it.
// (Each test runs in a process of its own, so no picture has been loaded before.)
TEST(PlayWithoutPictures, ThePointerIsIgnoredAndThePlayGoesOn) {
    const std::string home = std::filesystem::current_path().string();
    std::filesystem::create_directories("no-data");
    std::filesystem::current_path("no-data");
    {
        PlayScreen screen;
        Level level;
        level.AddPieces("vertical", 1);
        level.AddPieces("horizontal", 1);
        testsupport::MouseMotion(200, 100, 10500);
        testsupport::MouseUp(200, 100, 10600);
        testsupport::KeyDown(SDLK_BACKSPACE, 11000);
        LogCapture quiet;
        EXPECT_EQ(screen.Play(&level), 1);
    }
    std::filesystem::current_path(home);
}

// ---- Leaving ----

struct LeaveCase {
    const char* name;
    void (*ask)(Uint32 at);
};

class Leaving : public PlayTest, public testing::WithParamInterface<LeaveCase> {};

TEST_P(Leaving, AfterYesGivesTheLevelsPointsBack) {
    ScriptedLevel scripted(500);
    testsupport::KeyPress(SDLK_RETURN, 10500);
    testsupport::KeyPress(SDLK_RETURN, 10600);  // a replacement costs 50
    GetParam().ask(20000);
    testsupport::KeyDown(SDLK_y, 20000);
    EXPECT_EQ(Play(scripted), 0);
    EXPECT_EQ(score.GetScore(), scoreBefore);
    EXPECT_EQ(scripted.level.GetCompletions(), 0);
    EXPECT_EQ(Count(testsupport::SoundsPlayed(), "sounds/exit.wav"), 1);
    EXPECT_EQ(Count(testsupport::SoundsPlayed(), "sounds/possiblelazer.wav"), 1);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Leaving,
    testing::Values(LeaveCase{"KeyQ", [](Uint32 at) { testsupport::KeyDown(SDLK_q, at); }},
                    LeaveCase{"Button6", [](Uint32 at) { testsupport::SetButton(6, true, at); }},
                    LeaveCase{"QuitRequest", [](Uint32 at) { testsupport::QuitRequest(at); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayTest, AnsweringNoRedrawsTheScreenAndPlayGoesOnWhileTimeKeptRunning) {
    ScriptedLevel scripted(500);
    scripted.Start(3, 3, Right);
    testsupport::KeyDown(SDLK_q, 20000);
    testsupport::KeyDown(SDLK_n, 30000);
    // The timer kept counting during the question: the coolant is out by 36000 (it would not be before 45000
    // had the question stopped the clock for its 10 seconds).
    testsupport::KeyDown(SDLK_BACKSPACE, 36000);
    EXPECT_EQ(Play(scripted), 1);
    EXPECT_EQ(screen.GetBalls().size(), 1u);
    EXPECT_THAT(testsupport::SoundsPlayed(), Not(Contains("sounds/exit.wav")));

    // The question box (220 x 100, centred) was drawn, and a full redraw followed it.
    const std::vector<testsupport::Push>& pushes = testsupport::Pushes();
    int lastDialog = -1;
    int lastFlip = -1;
    for (int i = 0; i < static_cast<int>(pushes.size()); ++i) {
        if (!pushes[i].flip && pushes[i].x == 50 && pushes[i].y == 70 && pushes[i].w == 220) lastDialog = i;
        if (pushes[i].flip) lastFlip = i;
    }
    EXPECT_GE(lastDialog, 0);
    EXPECT_GT(lastFlip, lastDialog);
}

TEST_F(PlayTest, AfterTheIKeyALeakNoLongerEndsTheLevel) {
    ScriptedLevel scripted(100);  // would be won at 36520 without "i"
    scripted.Start(3, 3, Right);
    testsupport::KeyDown(SDLK_i, 20000);
    testsupport::KeyDown(SDLK_q, 40000);
    testsupport::KeyDown(SDLK_y, 40000);
    EXPECT_EQ(Play(scripted), 0);
    EXPECT_GE(testsupport::Ticks(), 40000u);
    EXPECT_EQ(scripted.level.GetCompletions(), 0);
}

// ---- Input ----

class LayingKey : public PlayTest, public testing::WithParamInterface<SDLKey> {};

TEST_P(LayingKey, LaysTheCurrentPieceOnTheCursorsCell) {
    ScriptedLevel scripted(500);
    testsupport::KeyDown(GetParam(), 10500);
    testsupport::KeyDown(SDLK_BACKSPACE, 11000);
    Play(scripted);
    EXPECT_EQ(screen.GetBoard().At(0, 0)->GetValue(), 100);
    EXPECT_EQ(screen.GetBoard().At(0, 0)->GetKindName(), "vertical");
}

INSTANTIATE_TEST_SUITE_P(ReturnAndSpace, LayingKey, testing::Values(SDLK_RETURN, SDLK_SPACE));

TEST_F(PlayTest, ButtonTwoLaysOncePerPress) {
    ScriptedLevel scripted(500);
    testsupport::SetButton(2, true, 10500);
    testsupport::SetButton(2, false, 11000);  // held for 50 frames: one piece
    testsupport::SetButton(2, true, 11500);   // pressed again: the piece is replaced
    testsupport::SetButton(2, false, 11600);
    testsupport::KeyDown(SDLK_BACKSPACE, 12000);
    Play(scripted);
    EXPECT_EQ(Count(testsupport::SoundsPlayed(), "sounds/possiblelazer.wav"), 1);
    EXPECT_EQ(score.GetScore(), scoreBefore - 50);
}

TEST_F(PlayTest, AButtonTwoHeldOverFromTheMapLaysNothing) {
    ScriptedLevel scripted(500);
    testsupport::SetButton(2, true);
    testsupport::SetButton(2, false, 10500);
    testsupport::KeyDown(SDLK_BACKSPACE, 12000);
    Play(scripted);
    EXPECT_EQ(screen.GetBoard().At(0, 0)->GetValue(), 0);
}

struct PointerCase {
    const char* name;
    void (*point)();
    int column, row;
    bool laid;
};

class Pointer : public PlayTest, public testing::WithParamInterface<PointerCase> {};

TEST_P(Pointer, MovesTheCursorAndAReleaseOnACellLaysThePiece) {
    const PointerCase& c = GetParam();
    ScriptedLevel scripted(500);
    c.point();
    testsupport::KeyDown(SDLK_BACKSPACE, 11000);
    Play(scripted);
    EXPECT_EQ(screen.GetCursorX(), c.column);
    EXPECT_EQ(screen.GetCursorY(), c.row);
    EXPECT_EQ(screen.GetBoard().At(c.column, c.row)->GetValue() != 0, c.laid);
}

INSTANTIATE_TEST_SUITE_P(
    Events, Pointer,
    testing::Values(
        // (60 - 80) / 24 truncates to 0
        PointerCase{"ReleaseLeftOfTheBoardCountsAsColumn0", [] { testsupport::MouseUp(60, 30, 10500); }, 0, 1,
                    true},
        PointerCase{"MotionOnlyMoves", [] { testsupport::MouseMotion(200, 100, 10500); }, 5, 4, false},
        PointerCase{"APressOnlyMoves", [] { testsupport::MouseDown(200, 100, 10500); }, 5, 4, false},
        PointerCase{"ReleaseOnTheLastCell", [] { testsupport::MouseUp(300, 230, 10500); }, 9, 9, true},
        PointerCase{"ReleaseRightOfTheBoard", [] { testsupport::MouseUp(330, 100, 10500); }, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct HoldCase {
    const char* name;
    int axis;
    Sint16 value;
    Uint32 releasedAfter;
    int column, row;
};

class HeldDirection : public PlayTest, public testing::WithParamInterface<HoldCase> {};

// Pressed at 10300, when a frame reads its input: the cursor steps at 10300, 10450, 10600, ...
TEST_P(HeldDirection, StepsAtOnceThenEvery150MsAndStopsAtTheEdge) {
    const HoldCase& c = GetParam();
    ScriptedLevel scripted(500);
    testsupport::SetAxis(c.axis, c.value, 10300);
    testsupport::SetAxis(c.axis, 0, 10300 + c.releasedAfter);
    testsupport::KeyDown(SDLK_BACKSPACE, 14000);
    Play(scripted);
    EXPECT_EQ(screen.GetCursorX(), c.column);
    EXPECT_EQ(screen.GetCursorY(), c.row);
}

INSTANTIATE_TEST_SUITE_P(Axes, HeldDirection,
                         testing::Values(HoldCase{"AFreshPressStepsInTheSameFrame", 0, 20000, 5, 1, 0},
                                         HoldCase{"155Ms", 0, 20000, 155, 2, 0},
                                         HoldCase{"320Ms", 0, 20000, 320, 3, 0},
                                         HoldCase{"StopsAtColumn9", 0, 20000, 3000, 9, 0},
                                         HoldCase{"Down", 1, 20000, 320, 0, 3},
                                         HoldCase{"JustPastTheThreshold", 0, 9001, 5, 1, 0},
                                         HoldCase{"TheThresholdIsNoPress", 0, 9000, 320, 0, 0},
                                         HoldCase{"NothingLeftOfColumn0", 0, -20000, 320, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayTest, AnAxisFallingBackShortOfZeroKeepsItsDirectionHeld) {
    ScriptedLevel scripted(500);
    testsupport::SetAxis(0, 20000, 10300);
    testsupport::SetAxis(0, 500, 10310);
    testsupport::SetAxis(0, 0, 10620);
    testsupport::KeyDown(SDLK_BACKSPACE, 11000);
    Play(scripted);
    EXPECT_EQ(screen.GetCursorX(), 3);
}

// Without a joystick every axis reads 0; that must not release a held arrow key.
TEST_F(PlayTest, AHeldArrowKeyStepsAtOnceThenEvery150MsAndStopsAtTheEdge) {
    const struct {
        Uint32 heldFor;
        int column;
    } cases[] = {{5, 1}, {155, 2}, {320, 3}, {3000, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heldFor);
        ScriptedLevel scripted(500);
        const Uint32 start = testsupport::Ticks() + 300;
        testsupport::KeyDown(SDLK_RIGHT, start);
        testsupport::KeyUp(SDLK_RIGHT, start + c.heldFor);
        testsupport::KeyDown(SDLK_BACKSPACE, start + 3500);
        Play(scripted);
        EXPECT_EQ(screen.GetCursorX(), c.column);
    }
}

// One press of Right, then one of Down.
void PressRightThenDown() {
    testsupport::KeyDown(SDLK_RIGHT, 10300);
    testsupport::KeyUp(SDLK_RIGHT, 10400);
    testsupport::KeyDown(SDLK_DOWN, 10500);
    testsupport::KeyUp(SDLK_DOWN, 10600);
    testsupport::KeyDown(SDLK_BACKSPACE, 11000);
}

// The pad's hat moves the cursor like the stick: seen at 10510 and stepped at once, again at 10660; down from
// 10810 steps once.
void TipTheHatRightThenDown() {
    testsupport::SetHat(SDL_HAT_RIGHT, 10505);
    testsupport::SetHat(SDL_HAT_CENTERED, 10700);
    testsupport::SetHat(SDL_HAT_DOWN, 10805);
    testsupport::SetHat(SDL_HAT_CENTERED, 10900);
    testsupport::KeyDown(SDLK_BACKSPACE, 12000);
}

struct CursorStepCase {
    const char* name;
    void (*steer)();  // scripts the input, and Backspace to end the level afterwards
    int column, row;
};

class CursorSteps : public PlayTest, public testing::WithParamInterface<CursorStepCase> {};

TEST_P(CursorSteps, WhereTheInputLeadsIt) {
    const CursorStepCase& c = GetParam();
    ScriptedLevel scripted(500);
    c.steer();
    Play(scripted);
    EXPECT_EQ(screen.GetCursorX(), c.column);
    EXPECT_EQ(screen.GetCursorY(), c.row);
}

INSTANTIATE_TEST_SUITE_P(Inputs, CursorSteps,
                         testing::Values(CursorStepCase{"ArrowKeyPresses", PressRightThenDown, 1, 1},
                                         CursorStepCase{"PadHat", TipTheHatRightThenDown, 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FastForwardCase {
    const char* name;
    void (*press)();
    bool on;
    Uint32 returnedAt;
};

class FastForward : public PlayTest, public testing::WithParamInterface<FastForwardCase> {};

// With fast-forward on, the start tile's passage ends in the next frame and the front leaks at once.
TEST_P(FastForward, WorksOnlyOnceTheCoolantRunsAndThenStaysOn) {
    const FastForwardCase& c = GetParam();
    ScriptedLevel scripted(100);
    scripted.Start(3, 3, Right);
    c.press();
    EXPECT_EQ(Play(scripted), 1);
    EXPECT_EQ(ResourceManager::Instance().IsFastForward(), c.on);
    EXPECT_EQ(testsupport::Ticks(), c.returnedAt);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, FastForward,
    testing::Values(FastForwardCase{"TabBeforeTheCoolant", [] { testsupport::KeyDown(SDLK_TAB, 20000); },
                                    false, kLeakReturn},
                    FastForwardCase{"Button0BeforeTheCoolant",
                                    [] {
                                        testsupport::SetButton(0, true, 20000);
                                        testsupport::SetButton(0, false, 20100);
                                    },
                                    false, kLeakReturn},
                    FastForwardCase{"TabInTheCoolantsFirstFrame",
                                    [] { testsupport::KeyDown(SDLK_TAB, kCoolantFrame + 10); }, true,
                                    kCoolantFrame + 20},
                    FastForwardCase{"Button5HeldFromBeforeTheCoolant",
                                    [] {
                                        testsupport::SetButton(5, true, 20000);
                                        testsupport::SetButton(5, false, 40000);
                                    },
                                    true, kCoolantFrame + 20},
                    FastForwardCase{"Button4OnceTheCoolantRuns",
                                    [] {
                                        testsupport::SetButton(4, true, kCoolantFrame + 10);
                                        testsupport::SetButton(4, false, kCoolantFrame + 20);
                                    },
                                    true, kCoolantFrame + 20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayTest, TheNextLevelStartsWithFastForwardOff) {
    ScriptedLevel first(100);
    first.Start(3, 3, Right);
    testsupport::KeyDown(SDLK_TAB, kCoolantFrame + 10);
    Play(first);
    ASSERT_TRUE(ResourceManager::Instance().IsFastForward());

    ScriptedLevel second(500);
    testsupport::KeyDown(SDLK_BACKSPACE, testsupport::Ticks() + 1000);
    Play(second);
    EXPECT_FALSE(ResourceManager::Instance().IsFastForward());
}

// ---- The pause ----

// Paused 10 s into laying, at 20000, for a minute: everything happens 60 s later than it would have.
TEST_F(PlayTest, AMinutesPauseTenSecondsIntoLayingLeavesFifteenSecondsOfIt) {
    ScriptedLevel scripted(100);
    scripted.Start(3, 3, Right);
    testsupport::KeyDown(SDLK_p, 20000);
    testsupport::KeyDown(SDLK_BACKSPACE, 50000);  // dropped while paused
    testsupport::KeyDown(SDLK_p, 80000);
    bool coolantOutTooEarly = true;
    testsupport::RunAt(kCoolantFrame + 60000 - 10, [&] { coolantOutTooEarly = !screen.GetBalls().empty(); });
    EXPECT_EQ(Play(scripted), 1);
    EXPECT_FALSE(coolantOutTooEarly);
    EXPECT_EQ(testsupport::Ticks(), kLeakReturn + 60000);
    EXPECT_EQ(scripted.level.GetCompletions(), 1);
}

// The box stands centred on the board, over cells (3, 4) to (6, 5), which are empty on this level.
TEST_F(PlayTest, ThePauseShowsPausedOverTheStripAndLeavesTheBoardInSight) {
    ScriptedLevel scripted(500);
    scripted.Start(5, 5, Right);
    testsupport::KeyDown(SDLK_p, 20000);
    testsupport::KeyDown(SDLK_p, 21000);
    testsupport::KeyDown(SDLK_BACKSPACE, 22000);
    TTF_Font* lcd = ResourceManager::Instance().GetFont("LCD");
    ASSERT_NE(lcd, nullptr);
    SDL_Surface* emptyTile = ResourceManager::Instance().GetImage("images/pipes/empty.png");
    auto emptyCellsShown = [emptyTile] {
        int shown = 0;
        for (int column = 3; column <= 6; ++column) {
            for (int row = 3; row <= 4; ++row)
                shown += testsupport::MismatchesOnDisplay(emptyTile, 80 + column * 24, row * 24) == 0;
        }
        return shown;
    };
    constexpr SDL_Rect kStrip{0, 0, 80, 240};
    constexpr SDL_Color kGreen{0, 255, 0, 0};
    bool pausedWhilePaused = false;
    bool pausedAfter = true;
    int emptyCellsWhilePaused = -1;
    int emptyCellsAfter = -1;
    std::vector<Uint32> startTileWhilePaused;
    std::vector<Uint32> startTileAfter;
    auto startTile = [] {
        std::vector<Uint32> pixels;
        for (int y = 5 * 24; y < 6 * 24; ++y) {
            for (int x = 80 + 5 * 24; x < 80 + 6 * 24; ++x) {
                const SDL_Color c = testsupport::ScreenRgb(x, y);
                pixels.push_back(static_cast<Uint32>(c.r << 16 | c.g << 8 | c.b));
            }
        }
        return pixels;
    };
    testsupport::RunAt(20500, [&] {
        pausedWhilePaused = testsupport::FindText(lcd, "PAUSED", kGreen, kStrip);
        emptyCellsWhilePaused = emptyCellsShown();
        startTileWhilePaused = startTile();
    });
    testsupport::RunAt(21005, [&] {
        pausedAfter = testsupport::FindText(lcd, "PAUSED", kGreen, kStrip);
        emptyCellsAfter = emptyCellsShown();
        startTileAfter = startTile();
    });
    Play(scripted);
    EXPECT_TRUE(pausedWhilePaused);
    EXPECT_EQ(emptyCellsWhilePaused, 8) << "the board's middle stays in sight";
    EXPECT_EQ(startTileWhilePaused, startTileAfter) << "the start tile at (5, 5) with it";
    EXPECT_FALSE(pausedAfter);
    EXPECT_EQ(emptyCellsAfter, 8);
}

// A horizontal blue pipe right of the start tile: the front enters it at 36510 and takes 3000 ms through it.
TEST_F(PlayTest, AFrontPausedHalfwayThroughAPipeGoesOnFromTheSamePlace) {
    ScriptedLevel scripted(200);
    scripted.Start(3, 3, Right);
    testsupport::MouseUp(CellX(0), CellY(0), 10500);  // the first piece, vertical, out of the way
    testsupport::MouseUp(CellX(4), CellY(3), 10600);  // the second, horizontal
    testsupport::KeyDown(SDLK_p, 38000);
    testsupport::KeyDown(SDLK_p, 98000);
    auto progress = [this] {
        const FlowSegment* flow = screen.GetBoard().At(4, 3)->GetFlow(Left);
        return flow ? flow->GetProgress() : -1;
    };
    int progressAtThePause = -1;
    int progressAfterThePause = -1;
    testsupport::RunAt(38005, [&] { progressAtThePause = progress(); });
    testsupport::RunAt(98005, [&] { progressAfterThePause = progress(); });
    EXPECT_EQ(Play(scripted), 1);
    EXPECT_GT(progressAtThePause, 1000);
    EXPECT_LT(progressAtThePause, 2000);
    EXPECT_EQ(progressAfterThePause, progressAtThePause + 10) << "one frame on";
    EXPECT_EQ(scripted.level.GetCompletions(), 1) << "cooled to 0 through the pipe";
    // The pipe's 3000 ms, the unused vertical's 3-second show and the pause.
    EXPECT_EQ(testsupport::Ticks(), kLeakReturn + 3000 + 3000 + 60000);
}

// The mixer reports the end of a track on its own thread; the next one is started between frames.
TEST_F(PlayTest, WhilePausedTheLoopWaitsFrameByFrameAndTheNextTrackStarts) {
    ResourceManager::Instance().PlayMusic("music");
    const std::size_t tracksBefore = testsupport::MusicLoaded().size();
    std::size_t tracksWhilePaused = 0;
    ScriptedLevel scripted(500);
    testsupport::KeyDown(SDLK_p, 20000);
    testsupport::RunAt(30000, [] { testsupport::FinishMusicTrack(); });
    testsupport::RunAt(30010, [&] { tracksWhilePaused = testsupport::MusicLoaded().size(); });
    testsupport::KeyDown(SDLK_p, 40000);
    testsupport::KeyDown(SDLK_BACKSPACE, 41000);
    Play(scripted);
    EXPECT_EQ(tracksWhilePaused, tracksBefore + 1);
}

// A closed window (or SIGTERM) while paused ends the game as on every screen that does not ask: the level is
// left with its points given back, and the quit stays noted for the application to end the run.
TEST_F(PlayTest, AQuitRequestWhilePausedLeavesTheLevelAndIsKeptForTheGame) {
    ScriptedLevel scripted(500);
    testsupport::KeyDown(SDLK_p, 20000);
    testsupport::QuitRequest(30000);
    EXPECT_EQ(Play(scripted), 0);
    EXPECT_GE(testsupport::Ticks(), 30000u);
    EXPECT_LT(testsupport::Ticks(), 30100u);
    EXPECT_EQ(score.GetScore(), scoreBefore);
    EXPECT_TRUE(IsQuitNoted());
}

class TimerExpiry : public PlayTest, public testing::WithParamInterface<bool> {};

// Backspace is read at the end of a frame: at 35010 in the last frame before the expiry, at 35020 in the
// expiry frame.
TEST_P(TimerExpiry, TheFrameInWhichTheTimerExpiresLetsTheCoolantOutBeforeItsUpdate) {
    const bool inTheExpiryFrame = GetParam();
    ScriptedLevel scripted(500);
    scripted.Start(3, 3, Right);
    testsupport::KeyDown(SDLK_BACKSPACE, inTheExpiryFrame ? kCoolantFrame + 10 : kCoolantFrame);
    Play(scripted);
    EXPECT_EQ(screen.GetBalls().size(), inTheExpiryFrame ? 1u : 0u);
    EXPECT_EQ(Count(testsupport::SoundsPlayed(), "sounds/alarm.wav"), inTheExpiryFrame ? 1 : 0);

    // The meter (48 x 48 at (32, 30)) drew the new front's needle within the same frame's update.
    int meterPushesAfterTheLastFlip = 0;
    for (const testsupport::Push& push : testsupport::Pushes()) {
        if (push.flip) meterPushesAfterTheLastFlip = 0;
        meterPushesAfterTheLastFlip += !push.flip && push.x == 32 && push.y == 30 && push.w == 48;
    }
    EXPECT_EQ(meterPushesAfterTheLastFlip > 0, inTheExpiryFrame);
}

INSTANTIATE_TEST_SUITE_P(Frames, TimerExpiry, testing::Bool());

// ---- Set-up ----

TEST_F(PlayTest, ALevelsHelpPagesAreShownOnceBeforeTheTimerStarts) {
    ScriptedLevel scripted(500);
    scripted.Start(3, 3, Right);
    scripted.level.AddHelpImage("images/help/level1-1.png");
    testsupport::KeyPress(SDLK_a, 10500);  // confirms the page
    // Without the page's wait the coolant would be out by 35300.
    testsupport::KeyDown(SDLK_BACKSPACE, 35300);
    Play(scripted);
    EXPECT_FALSE(scripted.level.IsHelpPending());
    EXPECT_TRUE(screen.GetBalls().empty());

    testsupport::KeyDown(SDLK_BACKSPACE, testsupport::Ticks() + 1000);
    scripted.Script();
    screen.Play(&scripted.level);  // a second play shows nothing, so it needs no confirmation
    EXPECT_FALSE(scripted.level.IsHelpPending());
}

TEST_F(PlayTest, TheQueueCursorFramesThePieceJustBelowTheQueue) {
    ScriptedLevel scripted(500);
    testsupport::KeyDown(SDLK_BACKSPACE, 11000);
    Play(scripted);
    const Animation& queueCursor = *screen.GetQueueCursor();
    EXPECT_EQ(queueCursor.GetX(), 32 + 48 / 2 - 12);
    EXPECT_EQ(queueCursor.GetY(), 80 + 128) << "its top edge on the queue's bottom edge";
    EXPECT_TRUE(queueCursor.IsRunning());
    EXPECT_TRUE(screen.GetCursor()->IsRunning());
}

// ---- Desktop input and ways out ----

TEST_F(PlayTest, AClickOnNoInTheQuestionBoxLaysNothingOnTheCellUnderIt) {
    ScriptedLevel scripted(500);
    int x = 0;
    int y = 0;
    {
        const YesNoDialog box;
        const OscillatingSprite& no = box.GetNoButton();
        x = no.GetX() + no.GetWidth() / 2;
        y = no.GetY() + no.GetHeight() / 2;
    }
    const int column = (x - 80) / 24;
    const int row = y / 24;
    ASSERT_GE(column, 0) << "the no button stands over the board";
    testsupport::KeyDown(SDLK_q, 20000);
    testsupport::MouseDown(x, y, 20100);
    testsupport::MouseUp(x, y, 20180);
    testsupport::KeyDown(SDLK_BACKSPACE, 21000);
    EXPECT_EQ(Play(scripted), 1);
    EXPECT_EQ(screen.GetBoard().At(column, row)->GetValue(), 0);
    EXPECT_EQ(screen.GetCursorX(), 0) << "nor moved the cursor";
}

TEST_F(PlayTest, TheWheelLaysNothing) {
    ScriptedLevel scripted(500);
    for (Uint8 wheel : {SDL_BUTTON_WHEELUP, SDL_BUTTON_WHEELDOWN}) {
        testsupport::MouseDown(CellX(5), CellY(4), 10500, wheel);
        testsupport::MouseUp(CellX(5), CellY(4), 10500, wheel);
    }
    testsupport::KeyDown(SDLK_BACKSPACE, 11000);
    Play(scripted);
    EXPECT_EQ(screen.GetBoard().At(5, 4)->GetValue(), 0);
    EXPECT_EQ(screen.GetBoard().At(0, 0)->GetValue(), 0);
}

struct SwallowCase {
    const char* name;
    SDLKey open;
    SDLKey close;
};

class ArrowLetGoMeanwhile : public PlayTest, public testing::WithParamInterface<SwallowCase> {};

// The pause and the question box take every event, the arrow's release too; the cursor must not go on
// stepping afterwards as if the arrow were still held.
TEST_P(ArrowLetGoMeanwhile, StopsTheCursor) {
    ScriptedLevel scripted(500);
    testsupport::KeyDown(SDLK_RIGHT, 10505);  // steps at 10510
    testsupport::KeyDown(GetParam().open, 10600);
    testsupport::KeyUp(SDLK_RIGHT, 10700);
    testsupport::KeyDown(GetParam().close, 10800);
    testsupport::KeyDown(SDLK_BACKSPACE, 12000);
    Play(scripted);
    EXPECT_EQ(screen.GetCursorX(), 1);
}

INSTANTIATE_TEST_SUITE_P(Swallowers, ArrowLetGoMeanwhile,
                         testing::Values(SwallowCase{"Pause", SDLK_p, SDLK_p},
                                         SwallowCase{"QuestionBox", SDLK_q, SDLK_n}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayTest, StuckPadButtonsNeitherFreezeTheLevelNorAct) {
    if (!Controls::Instance().HasJoystick())
        GTEST_SKIP() << "the game's Controls was made without a joystick";
    // Held before the level and never let go, as a pad unplugged with them down reads.
    ScriptedLevel scripted(500);
    testsupport::SetButton(2, true);
    testsupport::SetButton(6, true);
    testsupport::KeyDown(SDLK_BACKSPACE, 12000);
    EXPECT_EQ(Play(scripted), 1);
    EXPECT_LT(testsupport::Ticks(), 12020u) << "no freeze";
    EXPECT_EQ(screen.GetBoard().At(0, 0)->GetValue(), 0) << "button 2 laid nothing";
    EXPECT_THAT(testsupport::SoundsPlayed(), Not(Contains("sounds/exit.wav")));
}

TEST_F(PlayTest, AQuitRequestWhilePausedLeavesTheLevelAndIsKeptToEndTheGame) {
    ScriptedLevel scripted(500);
    testsupport::KeyDown(SDLK_RETURN, 10500);
    testsupport::KeyDown(SDLK_p, 20000);
    testsupport::QuitRequest(21000);
    EXPECT_EQ(Play(scripted), 0);
    EXPECT_LE(testsupport::Ticks(), 21020u);
    EXPECT_TRUE(IsQuitNoted());
    EXPECT_EQ(score.GetScore(), scoreBefore) << "left, as after \"Leave game?\"";
}

TEST_F(PlayTest, AQuitRequestOnTheLevelsHelpLeavesTheLevelWithItsHelpStillDue) {
    ScriptedLevel scripted(500);
    scripted.level.AddHelpImage("images/help/level1-1.png");
    testsupport::QuitRequest(10300);
    EXPECT_EQ(Play(scripted), 0);
    EXPECT_LE(testsupport::Ticks(), 10500u);
    EXPECT_TRUE(IsQuitNoted());
    EXPECT_TRUE(scripted.level.IsHelpPending());
}

}  // namespace
