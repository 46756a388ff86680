#include "storage/PrivateFolders.h"

#include <errno.h>
#include <sys/stat.h>

namespace {

constexpr mode_t kOwnerOnly = 0700;

bool IsFolder(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

bool MakePrivateFoldersFor(const std::string& path) {
    const std::string::size_type lastSlash = path.rfind('/');
    if (lastSlash == std::string::npos || lastSlash == 0) return true;  // the working folder, or the root
    // Each folder from the top down, so that each is made inside one that exists.
    for (std::string::size_type slash = path.find('/', 1); slash != std::string::npos && slash <= lastSlash;
         slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (folder.empty() || folder.back() == '/') continue;
        // A folder that exists may still refuse mkdir with something other than EEXIST (a read-only mount).
        if (mkdir(folder.c_str(), kOwnerOnly) != 0 && errno != EEXIST && !IsFolder(folder)) return false;
    }
    const std::string folder = path.substr(0, lastSlash);
    if (IsFolder(folder)) return true;
    errno = ENOTDIR;
    return false;
}
