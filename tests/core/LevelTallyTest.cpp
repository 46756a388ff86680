/*
 * Checks how LevelTally sorts the points that reach the one Score into the parts of a level's
 * breakdown. Plain additions count as coolant when positive and as replacing when negative; those
 * with a notice count as bonuses or as unused pieces by the same sign. MarkLevelStart begins a new
 * breakdown, and RestoreLevelStart records what is taken back.
 */
#include <gtest/gtest.h>

#include "core/LevelTally.h"
#include "core/Score.h"

namespace {

// The level's points as the tiles, the fronts and the play screen score them on the one score, the tally
// listening beside no view.
class LevelTallyTest : public testing::Test {
protected:
    // The tally is a member and so exists before this body runs. The score outlives a test object,
    // so value and multiplier are set first and the level's start is marked last, at 1000.
    LevelTallyTest() {
        score.SetValue(1000);
        score.SetMultiplier(1.0f);
        score.MarkLevelStart();
    }

    Score& score = Score::Instance();
    LevelTally tally;
};

TEST_F(LevelTallyTest, SortsAWonLevelsPointsAndTheyAddUpToItsTotal) {
    score.Add(100);                          // the start tile
    score.Add(200);                          // pipes the coolant entered
    score.Add(-25);                          // a laid piece replaced
    score.AddWithNotice(300, "Crossing");    // a bonus
    score.Add(50);                           // more coolant
    score.AddWithNotice(-80, "Unused");      // the level's end
    EXPECT_EQ(tally.GetCoolant(), 350);
    EXPECT_EQ(tally.GetReplacing(), -25);
    EXPECT_EQ(tally.GetBonuses(), 300);
    EXPECT_EQ(tally.GetUnused(), -80);
    EXPECT_EQ(tally.GetGivenBack(), 0);
    // 350 - 25 + 300 - 80 is 545, on top of the 1000 the level began with.
    EXPECT_EQ(tally.GetLevelTotal(), 545);
    EXPECT_EQ(tally.GetScore(), 1545);
}

TEST_F(LevelTallyTest, CountsAReplaysPointsAsScoredSoTheyStillAddUp) {
    score.MarkLevelStart();
    score.SetMultiplier(0.7f);
    score.Add(33);                         // 23.1: 23
    score.AddWithNotice(75, "3 greens");   // 52.5: 52
    score.AddWithNotice(-15, "Unused");    // -10.5: -10
    EXPECT_EQ(tally.GetCoolant(), 23);
    EXPECT_EQ(tally.GetBonuses(), 52);
    EXPECT_EQ(tally.GetUnused(), -10);
    // The parts are kept as already cut towards zero: 23 + 52 - 10 is 65, the same amount by which
    // the score rose.
    EXPECT_EQ(tally.GetLevelTotal(), 65);
    EXPECT_EQ(score.GetValue(), 1065);
}

TEST_F(LevelTallyTest, ALostLevelKeepsItsBreakdownAndTellsWhatWasGivenBack) {
    score.Add(400);
    score.AddWithNotice(-150, "Unused");
    score.RestoreLevelStart();
    EXPECT_EQ(tally.GetCoolant(), 400);
    EXPECT_EQ(tally.GetUnused(), -150);
    // 400 - 150 had been gained, so 250 goes back, and the total is 400 - 150 - 250 = 0.
    EXPECT_EQ(tally.GetGivenBack(), 250) << "the unused pieces' charge given back with the rest";
    EXPECT_EQ(tally.GetLevelTotal(), 0);
    EXPECT_EQ(tally.GetScore(), 1000);
}

TEST_F(LevelTallyTest, ANewLevelStartsAFreshTallyAndTheScoreIsUntouchedByIt) {
    score.AddWithNotice(500, "Length 30");
    // The score stays at 1500, which is now the new level's start.
    score.MarkLevelStart();
    EXPECT_EQ(tally.GetBonuses(), 0);
    EXPECT_EQ(tally.GetLevelTotal(), 0);
    score.Add(10);
    EXPECT_EQ(tally.GetCoolant(), 10);
    EXPECT_EQ(score.GetValue(), 1510);
}

}  // namespace
