#pragma once

#include <string>

// Replaces the file at `path` with `content` so that a crash or power loss at any moment leaves either the
// old file or the new one, never a partial one: the content goes to a temporary file in the same folder, is
// synced to disk, renamed over `path`, and the folder is synced. False when any step failed; the old file is
// then untouched and the temporary file removed.
bool WriteFileAtomically(const std::string& path, const std::string& content);
