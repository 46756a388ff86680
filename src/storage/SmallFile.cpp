/*
 * Reads a whole regular file into memory up to a size limit, telling a missing file from an
 * unusable one. The file is opened first and then examined through its descriptor, so the checks
 * and the read concern the same file even if the path changes meanwhile.
 */
#include "storage/SmallFile.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace {

// Closes the descriptor when the reader is done with it, on every path.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd(fd) {}
    ~OpenFile() {
        if (fd >= 0) close(fd);
    }
    // A copy would close the same descriptor twice.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int Get() const { return fd; }

private:
    int fd;
};

SmallFileRead Unreadable(std::string* content, std::string* reason, const std::string& why) {
    // Drops any part already read, so a failed read never hands over half a file.
    content->clear();
    *reason = why;
    return SmallFileRead::Unreadable;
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

}  // namespace

SmallFileRead ReadSmallFile(const std::string& path, std::size_t maxBytes, std::string* content,
                            std::string* reason) {
    content->clear();
    // Without O_NONBLOCK, opening a FIFO that has no writer would wait here, before fstat could
    // refuse it.
    const OpenFile file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.Get() < 0) {
        if (errno == ENOENT) return SmallFileRead::Missing;
        return Unreadable(content, reason, std::strerror(errno));
    }
    struct stat status;
    if (fstat(file.Get(), &status) != 0) return Unreadable(content, reason, std::strerror(errno));
    if (!S_ISREG(status.st_mode))
        return Unreadable(content, reason, S_ISDIR(status.st_mode) ? "a folder" : "not a file");
    // The extra byte reveals an oversized file: with a limit of 4096, a longer file yields 4097
    // bytes and is refused, while one of exactly 4096 passes.
    if (!ReadUpTo(file.Get(), maxBytes + 1, content))
        return Unreadable(content, reason, std::strerror(errno));
    if (content->size() > maxBytes) return Unreadable(content, reason, "too large");
    return SmallFileRead::Read;
}
