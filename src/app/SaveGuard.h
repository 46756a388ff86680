#pragma once

#include <memory>
#include <string>

class SaveLock;

// Held by the entry point for as long as the game runs: the lock that keeps a second copy off the player's
// progress (see SaveLock).
class SaveGuard {
public:
    explicit SaveGuard(const std::string& progressFile);
    ~SaveGuard();

    bool AnotherCopyPlays() const;
    // For the copy that came second, once its display is open: says so on standard error and on the display
    // (SecondCopyNotice) and returns the exit status, 1.
    int GiveWay() const;

private:
    std::string progressFile;
    std::unique_ptr<SaveLock> lock;
};
