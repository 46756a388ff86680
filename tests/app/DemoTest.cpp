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
#include "levels/Level.h"
#include "levels/LevelMap.h"
#include "media/ResourceManager.h"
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
// first winning seed, from the tables' score of 0, is won as the test wins it.
TEST_F(Demo, ASeedFromTheBotsTablesIsWonOnScreenAsTheTestWinsIt) {
    Random::FixLevelSeed(211);
    // Level 76 lies in map cell (7, 4); the demo builds the map when it starts.
    auto completions = [&] { return application.GetLevelMap()->GetLevel(7, 4)->GetCompletions(); };
    // The end picture waits for a key; a key before the level's end would stop the show. A level still not
    // won after ten minutes of game time is lost: the key then ends the show, or the losing picture.
    const Uint32 giveUp = testsupport::Ticks() + 10 * 60 * 1000;
    std::function<void()> confirmOnceWon = [&] {
        if (completions() > 0 || static_cast<Sint32>(testsupport::Ticks() - giveUp) >= 0) {
            testsupport::KeyPress(SDLK_RETURN);
        } else {
            testsupport::RunAt(testsupport::Ticks() + 1000, confirmOnceWon);
        }
    };
    testsupport::RunAt(testsupport::Ticks() + 1000, confirmOnceWon);
    EXPECT_EQ(application.RunDemo(76, 0), 0);
    ASSERT_NE(application.GetLevelMap(), nullptr);
    EXPECT_EQ(application.GetLevelMap()->GetLevel(7, 4)->GetInitialTemperature(), 1700);
    EXPECT_EQ(completions(), 1) << "won on the screen";
    EXPECT_EQ(Score::Instance().GetValue(), -10375) << "the test's score for the level at that seed";
    EXPECT_EQ(testsupport::ReadFile("levels.sav"), kSaved);
}
