#pragma once

#include <string>
#include <utility>

class Level;
class LevelMap;
class ReplayRecorder;

// The last level the player played, kept as "last.replay" beside the settings file, for the player to send
// when something went wrong. Replaced atomically; a failure to write it is logged and changes nothing else.
class LastReplay {
public:
    // An empty path keeps nothing.
    explicit LastReplay(std::string path) : path(std::move(path)) {}

    // Keeps the play `recorder` followed of `level` (one of `map`'s campaign levels, borrowed), which had
    // `winsBefore` wins before it. The test level and a level already won ten times (worth nothing) keep
    // none.
    void Keep(const ReplayRecorder& recorder, const LevelMap& map, const Level& level, int winsBefore) const;

private:
    std::string path;
};
