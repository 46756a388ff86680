/*
 * Maps stream numbers to the standard streams and stores a level.
 */
#include "core/Log.h"

#include <iostream>

namespace {
int logLevel = 0;
}

std::ostream& Log(int stream) { return stream == 0 ? std::cerr : std::cout; }

void SetLogLevel(int level) { logLevel = level; }

int GetLogLevel() { return logLevel; }
