// One game per progress file: the lock beside it, as two copies of the game see it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "storage/SaveLock.h"
#include "support/TestSupport.h"

using testing::HasSubstr;

namespace {

const char* const kProgress = "levels.sav";

TEST(SaveLock, TheFirstCopyHoldsItAndTheSecondIsToldUntilTheFirstEnds) {
    auto first = std::make_unique<SaveLock>(kProgress);
    EXPECT_EQ(first->GetOutcome(), SaveLock::Outcome::Held);
    EXPECT_EQ(first->GetLockFile(), "levels.sav.lock");
    EXPECT_EQ(testsupport::KindOf("levels.sav.lock"), "file");
    {
        const SaveLock second(kProgress);
        EXPECT_TRUE(second.TakenByAnother());
    }
    EXPECT_FALSE(SaveLock("other.sav").TakenByAnother()) << "another progress has a lock of its own";
    first.reset();
    EXPECT_EQ(SaveLock(kProgress).GetOutcome(), SaveLock::Outcome::Held)
        << "the lock file left behind is free";
}

// A copy that is killed cannot clean up after itself: the kernel lets go of its lock.
TEST(SaveLock, ACopyKilledWhilePlayingLeavesNoLockBehind) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const SaveLock held(kProgress);
        const char outcome = held.GetOutcome() == SaveLock::Outcome::Held ? 'H' : 'x';
        if (::write(ready[1], &outcome, 1) != 1) _exit(1);
        for (;;) pause();
    }
    close(ready[1]);
    char outcome = 0;
    ASSERT_EQ(::read(ready[0], &outcome, 1), 1);
    close(ready[0]);
    EXPECT_EQ(outcome, 'H');
    EXPECT_TRUE(SaveLock(kProgress).TakenByAnother()) << "the other process plays";

    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(SaveLock(kProgress).GetOutcome(), SaveLock::Outcome::Held);
}

// Where no lock file can be made, the game plays on: a lock must never be what stops it.
TEST(SaveLock, NoPlaceForTheLockFileIsLoggedAndLetsTheGamePlay) {
    testsupport::WriteFile("not-a-folder", "");
    LogCapture log;
    const SaveLock lock("not-a-folder/levels.sav");
    EXPECT_EQ(lock.GetOutcome(), SaveLock::Outcome::Unavailable);
    EXPECT_FALSE(lock.TakenByAnother());
    EXPECT_THAT(log.Err(), HasSubstr("ERROR: cannot make the lock file 'not-a-folder/levels.sav.lock': "));
    EXPECT_THAT(log.Err(), HasSubstr("; playing on without it\n"));
}

}  // namespace
