#pragma once

#include <string>

#include "core/Score.h"

// Where a level's points came from, as the results box shows them: the score's second listener, it sorts
// every change of the score since the level's start into coolant, bonuses, the unused pieces' charge and the
// charge for replacing laid pieces, as they were scored (the multiplier applied), so that they add up to the
// level's total. It changes nothing of the score. Registered while it lives.
class LevelTally : private Score::Listener {
public:
    LevelTally();
    ~LevelTally() override;

    LevelTally(const LevelTally&) = delete;
    LevelTally& operator=(const LevelTally&) = delete;

    int GetCoolant() const { return coolant; }
    int GetBonuses() const { return bonuses; }
    int GetUnused() const { return unused; }
    int GetReplacing() const { return replacing; }
    // What a lost level gave back, as a positive number; 0 while nothing was.
    int GetGivenBack() const { return givenBack; }
    // The score's change since the level's start, all of the above together.
    int GetLevelTotal() const { return lastScore - startScore; }
    int GetScore() const { return lastScore; }

private:
    enum class Kind { Plain, Bonus, Penalty, GivingBack };

    void OnScoreChanged(int score) override;
    void OnNotice(int points, const std::string& caption) override;
    void OnLevelStart(int score) override;
    void OnLevelGivenBack() override;

    Score& score;  // the process's one score, which outlives the tally
    Kind next = Kind::Plain;  // what the coming change of the score is
    int startScore = 0;
    int lastScore = 0;
    int coolant = 0;
    int bonuses = 0;
    int unused = 0;
    int replacing = 0;
    int givenBack = 0;
};
