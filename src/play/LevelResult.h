#pragma once

#include <optional>

// What the results box tells at a level's end: how it ended and where its points came from, as scored (the
// multiplier applied), so that the parts add up to the level's total.
struct LevelResult {
    enum class End { Completed, GameOver, Overheated };

    End end = End::Completed;
    int level = 0;  // its number along the campaign, 1 to 100
    int coolant = 0;
    int bonuses = 0;
    int unused = 0;     // the unused pieces' charge, 0 or less
    int replacing = 0;  // the charge for replacing laid pieces, 0 or less
    int givenBack = 0;  // a lost level's points, given back
    float multiplier = 1.0f;
    int levelTotal = 0;
    int score = 0;                // the new total score
    std::optional<int> best;      // the level's best total; none before its first win
    bool newBest = false;         // this level's total became the best
    bool demo = false;            // nothing was saved, and the game ends after the box

    bool Lost() const { return end != End::Completed; }
};
