/*
 * Subtracts the paused total from SDL's ticks, or returns the frozen reading while paused.
 */
#include "core/GameClock.h"

namespace {

struct ClockState {
    Uint32 pausedTotal = 0;  // SDL ticks spent paused so far, modulo 2^32
    Uint32 stoppedAt = 0;    // the reading while paused
    bool paused = false;
};

ClockState& State() {
    static ClockState state;
    return state;
}

}  // namespace

Uint32 GameClock::Now() {
    const ClockState& state = State();
    return state.paused ? state.stoppedAt : SDL_GetTicks() - state.pausedTotal;
}

void GameClock::Pause() {
    ClockState& state = State();
    if (state.paused) return;
    // Read before paused is set; afterwards Now() would return the old stoppedAt.
    state.stoppedAt = Now();
    state.paused = true;
}

void GameClock::Resume() {
    ClockState& state = State();
    if (!state.paused) return;
    // Stopped at 1000 and resumed at tick 5000, the total becomes 4000 and Now() continues from
    // 1000.
    state.pausedTotal = SDL_GetTicks() - state.stoppedAt;
    state.paused = false;
}

bool GameClock::IsPaused() { return State().paused; }
