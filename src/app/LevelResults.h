#pragma once

#include <optional>
#include <string>

#include "core/LevelTally.h"
#include "play/LevelResult.h"
#include "play/ResultsBox.h"
#include "storage/BestScores.h"

class Level;
class LevelMap;

// The end of every level but a left one: the tally of the level's points, the level's best kept beside the
// progress, and the results box that tells the player both.
class LevelResults {
public:
    // An empty path keeps no bests (a demo).
    explicit LevelResults(const std::string& bestsPath);

    void LoadBests() { bests.Load(); }

    // How a level ended, from what the play screen tells: whether it was won, Play's answer and whether a
    // front overheated; nothing for a level left.
    static std::optional<LevelResult::End> EndOf(bool won, int played, bool overheated);

    // Sums up the level just played on `map` and, unless it is a demo's, offers a win's total as the level's
    // best. Nothing is due after a level left.
    void Note(const LevelMap& map, const Level& level, std::optional<LevelResult::End> end, bool demo);
    bool IsDue() const { return pending.has_value(); }
    // Runs the box for the level noted last, once.
    void Show();

    const BestScores& GetBests() const { return bests; }
    const ResultsBox& GetBox() const { return box; }

private:
    LevelTally tally;
    BestScores bests;
    ResultsBox box;
    std::optional<LevelResult> pending;
};
