/*
 * Turns the text of a small file into trimmed, numbered lines and helps callers split and report
 * on them. ReadableLines turns down empty or binary text before it cuts anything, and the numbers
 * it stores are what WhereLine puts into messages.
 */
#include "storage/TextLines.h"

#include <cctype>

namespace {

constexpr std::string::size_type kMostQuoted = 24;

std::string Trimmed(const std::string& text) {
    const std::string::size_type first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

std::vector<TextLine> ReadableLines(const std::string& text, std::vector<std::string>* problems) {
    std::vector<TextLine> lines;
    if (Trimmed(text).find_first_not_of('\n') == std::string::npos) {
        problems->push_back("it is empty");
        return lines;
    }
    if (text.find('\0') != std::string::npos) {
        problems->push_back("it is no text file");
        return lines;
    }
    std::string::size_type start = 0;
    // A text that ends in a newline takes one more pass with start equal to the size; that yields
    // an empty line, which is skipped.
    for (int number = 1; start <= text.size(); ++number) {
        std::string::size_type end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = Trimmed(text.substr(start, end - start));
        start = end + 1;
        // The loop header does the counting, so skipped lines still have a number.
        if (line.empty() || line[0] == '#') continue;
        lines.push_back({number, std::move(line)});
    }
    return lines;
}

bool SplitAtEquals(const std::string& line, std::string* name, std::string* value) {
    const std::string::size_type equals = line.find('=');
    // Both outputs are left untouched here; "a=b=c" would give "a" and "b=c".
    if (equals == std::string::npos) return false;
    *name = Trimmed(line.substr(0, equals));
    *value = Trimmed(line.substr(equals + 1));
    return true;
}

std::string QuotedForMessage(const std::string& text) {
    std::string shown;
    // isprint is undefined for a negative char, hence the cast.
    for (const char c : text.substr(0, kMostQuoted))
        shown += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
    if (text.size() > kMostQuoted) shown += "...";
    return "'" + shown + "'";
}

std::string WhereLine(const TextLine& line) { return "line " + std::to_string(line.number) + ": "; }
