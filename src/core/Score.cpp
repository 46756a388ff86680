#include "core/Score.h"

#include <algorithm>
#include <cmath>

float Score::ReplayMultiplier(int completions) { return 1.0f - static_cast<float>(completions) / 10.0f; }

Score& Score::Instance() {
    static Score* instance = new Score();  // lives until the process ends, like the views that listen to it
    return *instance;
}

void Score::SetValue(int newValue) {
    value = newValue;
    if (listener) listener->OnScoreChanged(value);
    if (tally) tally->OnScoreChanged(value);
}

int Score::Add(int points) {
    // Worked out in double, which holds every sum of two ints exactly, and only then brought into range.
    const double gained = std::trunc(static_cast<double>(static_cast<float>(points) * multiplier));
    const double total = std::clamp(static_cast<double>(value) + gained, static_cast<double>(kMinScore),
                                    static_cast<double>(kMaxScore));
    SetValue(static_cast<int>(total));
    return value;
}

int Score::AddWithNotice(int points, const std::string& caption) {
    if (listener) listener->OnNotice(points, caption);
    if (tally) tally->OnNotice(points, caption);
    return Add(points);
}

void Score::MarkLevelStart() {
    levelStartValue = value;
    if (listener) listener->OnLevelStart(value);
    if (tally) tally->OnLevelStart(value);
}

int Score::RestoreLevelStart() {
    if (listener) listener->OnLevelGivenBack();
    if (tally) tally->OnLevelGivenBack();
    SetValue(levelStartValue);
    return value;
}
