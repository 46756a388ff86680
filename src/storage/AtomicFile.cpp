#include "storage/AtomicFile.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr int kMaxLinkHops = 40;
constexpr int kMaxNameTries = 100;
// More digits than any process number has: such a name was never made by this writer.
constexpr std::string::size_type kMaxProcessDigits = 9;

void (*writeObserver)(AtomicWriteStep) = nullptr;

void Reached(AtomicWriteStep step) {
    if (writeObserver) writeObserver(step);
}

std::string NameOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool Fail(std::string* error, const std::string& reason) {
    if (error) *error = reason;
    return false;
}

bool FailWithErrno(std::string* error) { return Fail(error, std::strerror(errno)); }

// The file a chain of links ends at; `path` itself when it is no link. A relative link is read from the
// link's own folder. False for a chain that loops or cannot be read.
bool ResolveLinks(const std::string& path, std::string* target, std::string* error) {
    std::string current = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat status;
        if (lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            *target = current;
            return true;
        }
        char buffer[4096];
        const ssize_t length = readlink(current.c_str(), buffer, sizeof buffer - 1);
        if (length < 0) return FailWithErrno(error);
        const std::string next(buffer, static_cast<std::size_t>(length));
        current =
            next[0] == '/' || current.find('/') == std::string::npos ? next : FolderOf(current) + "/" + next;
    }
    return Fail(error, "too many levels of links");
}

mode_t DefaultMode() {
    const mode_t mask = umask(022);
    umask(mask);
    return 0644 & ~mask;
}

// The mode the new file takes; false when the existing file is protected against writing or is no file.
bool ModeForReplacement(const std::string& target, mode_t* mode, std::string* error) {
    struct stat status;
    if (stat(target.c_str(), &status) != 0) {
        if (errno != ENOENT) return FailWithErrno(error);
        *mode = DefaultMode();
        return true;
    }
    if (!S_ISREG(status.st_mode)) return Fail(error, "not a regular file");
    // Checking the bits as well keeps a protected file protected from a player running as root.
    if ((status.st_mode & 0222) == 0 || access(target.c_str(), W_OK) != 0)
        return Fail(error, "write-protected");
    *mode = status.st_mode & 07777;
    return true;
}

bool WriteAll(int fd, const std::string& content) {
    const char* next = content.data();
    std::string::size_type left = content.size();
    while (left > 0) {
        const ssize_t written = write(fd, next, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        next += written;
        left -= static_cast<std::string::size_type>(written);
    }
    return true;
}

// A name no one else uses, opened by us alone: an existing file or link of that name is never opened.
int CreateTemporary(const std::string& target, std::string* temporary) {
    static unsigned serial = 0;
    for (int attempt = 0; attempt < kMaxNameTries; ++attempt) {
        *temporary = target + ".tmp." + std::to_string(getpid()) + "." + std::to_string(++serial);
        const int fd = open(temporary->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool WriteTemporary(int fd, const std::string& content, mode_t mode, std::string* error) {
    if (!WriteAll(fd, content)) return FailWithErrno(error);
    Reached(AtomicWriteStep::ContentWritten);
    if (fchmod(fd, mode) != 0 || fsync(fd) != 0) return FailWithErrno(error);
    Reached(AtomicWriteStep::ContentSynced);
    return true;
}

// Makes the rename itself durable. Some file systems cannot sync a folder; the new file is in place by then,
// so that is no reason to report the save as failed.
void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

bool AllDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// The process that made `name`, when it is `file` + ".tmp.<process>.<number>" as CreateTemporary names a
// temporary file; 0 for any other name.
pid_t WriterOf(const std::string& name, const std::string& file) {
    const std::string prefix = file + ".tmp.";
    if (name.compare(0, prefix.size(), prefix) != 0) return 0;
    const std::string::size_type dot = name.find('.', prefix.size());
    if (dot == std::string::npos) return 0;
    const std::string process = name.substr(prefix.size(), dot - prefix.size());
    if (!AllDigits(process) || process.size() > kMaxProcessDigits || !AllDigits(name.substr(dot + 1)))
        return 0;
    return static_cast<pid_t>(std::stol(process));
}

// Only a process that no longer exists has surely stopped writing; one we may not signal still runs.
bool HasEnded(pid_t process) { return process != getpid() && kill(process, 0) != 0 && errno == ESRCH; }

// Only what CreateTemporary makes, or a link planted in its place; never a folder or a special file.
bool IsFileOrLink(int folder, const char* name) {
    struct stat status;
    return fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
           (S_ISREG(status.st_mode) || S_ISLNK(status.st_mode));
}

struct FolderCloser {
    void operator()(DIR* folder) const { closedir(folder); }
};

}  // namespace

std::vector<std::string> RemoveLeftoverTemporaryFiles(const std::string& path) {
    std::vector<std::string> removed;
    std::string target;
    if (!ResolveLinks(path, &target, nullptr)) return removed;
    const std::unique_ptr<DIR, FolderCloser> folder(opendir(FolderOf(target).c_str()));
    if (!folder) return removed;
    const std::string file = NameOf(target);
    while (const dirent* entry = readdir(folder.get())) {
        const pid_t writer = WriterOf(entry->d_name, file);
        if (writer <= 0 || !HasEnded(writer) || !IsFileOrLink(dirfd(folder.get()), entry->d_name)) continue;
        // Without AT_REMOVEDIR this never removes a folder, and a link goes, not what it leads to.
        if (unlinkat(dirfd(folder.get()), entry->d_name, 0) == 0) removed.push_back(entry->d_name);
    }
    return removed;
}

void SetAtomicWriteObserver(void (*observer)(AtomicWriteStep)) { writeObserver = observer; }

bool WriteFileAtomically(const std::string& path, const std::string& content, std::string* error) {
    std::string target;
    mode_t mode = 0;
    if (!ResolveLinks(path, &target, error) || !ModeForReplacement(target, &mode, error)) return false;

    std::string temporary;
    const int fd = CreateTemporary(target, &temporary);
    if (fd < 0) return FailWithErrno(error);
    Reached(AtomicWriteStep::TemporaryCreated);
    bool written = WriteTemporary(fd, content, mode, error);
    if (close(fd) != 0 && written) written = FailWithErrno(error);
    if (!written || std::rename(temporary.c_str(), target.c_str()) != 0) {
        if (written) FailWithErrno(error);
        unlink(temporary.c_str());
        return false;
    }
    Reached(AtomicWriteStep::Renamed);
    SyncFolder(FolderOf(target));
    Reached(AtomicWriteStep::FolderSynced);
    return true;
}
