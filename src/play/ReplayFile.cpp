/*
 * Turns a Replay into lines of text and back, and moves that text to and from disk. Format writes
 * the lines in one fixed order, and Parser walks them in the same order: first line, level, wins,
 * seed, starting score, frames, end. One table of intent names serves both directions, so what
 * Format can name ReadIntent can recognise. The parser fills a Replay of its own and copies it out
 * only after the last byte is accounted for. A refusal travels up as false, with a reason that
 * names the line reached.
 */
#include "play/ReplayFile.h"

#include <cstdint>
#include <sstream>
#include <vector>

#include "core/Score.h"
#include "levels/CampaignTable.h"
#include "play/Board.h"
#include "storage/AtomicFile.h"
#include "storage/ProgressRecord.h"
#include "storage/SmallFile.h"

#ifndef THERMAZE_VERSION
// Two builds without a defined version both write "unknown", so each accepts the other's replays.
#define THERMAZE_VERSION "unknown"
#endif

namespace {

using Kind = PlayIntent::Kind;

// The intents a replay may hold, by the names the file gives them. A pause is left out: it stops the game
// clock, so the play around it is the same without it, and a replay could not end it.
struct IntentName {
    Kind kind;
    const char* name;
    bool placed;  // followed by "(x,y)"
};

constexpr IntentName kIntentNames[] = {
    {Kind::MoveBy, "MoveBy", true},
    {Kind::PointAt, "PointAt", true},
    {Kind::PointAndLay, "PointAndLay", true},
    {Kind::Lay, "Lay", false},
    {Kind::Hurry, "Hurry", false},
    {Kind::AskToLeave, "AskToLeave", false},
    {Kind::WinNow, "WinNow", false},
    {Kind::IgnoreLeaks, "IgnoreLeaks", false},
};

// Null for a kind the table does not hold, such as a pause; Format drops the intent on that
// answer.
const IntentName* NameOf(Kind kind) {
    for (const IntentName& entry : kIntentNames) {
        if (entry.kind == kind) return &entry;
    }
    return nullptr;
}

// A whole number of at most ten digits, with a minus sign when `negativeAllowed`; nothing else.
bool ReadNumber(const std::string& text, bool negativeAllowed, long long* number) {
    std::size_t at = 0;
    const bool negative = negativeAllowed && !text.empty() && text[0] == '-';
    if (negative) at = 1;
    // Refuses text without a digit, such as "" or "-". Ten digits are enough for the largest seed,
    // 4294967295, and even 9999999999 fits a long long, so the loop below cannot overflow.
    if (text.size() == at || text.size() - at > 10) return false;
    long long value = 0;
    for (std::size_t i = at; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    *number = negative ? -value : value;
    return true;
}

// A minus sign is accepted only where the range goes below zero, so "-0" is refused for a seed.
// `number` may be written even when the value is out of range, so use it only after a true.
bool ReadInRange(const std::string& text, long long low, long long high, long long* number) {
    return ReadNumber(text, low < 0, number) && *number >= low && *number <= high;
}

// "Lay", "MoveBy(1,-1)", "PointAt(3,4)": a known intent whose cell is on the board, or a step within it.
bool ReadIntent(const std::string& word, PlayIntent* intent) {
    const std::string::size_type open = word.find('(');
    // Without a bracket `open` is npos, and the whole word is the name.
    const std::string name = word.substr(0, open);
    for (const IntentName& entry : kIntentNames) {
        // The bracket must be there exactly when the intent takes a pair, so "Lay(1,2)" and a bare
        // "MoveBy" match no entry and end in the false below.
        if (name != entry.name || entry.placed != (open != std::string::npos)) continue;
        intent->kind = entry.kind;
        if (!entry.placed) return true;
        const std::string::size_type comma = word.find(',', open);
        if (comma == std::string::npos || word.back() != ')') return false;
        const bool step = entry.kind == Kind::MoveBy;
        // On ten columns a step runs from -9 to 9, a cell from 0 to 9.
        const long long lowX = step ? -(Board::kColumns - 1) : 0;
        const long long lowY = step ? -(Board::kRows - 1) : 0;
        long long x = 0;
        long long y = 0;
        // In "MoveBy(1,-1)" the bracket is at 6, the comma at 8 and the size is 12: one character
        // from 7 gives "1", two from 9 give "-1". The closing bracket checked above keeps the
        // second length from going below zero. A second comma would land in the y text, which
        // ReadNumber refuses.
        if (!ReadInRange(word.substr(open + 1, comma - open - 1), lowX, Board::kColumns - 1, &x) ||
            !ReadInRange(word.substr(comma + 1, word.size() - comma - 2), lowY, Board::kRows - 1, &y))
            return false;
        intent->x = static_cast<int>(x);
        intent->y = static_cast<int>(y);
        return true;
    }
    return false;
}

// Splits at every single space and returns at least one word, so words[0] exists even for an empty
// line. Doubled or trailing spaces give empty words, which the readers then refuse, so a line has
// just one accepted spacing.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type space = line.find(' ', start);
        words.push_back(line.substr(start, space - start));
        if (space == std::string::npos) return words;
        start = space + 1;
    }
}

// Reads "name value" into `number`, the value within [low, high].
bool ReadField(const std::string& line, const char* name, long long low, long long high, long long* number) {
    const std::vector<std::string> words = Words(line);
    return words.size() == 2 && words[0] == name && ReadInRange(words[1], low, high, number);
}

// Makes one pass over a text it only refers to, so the text must outlive it. `at` is the start of
// the next unread line and `lineNumber` counts the lines taken so far; neither is reset, so each
// Parser serves one Parse.
class Parser {
public:
    explicit Parser(const std::string& text) : text(text) {}

    bool Parse(Replay* replay, std::string* reason);

private:
    bool NextLine(std::string* line);
    bool Fail(const std::string& why, std::string* reason) const;
    bool ReadFrame(const std::vector<std::string>& words, Replay* replay, std::string* reason) const;
    bool ReadEnd(const std::vector<std::string>& words, Replay* replay, std::string* reason) const;

    const std::string& text;
    std::string::size_type at = 0;
    int lineNumber = 0;
};

// A line counts only with its newline, so a file cut in the middle of its last line is noticed
// instead of read as a shorter value. When no whole line is left, nothing moves, and Fail then
// names the last line that was read.
bool Parser::NextLine(std::string* line) {
    const std::string::size_type end = text.find('\n', at);
    if (end == std::string::npos) return false;
    *line = text.substr(at, end - at);
    at = end + 1;
    ++lineNumber;
    return true;
}

// Returns false so that a caller can set the reason and refuse in one statement.
bool Parser::Fail(const std::string& why, std::string* reason) const {
    *reason = "line " + std::to_string(lineNumber) + ": " + why;
    return false;
}

bool Parser::Parse(Replay* replay, std::string* reason) {
    // Filled in place of `replay`, which therefore keeps its old contents on every failing return.
    Replay read;
    std::string line;
    if (!NextLine(&line)) return Fail("no replay (no whole first line)", reason);
    if (line.rfind("thermaze-replay ", 0) != 0) return Fail("not a replay", reason);
    // The whole line must match, version included; the looser test above only picks the message,
    // telling a foreign file from a replay of another version. The quoted part is cut to 60
    // characters because a damaged line may be very long.
    if (line != ReplayFile::FirstLine())
        return Fail("recorded by another version ('" + line.substr(0, 60) + "'), not '" +
                        ReplayFile::FirstLine() + "'",
                    reason);
    long long number = 0;
    if (!NextLine(&line) || !ReadField(line, "level", 1, kCampaignLevels, &number))
        return Fail("a level from 1 to " + std::to_string(kCampaignLevels) + " wanted", reason);
    read.level = static_cast<int>(number);
    if (!NextLine(&line) || !ReadField(line, "wins", 0, ReplayFile::kMaxWins, &number))
        return Fail("the level's wins, 0 to " + std::to_string(ReplayFile::kMaxWins) + ", wanted", reason);
    read.wins = static_cast<int>(number);
    if (!NextLine(&line) || !ReadField(line, "seed", 0, 0xFFFFFFFFll, &number))
        return Fail("a seed from 0 to 4294967295 wanted", reason);
    read.seed = static_cast<std::uint32_t>(number);
    if (!NextLine(&line) || !ReadField(line, "score", Score::kMinScore, Score::kMaxScore, &number))
        return Fail("a starting score within the score's limits wanted", reason);
    read.startScore = static_cast<int>(number);
    for (;;) {
        if (!NextLine(&line)) return Fail("cut short: no end line", reason);
        const std::vector<std::string> words = Words(line);
        // Frames may be absent altogether: a level in which no intent was applied goes straight
        // from the score to the end line.
        if (words[0] == "frame") {
            if (!ReadFrame(words, &read, reason)) return false;
        } else if (words[0] == "end") {
            if (!ReadEnd(words, &read, reason)) return false;
            break;
        } else {
            return Fail("a frame or the end wanted", reason);
        }
    }
    // `at` now stands just past the end line's newline, so even one extra blank line is refused.
    if (at != text.size()) return Fail("something after the end", reason);
    *replay = read;
    return true;
}

bool Parser::ReadFrame(const std::vector<std::string>& words, Replay* replay, std::string* reason) const {
    long long time = 0;
    // The count is tested before the subtraction, which is unsigned and would wrap for fewer than
    // two words, and before words[1] is read.
    if (words.size() < 3 || words.size() - 2 > ReplayFile::kMaxIntentsPerFrame ||
        !ReadInRange(words[1], 0, ReplayFile::kMaxTime, &time))
        return Fail("a frame's time and from 1 to " + std::to_string(ReplayFile::kMaxIntentsPerFrame) +
                        " intents wanted",
                    reason);
    // Equal times are refused too. The recorder gathers the intents of one game time into one
    // frame, and ReplayPlayer stops at the first frame that is not yet due, so it relies on this
    // order.
    if (!replay->frames.empty() && time <= replay->frames.back().time)
        return Fail("the time does not increase", reason);
    Replay::Frame frame;
    frame.time = static_cast<std::uint32_t>(time);
    for (std::size_t i = 2; i < words.size(); ++i) {
        PlayIntent intent;
        if (!ReadIntent(words[i], &intent))
            return Fail("an unknown intent or a cell off the board: '" + words[i].substr(0, 40) + "'",
                        reason);
        frame.intents.push_back(intent);
    }
    replay->frames.push_back(frame);
    return true;
}

// Takes exactly three words, as in "end won 1340"; nothing may follow the score on the line.
bool Parser::ReadEnd(const std::vector<std::string>& words, Replay* replay, std::string* reason) const {
    long long score = 0;
    if (words.size() != 3 || (words[1] != "won" && words[1] != "lost") ||
        !ReadInRange(words[2], Score::kMinScore, Score::kMaxScore, &score))
        return Fail("'end won|lost SCORE' wanted, the score within its limits", reason);
    replay->won = words[1] == "won";
    replay->score = static_cast<int>(score);
    return true;
}

}  // namespace

std::string ReplayFile::FirstLine() {
    return "thermaze-replay " + std::to_string(kFormat) + " " + THERMAZE_VERSION;
}

// Writes the values as they stand; the limits are checked only when the text is parsed.
std::string ReplayFile::Format(const Replay& replay) {
    std::ostringstream text;
    text << FirstLine() << "\nlevel " << replay.level << "\nwins " << replay.wins << "\nseed " << replay.seed
         << "\nscore " << replay.startScore << "\n";
    for (const Replay::Frame& frame : replay.frames) {
        std::ostringstream intents;
        for (const PlayIntent& intent : frame.intents) {
            const IntentName* name = NameOf(intent.kind);
            if (!name) continue;
            intents << ' ' << name->name;
            if (name->placed) intents << '(' << intent.x << ',' << intent.y << ')';
        }
        // A frame of nothing but a pause needs no line.
        if (!intents.str().empty()) text << "frame " << frame.time << intents.str() << "\n";
    }
    // The closing newline is required: without it NextLine would not take the end line, and the
    // replay would count as cut short.
    text << "end " << (replay.won ? "won" : "lost") << ' ' << replay.score << "\n";
    return text.str();
}

bool ReplayFile::Parse(const std::string& text, Replay* replay, std::string* reason) {
    return Parser(text).Parse(replay, reason);
}

bool ReplayFile::Read(const std::string& path, Replay* replay, std::string* reason) {
    std::string text;
    // A missing file gets its own wording here, while for an unreadable one `reason` is left as
    // the call left it.
    switch (ReadSmallFile(path, kMaxBytes, &text, reason)) {
        case SmallFileRead::Read:
            return Parse(text, replay, reason);
        case SmallFileRead::Missing:
            *reason = "no such file";
            return false;
        case SmallFileRead::Unreadable:
            break;
    }
    return false;
}

// The full text is built before the file is touched.
bool ReplayFile::Write(const std::string& path, const Replay& replay, std::string* reason) {
    return WriteFileAtomically(path, Format(replay), reason);
}
