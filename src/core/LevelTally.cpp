/*
 * Books each score change under the kind that the callback before it left in `next`. A notice or a
 * give-back sets that kind, the following change uses it up, and it then falls back to Plain.
 */
#include "core/LevelTally.h"

LevelTally::LevelTally() : score(Score::Instance()) {
    startScore = lastScore = score.GetValue();
    score.SetTally(this);
}

LevelTally::~LevelTally() { score.SetTally(nullptr); }

void LevelTally::OnLevelStart(int value) {
    startScore = lastScore = value;
    next = Kind::Plain;
    coolant = bonuses = unused = replacing = givenBack = 0;
}

void LevelTally::OnNotice(int points, const std::string& /*caption*/) {
    next = points > 0 ? Kind::Bonus : Kind::Penalty;
}

void LevelTally::OnLevelGivenBack() { next = Kind::GivingBack; }

// Every change is the score's own difference, so truncation and the limits are counted as they fell.
void LevelTally::OnScoreChanged(int value) {
    const int change = value - lastScore;
    lastScore = value;
    switch (next) {
        case Kind::Bonus:
            bonuses += change;
            break;
        case Kind::Penalty:
            unused += change;
            break;
        case Kind::GivingBack:
            givenBack -= change;
            // Going from 500 back to 200 is a change of -300, kept as 300.
            break;
        // With no notice before it, the sign decides: gains are coolant, losses replacing.
        case Kind::Plain:
            (change >= 0 ? coolant : replacing) += change;
            break;
    }
    next = Kind::Plain;
}
