#pragma once

#include <string>
#include <vector>

// Replaces the file at `path` with `content` so that a crash or power loss at any moment leaves either the
// old file or the new one, never a partial one: the content goes to a fresh temporary file next to the file,
// is synced to disk, renamed over it, and the folder is synced. A `path` that is a symbolic link is saved
// through to the file it leads to (the link stays); the temporary file is created exclusively and never
// through a link, so nothing planted beside the file is written to. An existing file that no one may write
// to is left alone: the player protected it. The new file keeps the old one's permissions (a new file gets
// 0644 less the umask). False when any step failed, with the reason in `error` when given; the old file is
// then untouched and the temporary file removed.
bool WriteFileAtomically(const std::string& path, const std::string& content, std::string* error = nullptr);

// Removes what earlier writes to `path` left when they were cut short (a kill, a power loss): their
// temporary files next to the file (next to the file a link leads to), named path.tmp.<process>.<number>,
// whose process has ended. A running process's file, this process's own, and every other name or anything
// that is no file or link stay as they are; a link is removed itself, never what it leads to. The names
// removed, in no particular order.
std::vector<std::string> RemoveLeftoverTemporaryFiles(const std::string& path);

// The steps of one atomic write, in order: a crash test kills the writer at each of them.
enum class AtomicWriteStep { TemporaryCreated, ContentWritten, ContentSynced, Renamed, FolderSynced };

// Called after each step of every later write (null: none). A test hook; the game never sets it.
void SetAtomicWriteObserver(void (*observer)(AtomicWriteStep step));
