// The numbers a player reads on the play screen, read off the display as the real data draws them: the
// level's number, the start temperature on each start tile, each front's temperature beside the meter, and
// the pause box that leaves the board in sight.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/ResourceManager.h"
#include "play/FrontColours.h"
#include "play/PauseOverlay.h"
#include "play/PlayScreen.h"
#include "play/PlayTestSupport.h"
#include "support/PictureCheck.h"
#include "support/TestSupport.h"
#include "tiles/Ball.h"
#include "tiles/Side.h"
#include "tiles/StartTile.h"

namespace {

using playtest::ScriptedLevel;

// Text is looked for in its exact colour, so these have to match what the screen draws. The fourth
// field is unused padding in SDL 1.2.
constexpr SDL_Color kWhite{255, 255, 255, 0};
constexpr SDL_Color kAmber{255, 200, 0, 0};
// The strip ends where the board begins, at x = 80.
constexpr SDL_Rect kStrip{0, 0, 80, 240};
// Left of the temperature meter, which stands at (32, 30).
constexpr SDL_Rect kLeftOfMeter{0, 30, 32, 60};

TTF_Font* Font(const char* name) { return ResourceManager::Instance().GetFont(name); }

// Cell (5, 5) is the 24 x 24 square at (200, 120).
SDL_Rect CellRect(int column, int row) {
    return SDL_Rect{static_cast<Sint16>(80 + column * 24), static_cast<Sint16>(row * 24), 24, 24};
}

// Packs each pixel as 0xRRGGBB, row by row, so two copies of the same area can be compared with
// ==.
std::vector<Uint32> PixelsOf(const SDL_Rect& area) {
    std::vector<Uint32> pixels;
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            const SDL_Color c = testsupport::ScreenRgb(x, y);
            pixels.push_back(static_cast<Uint32>(c.r << 16 | c.g << 8 | c.b));
        }
    }
    return pixels;
}

// Shared edges count as inside: a box ending at x = 80 still fits a strip that is 80 wide.
bool Inside(const SDL_Rect& inner, const SDL_Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

class PlayNumbersTest : public testing::Test {
protected:
    // The number has to be set before the screen sets the level up. The screen is given the
    // level's address, not a copy, so scripted must stay in scope while frames run on it.
    void SetUpLevel(ScriptedLevel& scripted, int number) {
        scripted.level.SetNumber(number);
        scripted.Script();
        screen.SetUpLevel(&scripted.level);
    }

    // Asks for the colour with the display's own pixel format, as a front's shade has to match the
    // pixels read back. Fronts count from 0, in the order of GetBalls.
    SDL_Color FrontInk(int front) const {
        return FrontColours::Colour(ResourceManager::Instance().GetScreen()->format, front);
    }

    PlayScreen screen;
};

TEST_F(PlayNumbersTest, WhileLayingTheStripShowsTheLevelAndEachStartTileItsTemperature) {
    struct Case {
        int number, temperature, column, row, outlet;
    };
    // The cases vary the number from one to three digits, the temperature from three to four, and
    // the outlet, which decides the half of the tile that carries the band.
    const Case cases[] = {
        {3, 800, 5, 5, Right},    // the band at the bottom
        {100, 1999, 4, 2, Down},  // the band at the top, away from the outlet
        {57, 1600, 1, 8, Up},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.number);
        ScriptedLevel scripted(c.temperature);
        scripted.Start(c.column, c.row, c.outlet);
        SetUpLevel(scripted, c.number);
        // StartFlow has not been called, so this frame is one of the laying phase.
        screen.UpdateFrame();
        testsupport::KeepScreenshot("laying-level-" + std::to_string(c.number));

        SDL_Rect where{0, 0, 0, 0};
        EXPECT_TRUE(testsupport::FindText(Font("LCD-small"), "LV" + std::to_string(c.number), kAmber, kStrip,
                                          &where));
        EXPECT_LE(where.x + where.w, 80) << "the number stays in the strip";
        const SDL_Rect tile = CellRect(c.column, c.row);
        EXPECT_TRUE(
            testsupport::FindText(Font("LCD-small"), std::to_string(c.temperature), kWhite, tile, &where));
        // The outlet's half of the tile keeps its picture.
        const bool bandAtTop = where.y < tile.y + 12;
        // At row 2 the tile covers y 48 to 71, so with the outlet Down the digits must start above
        // 60. With Right or Up they must start at the middle or below.
        EXPECT_EQ(bandAtTop, c.outlet == Down);
    }
}

TEST_F(PlayNumbersTest, ALevelOutsideTheCampaignShowsNoNumber) {
    ScriptedLevel scripted(500);
    scripted.Start(3, 3, Right);
    SetUpLevel(scripted, 0);
    EXPECT_FALSE(testsupport::FindText(Font("LCD-small"), "LV0", kAmber, kStrip));
}

TEST_F(PlayNumbersTest, WhileTheCoolantRunsEachFrontsTemperatureStandsBesideTheMeterInItsColour) {
    ScriptedLevel scripted(1500);
    scripted.Start(2, 2, Right).Start(6, 6, Left);
    SetUpLevel(scripted, 15);
    // Lets the coolant out directly instead of running the clock through the laying time.
    screen.StartFlow(&scripted.level);
    // Asserted, not just expected, because the lines below index both fronts.
    ASSERT_EQ(screen.GetBalls().size(), 2u);
    // Both values differ from the starting 1500 and from each other, so a stale or swapped reading
    // cannot pass.
    screen.GetBalls()[0]->SetTemperature(1420);
    screen.GetBalls()[1]->SetTemperature(875);
    screen.UpdateFrame();
    testsupport::KeepScreenshot("flowing-two-fronts");

    SDL_Rect first{0, 0, 0, 0};
    SDL_Rect second{0, 0, 0, 0};
    // A failed search leaves no position worth comparing, hence the assertions before the check on
    // the order of the lines.
    ASSERT_TRUE(testsupport::FindText(Font("LCD"), "1420", FrontInk(0), kLeftOfMeter, &first));
    ASSERT_TRUE(testsupport::FindText(Font("LCD"), "875", FrontInk(1), kLeftOfMeter, &second));
    // Amounts to first.y + first.h <= second.y: the two lines may touch but not overlap.
    EXPECT_LT(first.y + first.h, second.y + 1) << "the first front's line comes first";
    EXPECT_FALSE(testsupport::FindText(Font("LCD"), "1500", FrontInk(0), kLeftOfMeter))
        << "the old reading went";
    EXPECT_FALSE(testsupport::FindText(Font("LCD-small"), "1500", kWhite, CellRect(2, 2)))
        << "the start temperature is for laying only";

    // The same temperature for both: both needles still show, the later one shorter and over the first.
    screen.GetBalls()[1]->SetTemperature(1420);
    screen.UpdateFrame();
    int firstColour = 0;
    int secondColour = 0;
    // Covers just the 48 x 48 meter at (32, 30). The readout to its left uses the same colours and
    // would otherwise be counted as needles.
    for (int y = 30; y < 78; ++y) {
        for (int x = 32; x < 80; ++x) {
            const SDL_Color c = testsupport::ScreenRgb(x, y);
            // SameRgb's true adds 1, so these are counts of pixels.
            firstColour += testsupport::SameRgb(c, FrontInk(0).r, FrontInk(0).g, FrontInk(0).b);
            secondColour += testsupport::SameRgb(c, FrontInk(1).r, FrontInk(1).g, FrontInk(1).b);
        }
    }
    // Equal needles lie along the same line; the first one's colour survives where the shorter one
    // on top does not reach.
    EXPECT_GT(firstColour, 0);
    EXPECT_GT(secondColour, 0);
    EXPECT_TRUE(testsupport::FindText(Font("LCD"), "1420", FrontInk(1), kLeftOfMeter));
}

TEST_F(PlayNumbersTest, AFullRedrawAndTheTimersOwnRedrawKeepTheReadout) {
    ScriptedLevel scripted(700);
    scripted.Start(4, 4, Up);
    SetUpLevel(scripted, 2);
    screen.StartFlow(&scripted.level);
    screen.GetBalls()[0]->SetTemperature(640);
    screen.UpdateFrame();
    // Checked both right after this and after the next frame, since either redraw could paint over
    // the readout.
    screen.Draw();  // the timer draws itself again at the next frame
    EXPECT_TRUE(testsupport::FindText(Font("LCD"), "640", FrontInk(0), kLeftOfMeter)) << "after the redraw";
    screen.UpdateFrame();
    EXPECT_TRUE(testsupport::FindText(Font("LCD"), "640", FrontInk(0), kLeftOfMeter)) << "after the timer";
    // The level's number must survive the same two redraws.
    EXPECT_TRUE(testsupport::FindText(Font("LCD-small"), "LV2", kAmber, kStrip));
}

TEST_F(PlayNumbersTest, ThePauseBoxSaysHowToResumeAndLeavesTheBoardAlone) {
    ScriptedLevel scripted(800);
    scripted.Start(5, 5, Right);
    SetUpLevel(scripted, 3);
    // Paints the board first, so the copy taken below is of a finished picture.
    screen.UpdateFrame();
    const SDL_Rect board{80, 0, 240, 240};
    // Taken before the box is shown; the ten columns of 24 pixels make up the 240 x 240 area.
    const std::vector<Uint32> before = PixelsOf(board);

    // Built without a position, unlike an overlay centred on a given point, so this checks where
    // the box stands by default.
    PauseOverlay pause;
    pause.Show();
    testsupport::KeepScreenshot("paused");
    EXPECT_TRUE(Inside(pause.GetRect(), kStrip));
    EXPECT_EQ(PixelsOf(board), before) << "every cell, (5, 5) among them, as it was";
    const SDL_Color green{0, 255, 0, 0};
    // Searching inside the box's own rectangle also proves that the lines do not spill out of it.
    EXPECT_TRUE(testsupport::FindText(Font("LCD"), "PAUSED", green, pause.GetRect()));
    EXPECT_TRUE(testsupport::FindText(Font("LCD-small"), PauseOverlay::kHowToResume[0], green, pause.GetRect()));
    EXPECT_TRUE(testsupport::FindText(Font("LCD-small"), "to resume", green, pause.GetRect()));
}

}  // namespace
