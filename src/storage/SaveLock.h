#pragma once

#include <string>

// One game at a time on one progress file: two copies playing side by side would each write their own
// progress over the other's. The lock is an flock on "<progress file>.lock" beside it, which the kernel lets
// go of when the process ends in any way, a kill included, so a crashed game never stops the next start. A
// browser has no other copy to fear, and a folder where no lock file can be made must not stop the game:
// both count as held.
class SaveLock {
public:
    enum class Outcome {
        Held,            // this game is the only one on the progress
        TakenByAnother,  // another copy plays on it
        Unavailable,     // no lock could be made (logged); the game plays on without one
    };

    explicit SaveLock(const std::string& progressFile);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    Outcome GetOutcome() const { return outcome; }
    bool TakenByAnother() const { return outcome == Outcome::TakenByAnother; }
    const std::string& GetLockFile() const { return lockFile; }

private:
    Outcome Take();

    const std::string lockFile;
    int fd = -1;
    Outcome outcome;
};
