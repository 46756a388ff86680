#pragma once

#include <ostream>

// The game's diagnostics: stream 0 is standard error (every error message), any other number standard output.
std::ostream& Log(int stream);

// Kept for the handheld build's habits; nothing reads it.
void SetLogLevel(int level);
int GetLogLevel();
