#pragma once

#include <ostream>

// The game's diagnostics: stream 0 is standard error (every error message), any other number standard output.
std::ostream& Log(int stream);

// Kept for the handheld build's habits; nothing reads it, so nothing is ever filtered. That is why the start-up
// line "Logging is disabled" is printed while every message still comes out: the line is kept as it always was.
void SetLogLevel(int level);
int GetLogLevel();
