#include "storage/ProgressFile.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cstring>

#include "storage/AtomicFile.h"

namespace {

constexpr int kMaxKeptAside = 1000;

// Moves `from` to `to` only if nothing is called `to` yet.
bool RenameWithoutReplacing(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    // A file system without the no-replace rename: check first, which is good enough for one player.
    struct stat status;
    if (lstat(to.c_str(), &status) == 0) {
        errno = EEXIST;
        return false;
    }
    return rename(from.c_str(), to.c_str()) == 0;
}

// True when there is no file, link or anything else at `path`.
bool NothingAt(const std::string& path) {
    struct stat status;
    return lstat(path.c_str(), &status) != 0 && errno == ENOENT;
}

}  // namespace

ProgressFile::ReadResult ProgressFile::Read(std::string* content, std::string* reason) const {
    return ReadSmallFile(path, kMaxBytes, content, reason);
}

bool ProgressFile::KeepAside(std::string* keptAs, std::string* reason) const {
    for (int number = 0; number < kMaxKeptAside; ++number) {
        const std::string name = path + ".bad" + (number == 0 ? "" : "." + std::to_string(number));
        if (RenameWithoutReplacing(path, name)) {
            *keptAs = name;
            return true;
        }
        if (errno == ENOENT && NothingAt(path)) {
            keptAs->clear();
            return true;
        }
        if (errno != EEXIST) {
            *reason = std::strerror(errno);
            return false;
        }
    }
    *reason = "too many kept files";
    return false;
}

bool ProgressFile::Write(const std::string& content, std::string* reason) const {
    return WriteFileAtomically(path, content, reason);
}

std::vector<std::string> ProgressFile::RemoveLeftovers() const { return RemoveLeftoverTemporaryFiles(path); }
