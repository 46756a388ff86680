#include <gtest/gtest.h>

#include <limits>

#include "core/GameClock.h"
#include "support/TestSupport.h"

namespace {

// The clock of a fresh process (each test runs in its own) starts with nothing paused, so it reads what SDL
// reads; the steps are taken from wherever the test puts SDL's clock.
TEST(GameClock, StandsStillWhilePausedAndGoesOnFromWhereItStopped) {
    struct Case {
        const char* what;
        Uint32 sdlStart;
    };
    const Case cases[] = {
        {"an ordinary time", 10000},
        {"a pause across SDL's wrap", std::numeric_limits<Uint32>::max() - 30000},
    };
    testsupport::SetDeadline(std::numeric_limits<Uint32>::max());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::SetTicks(c.sdlStart);
        const Uint32 start = GameClock::Now();
        testsupport::AdvanceTicks(500);
        EXPECT_EQ(GameClock::Now() - start, 500u);

        GameClock::Pause();
        EXPECT_TRUE(GameClock::IsPaused());
        testsupport::AdvanceTicks(40000);
        GameClock::Pause();  // a second pause does not restart the stop
        testsupport::AdvanceTicks(20000);
        EXPECT_EQ(GameClock::Now() - start, 500u);

        GameClock::Resume();
        EXPECT_FALSE(GameClock::IsPaused());
        EXPECT_EQ(GameClock::Now() - start, 500u);
        testsupport::AdvanceTicks(250);
        GameClock::Resume();  // not paused: nothing to resume
        EXPECT_EQ(GameClock::Now() - start, 750u);
    }
}

}  // namespace
