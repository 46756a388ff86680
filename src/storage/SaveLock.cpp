/*
 * Takes an exclusive flock on a file beside the progress file and holds it for the object's
 * lifetime. The constructor runs Take once and keeps its outcome; the destructor closes the
 * descriptor, which releases the lock.
 */
#include "storage/SaveLock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <ostream>

#include "core/Log.h"
#include "storage/PrivateFolders.h"

namespace {

void LogPlayingUnlocked(const std::string& lockFile, int error) {
    Log(0) << "ERROR: cannot make the lock file '" << lockFile << "': " << std::strerror(error)
           << "; playing on without it" << std::endl;
}

}  // namespace

// Members are initialised in declaration order, so lockFile and fd must stay declared before
// outcome: Take uses the one and sets the other.
SaveLock::SaveLock(const std::string& progressFile) : lockFile(progressFile + ".lock"), outcome(Take()) {}

SaveLock::~SaveLock() {
    if (fd >= 0) close(fd);
}

// In a browser, where one page is one game, the C library's flock pretends to succeed.
SaveLock::Outcome SaveLock::Take() {
    if (!MakePrivateFoldersFor(lockFile)) {
        LogPlayingUnlocked(lockFile, errno);
        return Outcome::Unavailable;
    }
    fd = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // An existing lock file that cannot be opened for writing will do: flock needs no write
    // access.
    if (fd < 0 && (errno == EACCES || errno == EROFS))
        fd = open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        LogPlayingUnlocked(lockFile, errno);
        return Outcome::Unavailable;
    }
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int error = errno;
        if (error == EWOULDBLOCK) return Outcome::TakenByAnother;
        LogPlayingUnlocked(lockFile, error);
        return Outcome::Unavailable;
    }
    return Outcome::Held;
}
