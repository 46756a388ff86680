// The results box as the player reads it: each of its lines found on the display, drawn by the LCD face.

#include <SDL/SDL_ttf.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "media/ResourceManager.h"
#include "play/LevelResult.h"
#include "play/ResultsBox.h"
#include "support/PictureCheck.h"
#include "support/TestSupport.h"

using testing::Contains;
using testing::IsSupersetOf;
using testing::Not;

namespace {

// Keeps the order of GetPlaced(), which the lost-level test relies on when it takes the first text
// as the title.
std::vector<std::string> Texts(const ResultsBox& box) {
    std::vector<std::string> texts;
    for (const ResultsBox::Placed& placed : box.GetPlaced()) texts.push_back(placed.text);
    return texts;
}

// Every text the box says it drew stands on the display, pixel for pixel, inside the left strip.
void ExpectOnDisplay(const ResultsBox& box) {
    const SDL_Rect area = ResultsBox::Area();
    for (const ResultsBox::Placed& placed : box.GetPlaced()) {
        // Uses the font each text was placed with, so the comparison and the measured size match
        // what was drawn. The box must be the last thing drawn over these pixels.
        TTF_Font* font = ResourceManager::Instance().GetFont(placed.font);
        EXPECT_EQ(testsupport::TextMismatches(font, placed.text, placed.x, placed.y, placed.ink), 0) << placed.text;
        const SDL_Rect size = testsupport::TextSize(font, placed.text);
        EXPECT_LE(placed.x + size.w, area.x + area.w) << placed.text << " leaves the box";
        EXPECT_LE(placed.y + size.h, area.y + area.h) << placed.text << " leaves the box";
    }
}

LevelResult Won() {
    LevelResult result;
    result.level = 12;
    result.coolant = 1200;
    result.bonuses = 300;
    result.unused = -50;
    result.replacing = -20;
    result.multiplier = 0.9f;
    result.levelTotal = 1430;
    result.score = 12345;
    result.best = 1430;
    result.newBest = true;
    return result;
}

}  // namespace

TEST(ResultsBox, AWonLevelsBoxShowsEveryPartOfItsPointsTheScoreAndTheBest) {
    SDL_Surface* display = ResourceManager::Instance().GetScreen();
    ASSERT_NE(display, nullptr);
    SDL_BlitSurface(ResourceManager::Instance().GetImage("images/backgrounds/play.png"), nullptr, display, nullptr);
    ResultsBox box;
    box.Show(Won());
    // THERMAZE_SCREENSHOTS keeps the picture for the eye, as the real-game tests do.
    if (const char* folder = std::getenv("THERMAZE_SCREENSHOTS"))
        SDL_SaveBMP(display, (std::string(folder) + "/results-box.bmp").c_str());
    // Order and further texts don't matter, but each entry needs a placed text of its own that
    // matches it whole. The best is 1430 too, yet that number is asked for only once.
    EXPECT_THAT(Texts(box), IsSupersetOf({"COMPLETED", "Level 12", "x0.9", "Coolant", "1200", "Bonuses", "300",
                                          "Unused", "-50", "Replaced", "-20", "Level total", "1430",
                                          "Score", "12345", "Best"}));
    EXPECT_THAT(Texts(box), Not(Contains("DEMO")));
    ExpectOnDisplay(box);
}

TEST(ResultsBox, ALostLevelsBoxSaysItsPointsWereGivenBackUnusedChargeIncluded) {
    const struct {
        LevelResult::End end;
        const char* title;
    } cases[] = {{LevelResult::End::GameOver, "GAME OVER"}, {LevelResult::End::Overheated, "OVERHEATED"}};
    for (const auto& c : cases) {
        LevelResult result = Won();
        result.end = c.end;
        // The amount is stored as a positive number and shown with a minus sign, "-1430"; with all
        // of it returned, the level total is 0.
        result.givenBack = 1430;
        result.levelTotal = 0;
        // An empty best is what makes the box say "none", so newBest has to be cleared with it.
        result.best = std::nullopt;
        result.newBest = false;
        ResultsBox box;
        box.Show(result);
        const std::vector<std::string> texts = Texts(box);
        EXPECT_EQ(texts.front(), c.title);
        EXPECT_THAT(texts, IsSupersetOf({"Given back", "-1430", "Best", "none"}));
        // The sentence may be split over several placed lines. Joining them with spaces lets the
        // search find it wherever it breaks, as long as its lines follow one another in
        // GetPlaced().
        std::string all;
        for (const std::string& text : texts) all += text + " ";
        EXPECT_THAT(all, testing::HasSubstr("points, the unused pieces' charge too, were given back"));
        ExpectOnDisplay(box);
    }
}

TEST(ResultsBox, ADemosBoxSaysDemoAndNothingOfTheMap) {
    // Only the demo flag differs from the won level, so the best and newBest are still set and the
    // box must leave out the map because of the flag alone.
    LevelResult result = Won();
    result.demo = true;
    ResultsBox box;
    box.Show(result);
    EXPECT_THAT(Texts(box), Contains("DEMO"));
    for (const std::string& text : Texts(box)) EXPECT_THAT(text, Not(testing::HasSubstr("map")));
    ExpectOnDisplay(box);
}
