#pragma once

#include <string>

// The player's running score for the whole campaign. Tiles and coolant fronts score on it, the play screen
// charges costs, sets the level's multiplier and takes a lost level's points back, and the progress file
// loads and saves its value.
//
// One score per process, built on first use and never destroyed, so that every layer can score without being
// handed it; it lives in core because tiles and levels, below the play screen, score on it. It knows nothing
// of how it is shown: a view (the play screen's score panel) registers as its listener and is told of every
// new value and of every notable gain or loss, which it presents with a caption and a sound. Without a
// listener the score still counts, silently. The listener is borrowed and must outlive its registration; the
// score panel lives until the process ends too.
class Score {
public:
    // Told by the score of what the player should see.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnScoreChanged(int score) = 0;
        // A bonus, or a penalty when `points` is 0 or less, as scored: without the multiplier. Told before
        // the points are added.
        virtual void OnNotice(int points, const std::string& caption) = 0;
        // The level's start was marked at `score`.
        virtual void OnLevelStart(int /*score*/) {}
        // Told before a lost or left level's points are given back.
        virtual void OnLevelGivenBack() {}
    };

    // The score never leaves nine digits, so no sum of points can overflow it; the progress file clamps what
    // it loads to the same limits.
    static constexpr int kMaxScore = 999999999;
    static constexpr int kMinScore = -kMaxScore;

    // What a level's points are worth once it has been won `completions` times: 1 less a tenth a win, in
    // single precision (0.9 after one win, 0 after ten).
    static float ReplayMultiplier(int completions);

    static Score& Instance();

    Score(const Score&) = delete;
    Score& operator=(const Score&) = delete;

    // Replaces the listener; null for none.
    void SetListener(Listener* newListener) { listener = newListener; }
    // A second listener, told the same as the first: the level's tally, which keeps the results box's
    // breakdown beside the view. Replaces the tally; null for none.
    void SetTally(Listener* newTally) { tally = newTally; }

    int GetValue() const { return value; }
    // Taken as it is, even outside the limits (the progress file clamps what it loads).
    void SetValue(int newValue);
    // Adds points times the multiplier (single precision, truncated toward zero); returns the new score, held
    // at kMinScore or kMaxScore rather than wrapping.
    int Add(int points);
    // Tells the listener, then adds the points as Add does; returns the new score.
    int AddWithNotice(int points, const std::string& caption);

    void MarkLevelStart();
    // Gives back everything scored since MarkLevelStart (500 until first marked); returns the score.
    int RestoreLevelStart();

    void SetMultiplier(float factor) { multiplier = factor; }
    float GetMultiplier() const { return multiplier; }

private:
    Score() = default;

    Listener* listener = nullptr;  // borrowed
    Listener* tally = nullptr;     // borrowed
    int value = 500;
    int levelStartValue = 500;
    float multiplier = 1.0f;
};
