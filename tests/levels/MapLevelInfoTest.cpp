// What the campaign map's panel tells about the level under the cursor, read off the display as the real data
// draws it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/CampaignGrid.h"
#include "levels/CampaignTable.h"
#include "levels/MapLevelInfo.h"
#include "media/ResourceManager.h"
#include "support/PictureCheck.h"
#include "support/TestSupport.h"

namespace {

using testing::ElementsAre;

// The text search covers the full width of the strip rather than Area(), so a line that runs past
// the plate can still be found and then fails the edge check instead of the search.
constexpr SDL_Rect kPanel{0, 0, 80, 240};

class MapLevelInfoTest : public testing::Test {
protected:
    MapLevelInfoTest() {
        grid.BuildCampaign();
        // The display must start as the plain background, because the locked cell test compares it
        // with the whole picture and expects no pixel to differ.
        SDL_BlitSurface(background, nullptr, display, nullptr);
        info.SetBackground(background);
    }

    const Level& LevelNumber(int number) const {
        // Levels count from 1 and table rows from 0, so level 15 is row 14, whose x and y name its
        // cell in the grid. A number of 0 would wrap to a huge index.
        const CampaignRow& row = CampaignTable()[static_cast<std::size_t>(number - 1)];
        return *grid.GetLevel(row.x, row.y);
    }

    SDL_Surface* display = ResourceManager::Instance().GetScreen();
    SDL_Surface* background = ResourceManager::Instance().GetImage("images/backgrounds/chooser.png");
    CampaignGrid grid;
    MapLevelInfo info;
};

TEST_F(MapLevelInfoTest, ThePanelShowsTheLevelsNumberTemperatureFrontsAndColours) {
    struct Case {
        int number;
        std::vector<std::string> lines;
        std::vector<std::string> colours;
    };
    // The rows cover one front and two, for the singular and the plural, and palettes of one to
    // four colours. Level 100 shows that a list need not begin with blue.
    const Case cases[] = {
        {1, {"LEVEL 1", "TEMP 500", "1 FRONT"}, {"blue"}},
        {3, {"LEVEL 3", "TEMP 800", "1 FRONT"}, {"blue"}},
        {15, {"LEVEL 15", "TEMP 1500", "2 FRONTS"}, {"blue", "green"}},
        {67, {"LEVEL 67", "TEMP 1700", "1 FRONT"}, {"blue", "green", "yellow", "red"}},
        {100, {"LEVEL 100", "TEMP 1999", "2 FRONTS"}, {"green", "yellow", "red"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.number);
        const Level& level = LevelNumber(c.number);
        EXPECT_EQ(MapLevelInfo::Lines(level), c.lines);
        EXPECT_EQ(MapLevelInfo::PieceColours(level), c.colours);
        info.Show(&level);
        // The pixels are read only after Show and Refresh have both run for this level.
        info.Refresh();
        testsupport::KeepScreenshot("map-info-" + std::to_string(c.number));
        const SDL_Rect area = MapLevelInfo::Area();
        EXPECT_LE(area.x + area.w, 80) << "inside the panel";
        for (std::size_t line = 0; line < c.lines.size(); ++line) {
            SCOPED_TRACE(c.lines[line]);
            TTF_Font* font = ResourceManager::Instance().GetFont(line == 0 ? "LCD" : "LCD-small");
            SDL_Rect where{0, 0, 0, 0};
            EXPECT_TRUE(testsupport::FindText(font, c.lines[line], MapLevelInfo::Ink(static_cast<int>(line)),
                                              kPanel, &where));
            // The right edge is exclusive, so the text must leave the plate's last column free: on
            // a plate ending at 80 it may reach 79 at most.
            EXPECT_LE(where.x + where.w, area.x + area.w - 1) << "not cut at the plate's edge";
        }
    }
}

TEST_F(MapLevelInfoTest, ALockedCellGivesThePanelItsOwnPictureBack) {
    // Level 3 is drawn first so that showing no level has something to erase.
    info.Show(&LevelNumber(3));
    info.Refresh();
    info.Show(nullptr);
    info.Refresh();
    const SDL_Rect area = MapLevelInfo::Area();
    EXPECT_EQ(testsupport::MismatchesOnDisplay(background, 0, 0), 0);
    EXPECT_FALSE(testsupport::FindText(ResourceManager::Instance().GetFont("LCD"), "LEVEL 3",
                                       MapLevelInfo::Ink(0), area));
}

}  // namespace
