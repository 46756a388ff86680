// File faults: readdir, read, write, fsync and rename go to the C library unless the test made them fail, on
// the files it named and after the bytes it allowed.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

#include "support/StandIns.h"
#include "support/TestSupport.h"

namespace {

using testsupport::FileCall;

// A file call made to fail on purpose (FailFileCall); error 0: none.
struct FileFault {
    FileCall call = FileCall::Read;
    int error = 0;
    std::string name;
    std::size_t bytesLeft = 0;
    int failures = 0;
};

struct FileFaults {
    int folderReadError = 0;
    FileFault fault;
};

FileFaults& F() {
    static FileFaults faults;
    return faults;
}

// The last part of a path.
std::string NameOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The name of the file open as `fd`, as the kernel knows it.
std::string NameOf(int fd) {
    char target[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
    return length < 0 ? std::string() : NameOf(std::string(target, static_cast<std::size_t>(length)));
}

// Whether the armed fault concerns this call on this file; `name` is only worked out when one is armed.
template <typename NameGetter>
bool FaultConcerns(FileCall call, NameGetter name) {
    const FileFault& fault = F().fault;
    return fault.error != 0 && fault.call == call && name().compare(0, fault.name.size(), fault.name) == 0;
}

// Fails the call now (errno set, true), or lets through no more than the bytes left before the fault.
bool FaultStrikes(std::size_t* count) {
    FileFault& fault = F().fault;
    if (fault.bytesLeft == 0) {
        ++fault.failures;
        errno = fault.error;
        return true;
    }
    *count = std::min(*count, fault.bytesLeft);
    return false;
}

void BytesPassed(ssize_t bytes) {
    if (bytes > 0) F().fault.bytesLeft -= static_cast<std::size_t>(bytes);
}

std::string UnwrappedFolderReads() {
    DIR* directory = opendir(".");
    if (!directory) return "";
    const int savedError = F().folderReadError;
    F().folderReadError = EIO;
    errno = 0;
    const bool caught = readdir(directory) == nullptr && errno == EIO;
    F().folderReadError = savedError;
    closedir(directory);
    return caught ? "" : " readdir";
}

// Tried on a file of our own in the working folder.
std::string UnwrappedReadsAndWrites() {
    const std::string probe = "wrap-probe";
    const std::string moved = "wrap-probe-moved";
    const int fd = open(probe.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return " (no probe file)";
    const FileFault saved = F().fault;
    std::string missed;
    const auto failsWithEio = [&](FileCall call, const char* label, const std::function<long()>& attempt) {
        testsupport::FailFileCall(call, EIO, probe);
        errno = 0;
        if (attempt() != -1 || errno != EIO) missed += label;
    };
    char byte = 0;
    failsWithEio(FileCall::Write, " write", [&] { return static_cast<long>(write(fd, &byte, 1)); });
    failsWithEio(FileCall::Read, " read", [&] { return static_cast<long>(read(fd, &byte, 1)); });
    failsWithEio(FileCall::Fsync, " fsync", [&] { return static_cast<long>(fsync(fd)); });
    failsWithEio(FileCall::Rename, " rename",
                 [&] { return static_cast<long>(rename(probe.c_str(), moved.c_str())); });
    F().fault = saved;
    close(fd);
    unlink(probe.c_str());
    unlink(moved.c_str());
    return missed;
}

}  // namespace

namespace testsupport::standins {

void ResetFileFaults() { F() = FileFaults(); }

std::string UnwrappedFileCalls() { return UnwrappedFolderReads() + UnwrappedReadsAndWrites(); }

}  // namespace testsupport::standins

extern "C" {

// With 64-bit file offsets on a 32-bit system, dirent.h renames readdir to readdir64; both are wrapped so the
// game's call is caught either way.
dirent* __real_readdir(DIR*);
dirent64* __real_readdir64(DIR*);
ssize_t __real_read(int, void*, size_t);
ssize_t __real_write(int, const void*, size_t);
int __real_fsync(int);
int __real_rename(const char*, const char*);

dirent* __wrap_readdir(DIR* directory) {
    if (F().folderReadError == 0) return __real_readdir(directory);
    errno = F().folderReadError;
    return nullptr;
}

dirent64* __wrap_readdir64(DIR* directory) {
    if (F().folderReadError == 0) return __real_readdir64(directory);
    errno = F().folderReadError;
    return nullptr;
}

ssize_t __wrap_read(int fd, void* buffer, size_t count) {
    if (!FaultConcerns(FileCall::Read, [fd] { return NameOf(fd); })) return __real_read(fd, buffer, count);
    if (FaultStrikes(&count)) return -1;
    const ssize_t got = __real_read(fd, buffer, count);
    BytesPassed(got);
    return got;
}

ssize_t __wrap_write(int fd, const void* buffer, size_t count) {
    if (!FaultConcerns(FileCall::Write, [fd] { return NameOf(fd); })) return __real_write(fd, buffer, count);
    if (FaultStrikes(&count)) return -1;
    const ssize_t written = __real_write(fd, buffer, count);
    BytesPassed(written);
    return written;
}

int __wrap_fsync(int fd) {
    std::size_t none = 0;
    if (FaultConcerns(FileCall::Fsync, [fd] { return NameOf(fd); }) && FaultStrikes(&none)) return -1;
    return __real_fsync(fd);
}

int __wrap_rename(const char* from, const char* to) {
    std::size_t none = 0;
    if (FaultConcerns(FileCall::Rename, [from] { return NameOf(std::string(from)); }) && FaultStrikes(&none))
        return -1;
    return __real_rename(from, to);
}

}  // extern "C"

namespace testsupport {

void FailFolderReads(int error) { F().folderReadError = error; }

void FailFileCall(FileCall call, int error, const std::string& name, std::size_t bytesFirst) {
    FileFault& fault = F().fault;
    fault.call = call;
    fault.error = error;
    fault.name = name;
    fault.bytesLeft = bytesFirst;
}

void StopFailingFileCalls() { F().fault.error = 0; }
int FileCallFailures() { return F().fault.failures; }

}  // namespace testsupport
