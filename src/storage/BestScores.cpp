#include "storage/BestScores.h"

#include <cctype>
#include <ostream>
#include <set>

#include "core/Log.h"
#include "core/Score.h"
#include "storage/AtomicFile.h"
#include "storage/PrivateFolders.h"
#include "storage/SmallFile.h"

namespace {

// A line quoted in a message: never longer than this, and only printable characters, since the file may hold
// anything.
constexpr std::string::size_type kMostQuoted = 24;

std::string Quoted(const std::string& text) {
    std::string shown;
    for (const char c : text.substr(0, kMostQuoted)) shown += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
    if (text.size() > kMostQuoted) shown += "...";
    return "'" + shown + "'";
}

std::string Trimmed(const std::string& text) {
    const std::string::size_type first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A whole number from `low` to `high` in plain digits, a minus sign allowed before them; nothing otherwise.
std::optional<int> NumberIn(const std::string& text, int low, int high) {
    const std::string digits = !text.empty() && text[0] == '-' ? text.substr(1) : text;
    // Nine digits at most: the score's own limit, and no overflow in the conversion.
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    for (const char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    }
    const int value = std::stoi(text);
    if (value < low || value > high) return std::nullopt;
    return value;
}

}  // namespace

BestScores::BestScores(std::string path, int levelCount) : path(std::move(path)), levelCount(levelCount) {}

std::string BestScores::BesideProgress(const std::string& progressPath) {
    const std::string::size_type slash = progressPath.rfind('/');
    return (slash == std::string::npos ? std::string() : progressPath.substr(0, slash + 1)) + kFileName;
}

std::map<int, int> BestScores::Parse(const std::string& text, int levelCount, std::vector<std::string>* problems) {
    std::map<int, int> parsed;
    if (Trimmed(text).find_first_not_of('\n') == std::string::npos) {
        problems->push_back("it is empty");
        return parsed;
    }
    if (text.find('\0') != std::string::npos) {
        problems->push_back("it is no text file");
        return parsed;
    }
    std::set<int> twice;
    std::string::size_type start = 0;
    for (int number = 1; start <= text.size(); ++number) {
        std::string::size_type end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = Trimmed(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == '#') continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        const std::string::size_type equals = line.find('=');
        const std::optional<int> level =
            equals == std::string::npos ? std::nullopt : NumberIn(Trimmed(line.substr(0, equals)), 1, levelCount);
        if (!level) {
            problems->push_back(where + Quoted(line) + " is not level=points for a level of 1 to " +
                                std::to_string(levelCount));
            continue;
        }
        // Which of two bests was meant cannot be told: neither is used.
        if (parsed.count(*level) != 0 || twice.count(*level) != 0) {
            if (twice.insert(*level).second) problems->push_back(where + "level " + std::to_string(*level) + " is given twice");
            parsed.erase(*level);
            continue;
        }
        const std::string value = Trimmed(line.substr(equals + 1));
        const std::optional<int> points = NumberIn(value, Score::kMinScore, Score::kMaxScore);
        if (!points) {
            problems->push_back(where + "level " + std::to_string(*level) + "'s points " + Quoted(value) +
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
    if (number < 1 || number > levelCount) return false;
    const std::optional<int> best = Get(number);
    if (best && *best >= total) return false;
    bests[number] = total;
    Save();
    return true;
}

void BestScores::Save() {
    if (path.empty()) return;
    std::string reason = "its folder cannot be made";
    if (MakePrivateFoldersFor(path) && WriteFileAtomically(path, Format(bests), &reason)) return;
    // Once is enough: every later best would repeat it.
    if (!failureSaid) {
        Log(0) << "ERROR: Cannot save the best scores to '" << path << "' (" << reason
               << "); they hold for this run only" << std::endl;
        failureSaid = true;
    }
}
