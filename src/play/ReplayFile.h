#pragma once

#include <cstddef>
#include <string>

#include "play/Replay.h"

// A replay as a small text file, which a player may send and anyone may have damaged:
//
//     thermaze-replay 1 1.0.0          the format and the game's version that recorded it
//     level 3
//     wins 0                           the level's wins before the play (its points' multiplier)
//     seed 12345
//     score 500                        the score on the panel at the level's start
//     frame 160 MoveBy(1,0) Lay        a frame's game time in ms from the level's start, and its intents
//     end won 1340                     the outcome, and the score after the level
//
// Read as carefully as the progress file: a regular file only, of at most kMaxBytes, every line and value
// checked, another format or game version refused. Writing replaces the file atomically.
class ReplayFile {
public:
    // A level of ten minutes with an intent in every frame stays well under it.
    static constexpr std::size_t kMaxBytes = 1024 * 1024;
    static constexpr int kFormat = 1;
    // A level won ten times is worth nothing more and a further win does not count: no replay of it is kept.
    static constexpr int kMaxWins = 9;
    static constexpr std::uint32_t kMaxTime = 24u * 60u * 60u * 1000u;
    static constexpr std::size_t kMaxIntentsPerFrame = 100;

    // "thermaze-replay 1 <the game's version>".
    static std::string FirstLine();

    static std::string Format(const Replay& replay);
    // False, with the reason and `replay` untouched, for anything but a whole, valid replay of this version.
    static bool Parse(const std::string& text, Replay* replay, std::string* reason);

    // Reads and parses the file at `path`; false with the reason for a missing, special, oversized or invalid
    // one.
    static bool Read(const std::string& path, Replay* replay, std::string* reason);
    // False, with the reason, when the file could not be replaced; the old one is then as it was.
    static bool Write(const std::string& path, const Replay& replay, std::string* reason);
};
