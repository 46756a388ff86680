// A level in the bot's whole campaigns: tried at seed after seed until it is won or the tries run out, a loss
// leaving the carried score as it was and the win adding its points to it, from a negative score as well.

#include <gtest/gtest.h>

#include "levels/LevelMap.h"
#include "play/PlayScreen.h"
#include "support/BotRun.h"

namespace {

struct StepCase {
    int level;
    unsigned firstSeed;
    int maxTries;
    int scoreBefore;
};

class CampaignStepTest : public testing::TestWithParam<StepCase> {};

// The same seeds played one at a time say what the step must have seen.
TEST_P(CampaignStepTest, TriesTheNextSeedsUntilAWinAndCarriesOnlyTheWin) {
    const StepCase& given = GetParam();
    LevelMap map;
    map.BuildCampaign();
    PlayScreen screen;
    Level& level = *testsupport::CampaignLevel(map, given.level);

    int expectedTries = 0;
    int expectedLosses = 0;
    int expectedAfter = given.scoreBefore;
    bool expectedWin = false;
    while (expectedTries < given.maxTries && !expectedWin) {
        const testsupport::BotOutcome outcome = testsupport::PlayWithBot(
            screen, level, given.firstSeed + static_cast<unsigned>(expectedTries), given.scoreBefore);
        ++expectedTries;
        expectedWin = outcome.won;
        if (outcome.won) expectedAfter += outcome.points;
        expectedLosses += outcome.won ? 0 : 1;
    }

    const testsupport::CampaignStep step =
        testsupport::PlayUntilWon(screen, level, given.firstSeed, given.maxTries, given.scoreBefore);
    EXPECT_EQ(step.tries, expectedTries);
    EXPECT_EQ(step.won, expectedWin);
    EXPECT_EQ(step.scoreBefore, given.scoreBefore);
    EXPECT_EQ(step.scoreAfter, expectedAfter);
    int losses = 0;
    for (const auto& [why, count] : step.losses) losses += count;
    EXPECT_EQ(losses, expectedLosses);
}

// Level 15 (two fronts) is lost at some of its seeds and won at others; level 1 at every one.
INSTANTIATE_TEST_SUITE_P(Cases, CampaignStepTest,
                         testing::Values(StepCase{1, 1, 40, 500}, StepCase{1, 7, 3, -25000},
                                         StepCase{15, 3, 2, 500}, StepCase{15, 3, 40, -1234},
                                         StepCase{15, 1, 10, 999999000}));

}  // namespace
