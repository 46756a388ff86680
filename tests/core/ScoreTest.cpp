#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include "core/Score.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// What a view is told, in order: "score N" or "notice P caption".
class RecordingListener : public Score::Listener {
public:
    void OnScoreChanged(int score) override { told.push_back("score " + std::to_string(score)); }
    void OnNotice(int points, const std::string& caption) override {
        told.push_back("notice " + std::to_string(points) + " " + caption);
    }

    std::vector<std::string> told;
};

// The score of a fresh process (each test runs in its own), with no view unless the test registers one.
class ScoreTest : public testing::Test {
protected:
    ~ScoreTest() override { score.SetListener(nullptr); }

    Score& score = Score::Instance();
};

TEST_F(ScoreTest, AddsThePointsTimesTheMultiplierAndStopsAtTheLimitsWithoutAView) {
    struct Case {
        int start;
        float multiplier;
        int points;
        int expected;
    };
    const Case cases[] = {
        {500, 1.0f, 250, 750},
        {1000, 0.9f, -25, 978},  // -22.5 takes 22: truncated toward zero
        {1000, 0.7f, 3, 1002},
        {1000, 0.0f, 5000, 1000},
        {Score::kMaxScore - 10, 1.0f, 100, Score::kMaxScore},
        {Score::kMinScore + 10, 1.0f, -600, Score::kMinScore},
        {Score::kMaxScore, 1.0f, -1, Score::kMaxScore - 1},
        {INT_MAX, 1.0f, 600, Score::kMaxScore},  // a value set outside the limits comes back into them
        {INT_MIN, 1.0f, -600, Score::kMinScore},
        {0, 1.0f, INT_MAX, Score::kMaxScore},
        {0, 1.0f, INT_MIN, Score::kMinScore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.points << " at " << c.multiplier);
        score.SetValue(c.start);
        score.SetMultiplier(c.multiplier);
        EXPECT_EQ(score.Add(c.points), c.expected);
        EXPECT_EQ(score.GetValue(), c.expected);
    }
}

TEST_F(ScoreTest, TheLimitsKeepNineDigits) {
    EXPECT_EQ(Score::kMaxScore, 999999999);
    EXPECT_EQ(Score::kMinScore, -999999999);
    EXPECT_EQ(std::to_string(Score::kMinScore).size(), 10u) << "nine digits and the sign";
}

// The factor is worked out in single precision, and points are truncated: after six or eight wins a round
// number of points loses one to the rounding, as it always has.
TEST_F(ScoreTest, AReplayIsWorthATenthLessForEveryWin) {
    struct Case {
        int completions;
        const char* shown;  // as the campaign map writes it
        int of1000, of200, of10;
    };
    const Case cases[] = {
        {0, "1", 1000, 200, 10}, {1, "0.9", 900, 180, 9}, {2, "0.8", 800, 160, 8}, {3, "0.7", 700, 140, 7},
        {4, "0.6", 600, 120, 6}, {5, "0.5", 500, 100, 5}, {6, "0.4", 399, 79, 3},  {7, "0.3", 300, 60, 3},
        {8, "0.2", 199, 39, 1},  {9, "0.1", 100, 20, 1},  {10, "0", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.completions << " wins");
        const float factor = Score::ReplayMultiplier(c.completions);
        std::ostringstream shown;
        shown << factor;
        EXPECT_EQ(shown.str(), c.shown);
        score.SetMultiplier(factor);
        const int gained[] = {c.of1000, c.of200, c.of10};
        const int points[] = {1000, 200, 10};
        for (int n = 0; n < 3; ++n) {
            score.SetValue(0);
            EXPECT_EQ(score.Add(points[n]), gained[n]) << points[n] << " points";
        }
    }
}

TEST_F(ScoreTest, TheViewIsToldOfTheNoticeUnscaledAndThenOfTheNewScore) {
    RecordingListener view;
    score.SetListener(&view);
    score.SetMultiplier(0.5f);
    score.SetValue(100);
    score.Add(40);
    score.AddWithNotice(-30, "Unused");
    EXPECT_EQ(score.AddWithNotice(1000, "Length 30"), 605);
    EXPECT_THAT(view.told, ElementsAre("score 100", "score 120", "notice -30 Unused", "score 105",
                                       "notice 1000 Length 30", "score 605"));

    view.told.clear();
    score.SetListener(nullptr);
    EXPECT_EQ(score.AddWithNotice(10, "Crossing"), 610) << "without a view the score still counts";
    EXPECT_THAT(view.told, IsEmpty());
}

TEST_F(ScoreTest, RestoringTheLevelStartGivesBackEverythingSinceTheMark) {
    EXPECT_EQ(score.GetValue(), 500) << "a first game starts at 500";
    score.Add(300);
    EXPECT_EQ(score.RestoreLevelStart(), 500) << "the level start is 500 until marked";

    score.SetValue(1200);
    score.MarkLevelStart();
    score.SetMultiplier(0.9f);
    score.Add(100);
    score.AddWithNotice(-5000, "Unused");
    EXPECT_EQ(score.RestoreLevelStart(), 1200);
    EXPECT_EQ(score.GetValue(), 1200);
}

}  // namespace
