// The test harness itself: the game's tests are only as good as the clock they run on.
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace {

constexpr Uint32 kNearTheWrap = 0xFFFFFFFFu - 1000;

TEST(TestHarness, EventsActionsAndJoystickChangesComeOnTimeAcrossTheClockWrap) {
    testsupport::SetTicks(kNearTheWrap);
    testsupport::KeyDown(SDLK_a, kNearTheWrap + 2000);  // 999 after the wrap
    testsupport::SetButton(3, true, kNearTheWrap + 1500);
    bool actionRan = false;
    testsupport::RunAt(kNearTheWrap + 1800, [&] { actionRan = true; });

    SDL_Event event;
    SDL_Delay(1200);
    EXPECT_EQ(SDL_PollEvent(&event), 0) << "not yet: the clock is just past the wrap";
    EXPECT_FALSE(actionRan);
    SDL_Delay(700);
    EXPECT_TRUE(actionRan);
    EXPECT_EQ(SDL_PollEvent(&event), 0);
    SDL_Delay(200);
    ASSERT_EQ(SDL_PollEvent(&event), 1);
    EXPECT_EQ(event.key.keysym.sym, SDLK_a);
    SDL_Joystick* pad = SDL_JoystickOpen(0);
    EXPECT_EQ(SDL_JoystickGetButton(pad, 3), 1);
}

// The game's quit check takes quit requests with SDL_PeepEvents; a plain comparison of clock values there
// handed over a request scheduled just after the wrap at once and held back one scheduled just before it.
TEST(TestHarness, PeepEventsTakesOnlyDueEventsAcrossTheClockWrap) {
    struct Case {
        const char* what;
        Uint32 quitAt;
        Uint32 clockThen;
        int due;
    };
    const Case cases[] = {
        {"after the wrap, clock before it", kNearTheWrap + 2000, kNearTheWrap + 500, 0},
        {"before the wrap, clock after it", kNearTheWrap + 500, kNearTheWrap + 2000, 1},
        {"after the wrap, clock not yet there", kNearTheWrap + 2000, kNearTheWrap + 1500, 0},
        {"after the wrap, clock there", kNearTheWrap + 2000, kNearTheWrap + 2000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::Reset();
        testsupport::SetTicks(kNearTheWrap);
        testsupport::QuitRequest(c.quitAt);
        testsupport::SetTicks(c.clockThen);
        SDL_Event event;
        EXPECT_EQ(SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_QUITMASK), c.due);
        EXPECT_EQ(SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_QUITMASK), c.due);
        EXPECT_EQ(testsupport::PendingEvents(), 1 - c.due);
    }
}

TEST(TestHarness, TheDeadlineCountsGameTimeAcrossTheWrap) {
    testsupport::SetTicks(kNearTheWrap);
    testsupport::SetDeadline(kNearTheWrap + 5000);
    SDL_Delay(4000);  // across the wrap, still before the deadline: no abort
    EXPECT_EQ(testsupport::Ticks(), kNearTheWrap + 4000);
    EXPECT_DEATH(SDL_Delay(2000), "TEST CLOCK PASSED ITS DEADLINE");
}

}  // namespace
