#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "core/QuitRequest.h"
#include "levels/CampaignTable.h"
#include "levels/Level.h"
#include "levels/LevelMap.h"
#include "media/ResourceManager.h"
#include "support/Fixtures.h"
#include "support/TestSupport.h"

using testing::IsEmpty;

namespace {

constexpr int kCell = 24;
constexpr Uint32 kStart = 10000;  // the test clock at the start of every test

// The grid starts 80 pixels in from the left; column 9 begins at 80 + 24 * 9 = 296 and ends at the
// right edge of the 320 pixel wide screen.
int CellX(int column) { return 80 + kCell * column; }
int CellY(int row) { return kCell * row; }

// The map's pictures in a folder of the test's own: a black background, a 24 x 24 cursor and a white icon for
// every level, so that a level's opacity can be read off the screen.
class MapPictures {
public:
    // The first picture is written by its full path, the others relative to the folder, so the
    // chdir has to stand between them. Campaign rows without an icon get no picture.
    MapPictures() {
        const std::string folder = testsupport::ScratchDir() + "/map";
        testsupport::WritePicture(folder + "/images/backgrounds/chooser.png", 320, 240, 0, 0, 0);
        EXPECT_EQ(chdir(folder.c_str()), 0);
        testsupport::WritePicture("images/backgrounds/transparent.png", 60, 14, 0, 255, 255);
        testsupport::WritePicture("images/pipes/cursor.png", kCell, kCell, 0, 255, 255);
        for (const CampaignRow& row : CampaignTable()) {
            if (row.icon)
                testsupport::WritePicture(std::string("images/pipes/") + row.icon, kCell, kCell, 255, 255,
                                          255);
        }
    }
    // Leaves the folder again, so that the working directory does not carry over into the next
    // test.
    ~MapPictures() { EXPECT_EQ(chdir(testsupport::ScratchDir().c_str()), 0); }
};

// The campaign on its map, with the first `won` levels of the chain won once.
class Chooser : public testing::Test {
protected:
    // The body runs after all members are constructed, so the working directory already holds the
    // pictures when the campaign is built.
    Chooser() { map.BuildCampaign(); }

    // The levels in the order of the chain.
    std::vector<Level*> Chain() const {
        // Chain order is not grid order: level 4 lies at column 2, row 1, while column 3 of the
        // top row holds level 53. The pointers belong to the map and are good only as long as it
        // lives.
        std::vector<Level*> levels;
        for (const CampaignRow& row : CampaignTable()) levels.push_back(map.GetLevel(row.x, row.y));
        return levels;
    }
    // Adds one win to each of the first levels, which opens the level after them: with a count of
    // 3, levels 1 to 4 are open. The count must not exceed the length of the chain, as the index
    // is not checked.
    void WinFirst(int count) {
        const std::vector<Level*> levels = Chain();
        for (int i = 0; i < count; ++i) levels[i]->AddWin();
    }
    // The inverse of CellX: a cursor at x 128 gives (128 - 80) / 24 = 2.
    int CursorColumn() const { return (map.GetCursorX() - 80) / kCell; }
    int CursorRow() const { return map.GetCursorY() / kCell; }

    // The order of these members matters. The log capture comes first so that it covers the
    // construction and destruction of the map, and the pictures come before the map that loads
    // them.
    LogCapture log;  // the fonts are missing here
    MapPictures pictures;
    LevelMap map;
};

TEST_F(Chooser, WithNothingWonTheCursorStartsOnLevelOneTheOnlyVisibleLevel) {
    testsupport::KeyDown(SDLK_ESCAPE, kStart + 20);
    EXPECT_EQ(map.ChooseLevel(), nullptr);
    EXPECT_EQ(map.GetCursorX(), CellX(0));
    EXPECT_EQ(map.GetCursorY(), CellY(0));
    EXPECT_EQ(map.GetStatusText(), "normal");
    // Level 1 is half transparent over the black background, level 2 (locked) is not drawn at all. The cursor
    // picture is all transparent.
    const SDL_Color icon = testsupport::SurfaceRgb(map.GetLevel(0, 0)->GetSurface(), 12, 12);
    // Guards the comparison below: with a dark icon, half its colour would be hard to tell from
    // the black background.
    ASSERT_GT(icon.r + icon.g + icon.b, 200);
    const SDL_Color shown = testsupport::ScreenRgb(CellX(0) + 12, CellY(0) + 12);
    EXPECT_TRUE(testsupport::SameRgb(shown, icon.r / 2, icon.g / 2, icon.b / 2));
    const SDL_Color black = testsupport::ScreenRgb(CellX(1) + 12, CellY(0) + 12);
    EXPECT_EQ(black.r + black.g + black.b, 0);
    const SDL_Color lastCell = testsupport::ScreenRgb(CellX(9) + 12, CellY(9) + 12);
    EXPECT_EQ(lastCell.r + lastCell.g + lastCell.b, 0);
}

TEST_F(Chooser, TheCursorStartsOnTheLevelAfterTheLastWon) {
    struct Case {
        int won;
        int column, row;
    };
    const Case cases[] = {
        {1, 1, 0},    // level 2
        {5, 2, 3},    // level 6
        {25, 1, 4},   // level 26, after a skip over earlier levels
        {99, 9, 9},   // level 100
        {100, 0, 0},  // every level won: the cursor waits in the first cell
    };
    // Wins stay on the level objects, so each case needs a map of its own; on a shared one the
    // counts would add up from case to case.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.won << " levels won");
        LevelMap fresh;
        fresh.BuildCampaign();
        // Chain() reads the fixture's map, so the same walk is repeated here for the fresh one.
        const std::vector<Level*> levels = [&] {
            std::vector<Level*> chain;
            for (const CampaignRow& row : CampaignTable()) chain.push_back(fresh.GetLevel(row.x, row.y));
            return chain;
        }();
        for (int i = 0; i < c.won; ++i) levels[i]->AddWin();
        // The clock has moved on during the earlier cases, so the Escape is set from the current
        // ticks and not from kStart.
        testsupport::KeyDown(SDLK_ESCAPE, testsupport::Ticks() + 20);
        EXPECT_EQ(fresh.ChooseLevel(), nullptr);
        EXPECT_EQ(fresh.GetCursorX(), CellX(c.column));
        EXPECT_EQ(fresh.GetCursorY(), CellY(c.row));
    }
}

TEST_F(Chooser, TheStatusShowsTheScoreFactorOfTheLevelUnderTheCursor) {
    struct Case {
        int wins;
        const char* text;
    };
    // Each win takes a tenth off the factor: 5 wins leave 0.5x, and 10 leave 0x. Without a win the
    // text is a word instead of a number.
    const Case cases[] = {{0, "normal"}, {1, "0.9x"}, {5, "0.5x"}, {9, "0.1x"}, {10, "0x"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LevelMap single;  // one level, so the cursor stays on it however often it was won
        auto level = std::make_unique<Level>();
        // The picture is needed for the cell size. Without one the cursor falls into no cell and
        // the status would read "unfinished" whatever the number of wins.
        level->SetImage(ResourceManager::Instance().GetImage("images/pipes/horizontal-blue.png"));
        level->SetCompletions(c.wins);
        single.PlaceLevel(0, 0, std::move(level));
        testsupport::KeyDown(SDLK_ESCAPE, testsupport::Ticks() + 20);
        single.ChooseLevel();
        EXPECT_EQ(single.GetStatusText(), c.text);
    }
}

TEST_F(Chooser, ALockedCellReadsUnfinished) {
    testsupport::KeyDown(SDLK_RIGHT, kStart);
    // Released before the first repeat, which would come 150 ms after the first step, so the
    // cursor moves by exactly one cell.
    testsupport::KeyUp(SDLK_RIGHT, kStart + 50);
    testsupport::KeyDown(SDLK_ESCAPE, kStart + 100);
    EXPECT_EQ(map.ChooseLevel(), nullptr);
    EXPECT_EQ(CursorColumn(), 1);
    EXPECT_EQ(map.GetStatusText(), "unfinished");
}

TEST_F(Chooser, AHeldDirectionStepsAtOnceThenEvery150MsUpToTheEdge) {
    // Frames come every 15 ms; the push is seen in the first frame, 15 ms in, which steps at once.
    struct Case {
        Uint32 leaveAfter;
        int column;
    };
    // Steps fall at 15, 165 and 315 ms. Leaving after 160 ms is seen in the frame at 165 ms, where
    // the map returns before taking the second step, so the column is still 1; after 170 ms that
    // step is done. Twenty seconds would allow far more steps than there are columns, and the
    // cursor stops at 9.
    const Case cases[] = {{20, 1}, {160, 1}, {170, 2}, {320, 3}, {20000, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "leaving after " << c.leaveAfter << " ms");
        // The same map serves every case: each call puts the cursor back on level 1, so the
        // columns count from 0.
        const Uint32 start = testsupport::Ticks();
        testsupport::SetAxis(0, 32767, start);
        testsupport::KeyDown(SDLK_ESCAPE, start + c.leaveAfter);
        map.ChooseLevel();
        EXPECT_EQ(CursorColumn(), c.column);
        EXPECT_EQ(CursorRow(), 0);
        // Centres the stick, so that the next case starts with a new push and not with a direction
        // still held.
        testsupport::SetAxis(0, 0);
    }
}

TEST_F(Chooser, AHeldArrowKeyStepsLikeTheStickUntilItIsReleased) {
    // The stick resting at 0 does not release a direction that a key holds.
    testsupport::KeyDown(SDLK_DOWN, kStart);
    // Seen at 210 ms, after the second step and before the third, due at 315 ms. Escape comes much
    // later, so a direction that failed to release would show as extra rows.
    testsupport::KeyUp(SDLK_DOWN, kStart + 200);
    testsupport::KeyDown(SDLK_ESCAPE, kStart + 2000);
    map.ChooseLevel();
    EXPECT_EQ(CursorRow(), 2) << "steps at 15 and 165 ms";
    EXPECT_EQ(CursorColumn(), 0);
}

// Six taps of 12 ms each, frames 15 ms apart: most are let go before the frame that would see them held.
TEST_F(Chooser, EveryTapShorterThanAFrameStepsOneCell) {
    for (Uint32 tap = 0; tap < 6; ++tap) {
        testsupport::KeyDown(SDLK_RIGHT, kStart + 40 * tap + 1);
        testsupport::KeyUp(SDLK_RIGHT, kStart + 40 * tap + 13);
    }
    testsupport::KeyDown(SDLK_ESCAPE, kStart + 1000);
    map.ChooseLevel();
    EXPECT_EQ(CursorColumn(), 6);
    EXPECT_EQ(CursorRow(), 0);
}

// The push past 9000 steps at 15 ms. The reading of 500 does not end it, so a second step follows
// at 165 ms; the 0 seen at 210 ms does, before a third. The vertical axis at exactly 9000 moves
// nothing, which leaves the row at 0.
TEST_F(Chooser, TheJoystickAxesMoveAndClearOnlyAtZero) {
    testsupport::SetAxis(0, 9001, kStart);  // right
    testsupport::SetAxis(0, 500, kStart + 30);
    testsupport::SetAxis(0, 0, kStart + 200);
    testsupport::SetAxis(1, 9000, kStart + 300);  // not beyond the threshold
    testsupport::KeyDown(SDLK_ESCAPE, kStart + 1000);
    map.ChooseLevel();
    EXPECT_EQ(CursorColumn(), 2) << "500 keeps the direction held until the axis reads 0";
    EXPECT_EQ(CursorRow(), 0);
}

TEST_F(Chooser, SelectOnALockedCellWaitsForTheNextOpenLevel) {
    testsupport::KeyDown(SDLK_RIGHT, kStart);  // onto level 2, locked
    testsupport::KeyUp(SDLK_RIGHT, kStart + 50);
    // Return on the locked cell neither chooses nor is dropped: it stays pending until the cursor
    // reaches an open level. The Left at 500 ms is seen in the frame at 510 ms, which both moves
    // the cursor and chooses level 1.
    testsupport::KeyDown(SDLK_RETURN, kStart + 100);
    testsupport::KeyDown(SDLK_LEFT, kStart + 500);  // back onto level 1
    EXPECT_EQ(map.ChooseLevel(), map.GetLevel(0, 0));
    EXPECT_EQ(testsupport::Ticks(), kStart + 510) << "chosen in the frame the cursor arrived";
}

TEST_F(Chooser, SelectOnAnOpenLevelChoosesIt) {
    WinFirst(3);
    // With three levels won the cursor starts on level 4, so button 2 chooses it without any move.
    testsupport::SetButton(2, true, kStart + 40);
    EXPECT_EQ(map.ChooseLevel(), map.GetLevel(2, 1)) << "level 4";
}

// Two clicks that must be ignored come first: one pressed and released on different open levels,
// one wholly on a locked level. Only the Escape ends that call. The second call then shows that
// the two ends of a click may differ by some pixels, as long as both lie in one cell.
TEST_F(Chooser, PressAndReleaseMustBeOnTheSameOpenLevel) {
    WinFirst(3);                                            // levels 1 to 4 open
    testsupport::MouseDown(CellX(1) + 5, 5, kStart);        // level 2
    testsupport::MouseUp(CellX(2) + 5, 5, kStart + 50);     // level 3
    testsupport::MouseDown(CellX(3) + 5, 5, kStart + 100);  // level 53, locked
    testsupport::MouseUp(CellX(3) + 5, 5, kStart + 150);
    testsupport::KeyDown(SDLK_ESCAPE, kStart + 300);
    EXPECT_EQ(map.ChooseLevel(), nullptr);

    testsupport::MouseDown(CellX(2) + 5, 5);
    testsupport::MouseUp(CellX(2) + 20, 20, testsupport::Ticks() + 50);
    EXPECT_EQ(map.ChooseLevel(), map.GetLevel(2, 0)) << "level 3, though the cursor stands on level 5";
}

TEST_F(Chooser, APointerJustLeftOfTheGridCountsAsColumnZero) {
    struct Case {
        int x;
        bool chosen;
    };
    // These bounds fit an integer division that rounds toward zero: (57 - 80) / 24 is 0, the first
    // column, while (56 - 80) / 24 is -1 and lies outside the grid.
    const Case cases[] = {{80, true}, {57, true}, {56, false}, {10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x);
        testsupport::MouseClick(c.x, 10);
        // Ends the call when the click chooses nothing. When it does choose, the call returns
        // first and this Escape stays queued, hence the loop at the end of the case.
        testsupport::KeyDown(SDLK_ESCAPE, testsupport::Ticks() + 50);
        EXPECT_EQ(map.ChooseLevel(), c.chosen ? map.GetLevel(0, 0) : nullptr);
        while (testsupport::PendingEvents() > 0) map.ChooseLevel();  // drop a leftover Escape
    }
}

TEST_F(Chooser, DChoosesTheTestLevel) {
    testsupport::KeyDown(SDLK_d, kStart + 20);
    Level* level = map.ChooseLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level, map.GetTestLevel());
    EXPECT_EQ(level->GetSurface(), nullptr);
    EXPECT_THAT(level->GetBoardPieces(), IsEmpty());
    EXPECT_THAT(level->GetPieceMix(), testing::ElementsAre("vertical", "horizontal", "corners", "corners",
                                                           "corners", "corners", "cross"));
    EXPECT_TRUE(level->IsUnlocked());
}

TEST_F(Chooser, EveryWayOutReturnsNoLevel) {
    struct Case {
        const char* name;
        void (*leave)(Uint32 at);
    };
    // The button cases run after the quit request, so they also check that a quit noted earlier
    // does not make a later call return before its own input is due.
    const Case cases[] = {
        {"Escape", [](Uint32 at) { testsupport::KeyDown(SDLK_ESCAPE, at); }},
        {"q", [](Uint32 at) { testsupport::KeyDown(SDLK_q, at); }},
        {"F10", [](Uint32 at) { testsupport::KeyDown(SDLK_F10, at); }},
        {"quit request", [](Uint32 at) { testsupport::QuitRequest(at); }},
        {"button 1", [](Uint32 at) { testsupport::SetButton(1, true, at); }},
        {"button 6", [](Uint32 at) { testsupport::SetButton(6, true, at); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Uint32 at = testsupport::Ticks() + 100;
        c.leave(at);
        EXPECT_EQ(map.ChooseLevel(), nullptr);
        EXPECT_GE(testsupport::Ticks(), at);
        EXPECT_LT(testsupport::Ticks(), at + 30) << "left in the frame the input was seen";
        // A button still down would count as held since before the map in a later call, and its
        // press would be ignored.
        testsupport::SetButton(1, false);
        testsupport::SetButton(6, false);
    }
}

TEST_F(Chooser, AQuitRequestLeavesTheMapAndIsKeptToEndTheGame) {
    testsupport::QuitRequest(kStart + 100);
    EXPECT_EQ(map.ChooseLevel(), nullptr);
    // The map returns nullptr for a quit just as for Escape, so this flag is what lets a caller
    // tell the two apart.
    EXPECT_TRUE(IsQuitNoted());
}

TEST_F(Chooser, AButtonHeldSinceBeforeTheMapNeitherLeavesNorChooses) {
    // Held over from the screen before, or stuck on a pad that is gone (SDL 1.2 keeps its last state).
    WinFirst(3);
    for (int button : {1, 2, 6}) {
        SCOPED_TRACE(testing::Message() << "button " << button);
        testsupport::SetButton(button, true);
        // The clock tells the outcomes apart: buttons 1 and 6 also return nullptr, so only a
        // return no earlier than the Escape shows that the held button was ignored.
        const Uint32 at = testsupport::Ticks() + 500;
        testsupport::KeyDown(SDLK_ESCAPE, at);
        EXPECT_EQ(map.ChooseLevel(), nullptr);
        EXPECT_GE(testsupport::Ticks(), at) << "the keyboard still works, and only it left";
        // Released and pressed again on the map, it acts.
        testsupport::SetButton(button, false, testsupport::Ticks() + 50);
        testsupport::SetButton(button, true, testsupport::Ticks() + 100);
        testsupport::KeyDown(SDLK_ESCAPE, testsupport::Ticks() + 1000);
        const Level* chosen = map.ChooseLevel();
        EXPECT_EQ(chosen, button == 2 ? map.GetLevel(2, 1) : nullptr);
        // The Escape still being queued proves that the button ended the call, which the nullptr
        // of buttons 1 and 6 alone would not show.
        EXPECT_EQ(testsupport::PendingEvents(), 1) << "it acted before the Escape";
        testsupport::SetButton(button, false);
        // Moves the clock past the time of the leftover Escape so that the poll below can take it
        // out; otherwise it would end the first call of the next button too early.
        testsupport::SetTicks(testsupport::Ticks() + 1000);
        SDL_Event drop;
        while (SDL_PollEvent(&drop)) {
        }
    }
}

TEST_F(Chooser, TheWheelPicksNoLevel) {
    WinFirst(3);
    // SDL 1.2 reports the wheel as presses and releases of mouse buttons, so these pairs look like
    // full clicks on an open level and differ only in the button number.
    for (Uint8 wheel : {SDL_BUTTON_WHEELUP, SDL_BUTTON_WHEELDOWN}) {
        testsupport::MouseDown(CellX(1) + 5, 5, kStart + 100, wheel);  // level 2, open
        testsupport::MouseUp(CellX(1) + 5, 5, kStart + 100, wheel);
    }
    testsupport::KeyDown(SDLK_ESCAPE, kStart + 300);
    EXPECT_EQ(map.ChooseLevel(), nullptr);
    // Nothing left before the Escape, so the nullptr comes from it and not from the wheel.
    EXPECT_GE(testsupport::Ticks(), kStart + 300);
}

TEST_F(Chooser, ThePadsHatMovesTheCursorLikeTheStick) {
    // Frames every 15 ms: right from 15 ms on steps at 15 and 165; down from 315 steps once.
    testsupport::SetHat(SDL_HAT_RIGHT, kStart);
    testsupport::SetHat(SDL_HAT_CENTERED, kStart + 200);
    testsupport::SetHat(SDL_HAT_DOWN, kStart + 300);
    // Seen at 405 ms, before the 150 ms to a second step down are over, so the row stays at 1.
    testsupport::SetHat(SDL_HAT_CENTERED, kStart + 400);
    testsupport::KeyDown(SDLK_ESCAPE, kStart + 1000);
    EXPECT_EQ(map.ChooseLevel(), nullptr);
    EXPECT_EQ(CursorColumn(), 2);
    EXPECT_EQ(CursorRow(), 1);
}

TEST_F(Chooser, TheWholeScreenIsRedrawnOnlyInFramesWithInput) {
    testsupport::KeyDown(SDLK_ESCAPE, kStart + 100);  // seen in the 7th frame
    map.ChooseLevel();
    EXPECT_EQ(testsupport::FlipCount(), 1) << "the first frame only";

    testsupport::ClearPushes();
    testsupport::SetTicks(kStart);
    testsupport::SetAxis(1, -20000, kStart);  // up, held at the top edge: no step, but a redraw every frame
    testsupport::KeyDown(SDLK_ESCAPE, kStart + 100);
    map.ChooseLevel();
    // The seven frames of 15 ms span six display refreshes of 16 ms: one whole push in each.
    EXPECT_EQ(testsupport::FlipCount(), 6);
}

TEST(LevelMapGrid, CellsOutsideTheGridHoldNothing) {
    LogCapture log;
    LevelMap map;
    map.PlaceLevel(9, 9, std::make_unique<Level>());
    EXPECT_NE(map.GetLevel(9, 9), nullptr);
    // Tries the positions just past each side of the 10 x 10 grid, and last a cell inside it where
    // no level was placed.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {10, 0}, {0, 10}, {0, 0}}) {
        EXPECT_EQ(map.GetLevel(x, y), nullptr) << x << ", " << y;
    }
}

// The map returns before the clock moves at all, and so the queued D does not bring up the test
// level either.
TEST(LevelMapGrid, AnEmptyMapOffersNothingToChoose) {
    LogCapture log;
    LevelMap map;
    testsupport::KeyDown(SDLK_d);
    EXPECT_EQ(map.ChooseLevel(), nullptr);
    EXPECT_EQ(testsupport::Ticks(), kStart) << "at once";
}

TEST(LevelMapGrid, ALevelIsPlacedAtItsCellOfItsOwnSize) {
    LogCapture log;
    LevelMap map;
    SDL_Surface* icon = testsupport::MakeSurface(20, 16, 9, 9, 9);
    auto level = std::make_unique<Level>();
    level->SetImage(icon);
    // The test gives up its own reference before the level is placed, so the placement has to work
    // with what the level itself holds.
    SDL_FreeSurface(icon);
    map.PlaceLevel(3, 2, std::move(level));
    // The icon's own 20 x 16 sets the spacing here, not the 24 of the campaign: x is 80 + 60 = 140
    // and y is 32.
    EXPECT_EQ(map.GetLevel(3, 2)->GetX(), 80 + 3 * 20);
    EXPECT_EQ(map.GetLevel(3, 2)->GetY(), 2 * 16);
}

TEST(LevelMapGrid, WithoutIconsNoPositionFallsIntoACell) {
    // No picture of the first level gives no cell size; the map must neither divide by it nor choose.
    LogCapture log;
    LevelMap map;
    map.PlaceLevel(0, 0, std::make_unique<Level>());
    // With 24 pixel cells this click and the Return after it would both hit the level at 0, 0.
    // Here neither finds a cell, and the Escape ends the call.
    testsupport::MouseClick(85, 5);
    testsupport::KeyDown(SDLK_RETURN);
    testsupport::KeyDown(SDLK_ESCAPE, kStart + 100);
    EXPECT_EQ(map.ChooseLevel(), nullptr);
    EXPECT_EQ(map.GetStatusText(), "unfinished");
}

}  // namespace

// The game's own pictures and face: "unfinished" used to run past the strip's panel onto the grid.
TEST(LevelMapStatus, EveryStatusStaysOnTheStripsPanel) {
    ASSERT_TRUE(ResourceManager::Instance().LoadFont("LCD", "fonts/lcdm2u__.ttf", 14));
    struct Case {
        int rightSteps;
        const char* status;
    };
    const Case cases[] = {{0, "normal"}, {1, "unfinished"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        LevelMap map;
        map.BuildCampaign();
        Uint32 at = testsupport::Ticks() + 20;
        for (int i = 0; i < c.rightSteps; ++i, at += 100) {
            testsupport::KeyDown(SDLK_RIGHT, at);
            testsupport::KeyUp(SDLK_RIGHT, at + 50);
        }
        testsupport::KeyDown(SDLK_ESCAPE, at + 100);
        map.ChooseLevel();
        ASSERT_EQ(map.GetStatusText(), c.status);
        int inkOnStrip = 0;
        int inkOnGrid = 0;
        for (int y = 190; y < 240; ++y) {
            for (int x = 0; x < 320; ++x) {
                if (!testsupport::SameRgb(testsupport::ScreenRgb(x, y), 255, 255, 255)) continue;
                ++(x < 76 ? inkOnStrip : inkOnGrid);
            }
        }
        EXPECT_GT(inkOnStrip, 0) << "the caption and the status are drawn";
        EXPECT_EQ(inkOnGrid, 0) << "nothing white past the panel's inner edge";
    }
}
