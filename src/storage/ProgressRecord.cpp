#include "storage/ProgressRecord.h"

#include <cerrno>
#include <cstdlib>

#include "core/Score.h"

namespace {

bool IsLowerCaseLetter(char c) { return c >= 'a' && c <= 'z'; }

// The white space a stream skips between tokens in the C locale.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

class Tokens {
public:
    explicit Tokens(const std::string& text) : text(text) {
        static const std::string byteOrderMark = "\xEF\xBB\xBF";
        if (text.compare(0, byteOrderMark.size(), byteOrderMark) == 0) position = byteOrderMark.size();
    }
    // False at the end of the text.
    bool Next(std::string* token) {
        while (position < text.size() && IsSpace(text[position])) ++position;
        if (position == text.size()) return false;
        const std::string::size_type start = position;
        while (position < text.size() && !IsSpace(text[position])) ++position;
        token->assign(text, start, position - start);
        return true;
    }

private:
    const std::string& text;
    std::string::size_type position = 0;
};

// The optionally signed decimal number the token starts with, clamped to the range the game can hold; 0 when
// it starts with none. Trailing junk does not cost the player the score before it, but the file is damaged
// all the same. False unless the token was a number in range and nothing else.
bool ParseScore(const std::string& token, int* score) {
    const char* begin = token.c_str();
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(begin, &end, 10);
    if (end == begin) {
        *score = 0;
        return false;
    }
    const bool whole = token.size() == static_cast<std::string::size_type>(end - begin);
    if (errno == 0 && value >= Score::kMinScore && value <= Score::kMaxScore) {
        *score = static_cast<int>(value);
        return whole;
    }
    *score = value < 0 ? Score::kMinScore : Score::kMaxScore;
    return false;
}

}  // namespace

bool ProgressRecord::DecodeLevel(const std::string& token, LevelRecord* record) {
    // Anything else would give a negative win count, which raises the score multiplier above 1 and is written
    // back as a character that is no letter.
    if (token.size() < 2 || !IsLowerCaseLetter(token[0]) || !IsLowerCaseLetter(token[1])) return false;
    record->helpPending = ((token[0] - 'a') & 1) != 0;
    // Past ten wins the multiplier would turn negative and penalties would add points.
    const int completions = token[1] - 'a';
    record->completions = completions > kMaxCompletions ? kMaxCompletions : completions;
    return true;
}

std::string ProgressRecord::EncodeLevel(const LevelRecord& record) {
    std::string line;
    line += static_cast<char>('a' + (record.helpPending ? 1 : 0));
    line += static_cast<char>('a' + record.completions);
    line += '\n';
    return line;
}

bool ProgressRecord::Parse(const std::string& text) {
    Tokens tokens(text);
    std::string token;
    bool wellFormed = true;
    for (LevelRecord& level : levels) {
        if (!tokens.Next(&token)) {
            score = 0;  // the file ended early, before its score
            return false;
        }
        if (!DecodeLevel(token, &level) || token.size() != 2) wellFormed = false;
    }
    if (!tokens.Next(&token)) {
        score = 0;
        return false;
    }
    if (!ParseScore(token, &score)) wellFormed = false;
    return wellFormed && !tokens.Next(&token);
}

std::string ProgressRecord::Format() const {
    std::string text;
    for (const LevelRecord& level : levels) text += EncodeLevel(level);
    text += std::to_string(score) + "\n";
    return text;
}
