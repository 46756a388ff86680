#pragma once

#include <string>

// Makes the folders on the way to the file at `path` that do not exist yet, each readable by its owner only:
// the player's progress is nobody else's business. True when the file's folder exists afterwards; on false,
// errno tells why.
bool MakePrivateFoldersFor(const std::string& path);
