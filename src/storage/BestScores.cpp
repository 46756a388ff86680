/*
 * Keeps one best total per level in memory and mirrors it to a small text file. Load fills the map
 * by passing the file's text through Parse, Get answers from the map alone, and Offer raises an
 * entry and has Save write the whole map out through Format. Load belongs before the first Offer:
 * an Offer made earlier would replace the file with one holding just that level.
 */
#include "storage/BestScores.h"

#include <cctype>
#include <ostream>
#include <set>

#include "core/Log.h"
#include "core/Score.h"
#include "storage/AtomicFile.h"
#include "storage/PrivateFolders.h"
#include "storage/SmallFile.h"
#include "storage/TextLines.h"

namespace {

// A whole number from `low` to `high` in plain digits, a minus sign allowed before them; nothing otherwise.
std::optional<int> NumberIn(const std::string& text, int low, int high) {
    // A lone "-" leaves no digits and is refused below; "--5" fails on its second sign.
    const std::string digits = !text.empty() && text[0] == '-' ? text.substr(1) : text;
    // Nine digits at most: the score's own limit, and no overflow in the conversion.
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    for (const char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    }
    // Leading zeros are accepted, so "007" and "7" name the same level.
    const int value = std::stoi(text);
    if (value < low || value > high) return std::nullopt;
    return value;
}

}  // namespace

BestScores::BestScores(std::string path, int levelCount) : path(std::move(path)), levelCount(levelCount) {}

std::string BestScores::BesideProgress(const std::string& progressPath) {
    const std::string::size_type slash = progressPath.rfind('/');
    // The slash is kept: "saves/a.txt" gives "saves/bests.txt", and a bare name gives a bare name.
    return (slash == std::string::npos ? std::string() : progressPath.substr(0, slash + 1)) + kFileName;
}

std::map<int, int> BestScores::Parse(const std::string& text, int levelCount, std::vector<std::string>* problems) {
    std::map<int, int> parsed;
    // Levels already dropped as duplicates. Without it, the third of 3=10, 3=20, 3=30 would look
    // like a first and be kept.
    std::set<int> twice;
    for (const TextLine& line : ReadableLines(text, problems)) {
        const std::string where = WhereLine(line);
        std::string name;
        std::string value;
        const std::optional<int> level =
            SplitAtEquals(line.text, &name, &value) ? NumberIn(name, 1, levelCount) : std::nullopt;
        if (!level) {
            problems->push_back(where + QuotedForMessage(line.text) + " is not level=points for a level of 1 to " +
                                std::to_string(levelCount));
            continue;
        }
        // Which of two bests was meant cannot be told: neither is used.
        if (parsed.count(*level) != 0 || twice.count(*level) != 0) {
            if (twice.insert(*level).second) problems->push_back(where + "level " + std::to_string(*level) + " is given twice");
            parsed.erase(*level);
            continue;
        }
        // Checked after the duplicate test, so order matters: 3=x then 3=50 keeps 50, while 3=50
        // then 3=x drops level 3.
        const std::optional<int> points = NumberIn(value, Score::kMinScore, Score::kMaxScore);
        if (!points) {
            problems->push_back(where + "level " + std::to_string(*level) + "'s points " + QuotedForMessage(value) +
                                " are not a score");
            continue;
        }
        parsed[*level] = *points;
    }
    return parsed;
}

std::string BestScores::Format(const std::map<int, int>& bests) {
    std::string text = "# Thermaze best scores, level=points, written by the game\n";
    for (const auto& [level, points] : bests) text += std::to_string(level) + "=" + std::to_string(points) + "\n";
    return text;
}

void BestScores::Load() {
    // Cleared first, so a missing or unreadable file leaves no bests from an earlier load.
    bests.clear();
    if (path.empty()) return;
    std::string content;
    std::string reason;
    std::vector<std::string> problems;
    switch (ReadSmallFile(path, kMaxBytes, &content, &reason)) {
        case SmallFileRead::Missing:
            return;
        case SmallFileRead::Unreadable:
            problems.push_back("cannot be read (" + reason + ")");
            break;
        case SmallFileRead::Read:
            bests = Parse(content, levelCount, &problems);
            break;
    }
    if (problems.empty()) return;
    Log(0) << "ERROR: best scores file '" << path << "': " << problems.front();
    if (problems.size() > 1) Log(0) << " (and " << problems.size() - 1 << " more)";
    Log(0) << "; the bests it cannot give start afresh" << std::endl;
}

std::optional<int> BestScores::Get(int number) const {
    const auto found = bests.find(number);
    if (found == bests.end()) return std::nullopt;
    return found->second;
}

bool BestScores::Offer(int number, int total) {
    // The same range Parse accepts, so no level is written that reading would refuse.
    if (number < 1 || number > levelCount) return false;
    const std::optional<int> best = Get(number);
    // An equal total is no new best and causes no write.
    if (best && *best >= total) return false;
    bests[number] = total;
    Save();
    return true;
}

void BestScores::Save() {
    if (path.empty()) return;
    // Stays as the reason when the folders fail, since the write is then skipped; a failed write
    // puts its own reason here.
    std::string reason = "its folder cannot be made";
    if (MakePrivateFoldersFor(path) && WriteFileAtomically(path, Format(bests), &reason)) return;
    // Once is enough: every later best would repeat it.
    if (!failureSaid) {
        Log(0) << "ERROR: Cannot save the best scores to '" << path << "' (" << reason
               << "); they hold for this run only" << std::endl;
        // Silences the message only: each later best still tries to save, and a success writes the
        // earlier ones too.
        failureSaid = true;
    }
}
