#pragma once

#include <string>
#include <vector>

// The lines of a small text file the game keeps (settings, bests), as its careful readers take them: blank
// lines and "#" comments skipped, each line trimmed, and the whole text refused when it is empty or binary.
// What the file holds may be anything, so what a message quotes of it is cut short and made printable.
struct TextLine {
    int number = 0;    // from 1, as an editor counts
    std::string text;  // trimmed of spaces, tabs and a carriage return
};

// The lines worth reading in `text`; none, with the reason added to `problems`, when the text is empty or
// holds a NUL byte.
std::vector<TextLine> ReadableLines(const std::string& text, std::vector<std::string>* problems);

// Splits "name = value" at its first '=', both sides trimmed; false when the line has none.
bool SplitAtEquals(const std::string& line, std::string* name, std::string* value);

// `text` in single quotes for a message: at most 24 characters ("..." after), unprintable ones as '?'.
std::string QuotedForMessage(const std::string& text);

// "line N: ", the start of a message about one line.
std::string WhereLine(const TextLine& line);
