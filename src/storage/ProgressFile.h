#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "storage/SmallFile.h"

// The progress file on disk: reading it without trusting it, keeping a damaged one aside, and replacing it
// safely. The path is the caller's choice; the game starts with "levels.sav" in its working folder.
class ProgressFile {
public:
    // The real file is about 300 bytes; anything this large is not one.
    static constexpr std::size_t kMaxBytes = 64 * 1024;

    using ReadResult = SmallFileRead;

    explicit ProgressFile(std::string path = "levels.sav") : path(std::move(path)) {}

    const std::string& GetPath() const { return path; }
    void SetPath(const std::string& newPath) { path = newPath; }

    // Missing when there is no file (a first run). Unreadable, with the reason, when there is something that
    // is no regular file (a folder, a FIFO, a device), cannot be opened or read, or is larger than kMaxBytes.
    // Never blocks on a special file and never reads more than kMaxBytes + 1 bytes.
    ReadResult Read(std::string* content, std::string* reason) const;

    // Renames the file (or the link) at the path to the first free name of path.bad, path.bad.1, path.bad.2
    // ..., never over an existing file. `keptAs` names where it went; it is empty when nothing is at the path
    // (any more): there is nothing to keep then. False, with the reason, when it could not.
    bool KeepAside(std::string* keptAs, std::string* reason) const;

    // Replaces the file atomically (see WriteFileAtomically). False, with the reason, when it could not.
    bool Write(const std::string& content, std::string* reason) const;

    // Removes the temporary files of saves that were cut short (see RemoveLeftoverTemporaryFiles); the
    // names removed.
    std::vector<std::string> RemoveLeftovers() const;

private:
    std::string path;
};
