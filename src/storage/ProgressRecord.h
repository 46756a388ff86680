#pragma once

#include <string>
#include <vector>

// What the progress file holds for one level: whether its help pages are still to be shown and how often it
// was won (0 to 10).
struct LevelRecord {
    bool helpPending = true;
    int completions = 0;

    bool operator==(const LevelRecord& other) const {
        return helpPending == other.helpPending && completions == other.completions;
    }
};

// The player's progress as text: one two-letter line per level in the map's column order, then the total
// score. Kept apart from the map and the file so that reading untrusted text is plain code with no screen,
// file or sound behind it.
class ProgressRecord {
public:
    static constexpr int kMaxCompletions = 10;

    // One line's letters; false, with `record` unchanged, for a token that does not start with two lower-case
    // letters. More than ten wins count as ten.
    static bool DecodeLevel(const std::string& token, LevelRecord* record);
    static std::string EncodeLevel(const LevelRecord& record);  // the line, line feed included

    // Reads `text` over the records and score already held: a level whose token is missing or unreadable
    // keeps its record; a score keeps the number its token starts with, clamped to Score's limits, and
    // becomes 0 when missing or when its token starts with no number. Tokens may be separated by any white
    // space; a leading UTF-8 byte-order mark is ignored. True when the text was a complete, well-formed file:
    // one valid token per level, a score in range and nothing more.
    bool Parse(const std::string& text);
    std::string Format() const;

    std::vector<LevelRecord> levels;
    int score = 0;
};
