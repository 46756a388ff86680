// thermaze --demo N: the bot plays a level for the watcher; nothing of the player's progress is read or
// written.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/Application.h"
#include "app/LevelResults.h"
#include "core/QuitRequest.h"
#include "core/Random.h"
#include "core/Score.h"
#include "levels/CampaignTable.h"
#include "levels/Level.h"
#include "levels/LevelMap.h"
#include "media/ResourceManager.h"
#include "support/FirstWinningSeeds.h"
#include "support/PictureCheck.h"
#include "support/TestSupport.h"

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

namespace {

const char* const kSaved = "1.1 2.0 0.1 0.1\n";  // a player's progress, which the demo must leave alone

class Demo : public testing::Test {
protected:
    Demo() {
        testsupport::WriteFile("levels.sav", kSaved);
        application.SetProgressFile("levels.sav");
        application.Start();
    }

    // Files in the scratch folder other than the data links and levels.sav.
    static int OtherFiles() {
        int count = 0;
        for (const char* name : {"levels.sav.bad", "levels.sav.tmp", "levels.sav.new"})
            count += testsupport::KindOf(name) != "nothing";
        return count;
    }

    LogCapture log;
    Application application;
};

// Level 1 takes the bot 25 seconds of laying and a few of coolant; its results box, which says DEMO and
// nothing of the map, then stands a few seconds and the game ends by itself, with no key.
TEST_F(Demo, TheBotWinsLevelOneShowsItsResultsAndTheGameEndsByItselfWithNothingSaved) {
    EXPECT_EQ(application.RunDemo(1), 0);
    EXPECT_EQ(application.GetLevelMap()->GetLevel(0, 0)->GetCompletions(), 1) << "won on the screen";
    std::vector<std::string> texts;
    for (const ResultsBox::Placed& placed : application.GetLevelResults()->GetBox().GetPlaced())
        texts.push_back(placed.text);
    EXPECT_THAT(texts, Contains("COMPLETED"));
    EXPECT_THAT(texts, Contains("DEMO"));
    for (const std::string& text : texts) EXPECT_THAT(text, Not(HasSubstr("map")));
    EXPECT_LT(testsupport::Ticks(), 60000u) << "ended by itself a few seconds after the level";
    EXPECT_EQ(testsupport::ReadFile("levels.sav"), kSaved);
    EXPECT_EQ(OtherFiles(), 0);
    EXPECT_EQ(testsupport::KindOf("bests.txt"), "nothing");
}

struct StopCase {
    const char* name;
    std::function<void(Uint32 at)> stop;
};

class DemoStop : public Demo, public testing::WithParamInterface<StopCase> {};

TEST_P(DemoStop, EndsTheShowAtOnceAndNothingIsSaved) {
    GetParam().stop(20000);
    EXPECT_EQ(application.RunDemo(1), 0);
    EXPECT_LT(testsupport::Ticks(), 20100u);
    EXPECT_EQ(application.GetLevelMap()->GetLevel(0, 0)->GetCompletions(), 0);
    EXPECT_EQ(testsupport::ReadFile("levels.sav"), kSaved);
    EXPECT_EQ(OtherFiles(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, DemoStop,
    testing::Values(StopCase{"AKey", [](Uint32 at) { testsupport::KeyDown(SDLK_a, at); }},
                    StopCase{"AClick", [](Uint32 at) { testsupport::MouseDown(200, 100, at); }},
                    StopCase{"APadButton", [](Uint32 at) { testsupport::SetButton(3, true, at); }},
                    StopCase{"ClosingTheWindow", [](Uint32 at) { testsupport::QuitRequest(at); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The seeds the campaign test and the difficulty table name are the real game's: a demo dealt from level 76's
// first winning seed, from the tables' score of 0, is won on screen as the campaign test wins it.
TEST_F(Demo, ASeedFromTheBotsTablesIsWonOnScreenAsTheTestWinsIt) {
    constexpr int kLevel = 76;  // two fronts, won at few seeds
    Random::FixLevelSeed(static_cast<std::uint32_t>(kFirstWinningSeed[kLevel - 1]));
    const CampaignRow& row = CampaignTable()[kLevel - 1];
    auto completions = [&] { return application.GetLevelMap()->GetLevel(row.x, row.y)->GetCompletions(); };
    // The demo builds the map when it starts, and ends by itself after the level's results.
    EXPECT_EQ(application.RunDemo(kLevel, 0), 0);
    ASSERT_NE(application.GetLevelMap(), nullptr);
    EXPECT_EQ(completions(), 1) << "won on the screen at seed " << kFirstWinningSeed[kLevel - 1];
    EXPECT_EQ(testsupport::ReadFile("levels.sav"), kSaved);
}
