/*
 * Owns the progress file's SaveLock for its whole lifetime and leaves telling the player to
 * SecondCopyNotice.
 */
#include "app/SaveGuard.h"

#include "app/SecondCopyNotice.h"
#include "storage/SaveLock.h"

SaveGuard::SaveGuard(const std::string& progressFile)
    : progressFile(progressFile), lock(std::make_unique<SaveLock>(progressFile)) {}

// Defined here because unique_ptr needs the complete SaveLock to delete it.
SaveGuard::~SaveGuard() = default;

bool SaveGuard::AnotherCopyPlays() const { return lock->TakenByAnother(); }

int SaveGuard::GiveWay() const { return SecondCopyNotice(progressFile).Tell(); }
