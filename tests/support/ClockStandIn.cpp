// The clock: SDL_GetTicks and SDL_Delay read and move a clock the test sets, time() returns what the test
// says, and RunAt actions run as the clock reaches them.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <functional>
#include <utility>

#include "support/StandIns.h"
#include "support/TestSupport.h"

namespace {

constexpr Uint32 kStartTicks = 10000;
constexpr Uint32 kDefaultDeadline = 4u * 60u * 60u * 1000u;
constexpr int kSpinLimit = 1000;  // clock reads without a pause before the clock moves on by itself
constexpr long kStartTime = 1000000;

struct Clock {
    Uint32 ticks = kStartTicks;
    // Time the clock really moved since the reset, in a count that never wraps: the clock value itself wraps
    // after 49.7 days, and a deadline or a due time must not pass (or never come) because of that.
    std::uint64_t elapsed = 0;
    std::uint64_t deadline = kDefaultDeadline;
    int readsWithoutPause = 0;
    std::deque<std::pair<Uint32, std::function<void()>>> actions;  // sorted by time
    long timeValue = kStartTime;
};

Clock& C() {
    static Clock clock;
    return clock;
}

void Tick(Uint32 ms) {
    C().ticks += ms;
    C().elapsed += ms;
}

}  // namespace

namespace testsupport::standins {

Uint32 Now() { return C().ticks; }
bool HasCome(Uint32 at) { return static_cast<Sint32>(C().ticks - at) >= 0; }
bool ComesBefore(Uint32 a, Uint32 b) {
    return static_cast<Sint32>(a - C().ticks) < static_cast<Sint32>(b - C().ticks);
}
Uint32 When(Uint32 at) { return at == 0 ? C().ticks : at; }

bool NoteReadWithoutPause() {
    Clock& c = C();
    if (++c.readsWithoutPause <= kSpinLimit) return false;
    c.readsWithoutPause = 0;
    Tick(1);
    return true;
}

void CheckDeadline() {
    if (C().elapsed > C().deadline) {
        std::fprintf(
            stderr,
            "\nTEST CLOCK PASSED ITS DEADLINE (%llu ms of game time since the reset): the game is waiting "
            "for something the test never scripted.\n",
            static_cast<unsigned long long>(C().deadline));
        std::fflush(stderr);
        std::abort();
    }
}

void RunDueActions() {
    Clock& c = C();
    while (!c.actions.empty() && HasCome(c.actions.front().first)) {
        const std::function<void()> action = std::move(c.actions.front().second);
        c.actions.pop_front();
        action();
    }
}

void ResetClock() { C() = Clock(); }

std::string UnwrappedClockCalls() {
    Clock& c = C();
    const long savedTime = c.timeValue;
    c.timeValue = 123456789;
    const bool caught = time(nullptr) == 123456789;
    c.timeValue = savedTime;
    return caught ? "" : " time";
}

}  // namespace testsupport::standins

extern "C" {

Uint32 __wrap_SDL_GetTicks() {
    testsupport::standins::NoteReadWithoutPause();
    testsupport::standins::CheckDeadline();
    return C().ticks;
}

void __wrap_SDL_Delay(Uint32 ms) {
    C().readsWithoutPause = 0;
    Tick(ms);
    testsupport::standins::CheckDeadline();
    testsupport::standins::RunDueActions();
}

time_t __wrap_time(time_t* out) {
    const time_t value = static_cast<time_t>(C().timeValue);
    if (out) *out = value;
    return value;
}

// A C library with a 64-bit time_t on a 32-bit CPU (musl there, or glibc with _TIME_BITS=64) renames time() in
// its header, so the game's calls reach this name instead.
time_t __wrap___time64(time_t* out) { return __wrap_time(out); }

}  // extern "C"

namespace testsupport {

Uint32 Ticks() { return C().ticks; }
void SetTicks(Uint32 ms) { C().ticks = ms; }
void AdvanceTicks(Uint32 ms) { Tick(ms); }
// The deadline lies ahead of the clock, across the wrap when it must: the unsigned distance from now.
void SetDeadline(Uint32 ms) { C().deadline = C().elapsed + static_cast<Uint32>(ms - C().ticks); }

void RunAt(Uint32 at, std::function<void()> action) {
    auto& actions = C().actions;
    auto position = std::upper_bound(actions.begin(), actions.end(), at, [](Uint32 time, const auto& entry) {
        return standins::ComesBefore(time, entry.first);
    });
    actions.insert(position, {at, std::move(action)});
}

void SetTime(long seconds) { C().timeValue = seconds; }

}  // namespace testsupport
