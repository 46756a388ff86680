#include "levels/ProgressFile.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "levels/AtomicFile.h"

namespace {

constexpr int kMaxKeptAside = 1000;

// Closes the descriptor when the reader is done with it, on every path.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd(fd) {}
    ~OpenFile() {
        if (fd >= 0) close(fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int Get() const { return fd; }

private:
    int fd;
};

ProgressFile::ReadResult Unreadable(std::string* reason, const std::string& why) {
    *reason = why;
    return ProgressFile::ReadResult::Unreadable;
}

// Reads up to `limit` bytes; false on a read error (errno says which).
bool ReadUpTo(int fd, std::size_t limit, std::string* content) {
    content->clear();
    char buffer[4096];
    while (content->size() < limit) {
        const std::size_t wanted = std::min(sizeof buffer, limit - content->size());
        const ssize_t got = read(fd, buffer, wanted);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (got == 0) break;
        content->append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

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
    content->clear();
    // Non-blocking, so that a FIFO in the file's place cannot hold the game up; it is refused just below.
    const OpenFile file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.Get() < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        return Unreadable(reason, std::strerror(errno));
    }
    struct stat status;
    if (fstat(file.Get(), &status) != 0) return Unreadable(reason, std::strerror(errno));
    if (!S_ISREG(status.st_mode))
        return Unreadable(reason, S_ISDIR(status.st_mode) ? "a folder" : "not a file");
    if (!ReadUpTo(file.Get(), kMaxBytes + 1, content)) {
        const std::string why = std::strerror(errno);
        content->clear();
        return Unreadable(reason, why);
    }
    if (content->size() > kMaxBytes) {
        content->clear();
        return Unreadable(reason, "too large");
    }
    return ReadResult::Read;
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
