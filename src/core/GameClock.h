#pragma once

#include <SDL/SDL.h>

// The clock a level is played by: SDL's millisecond clock less the time spent paused. Everything on the play
// screen that measures time (the level timer, the coolant's passages, notices, animations, the queue's
// slides, held keys) reads it, so a pause stops all of them at once and they go on from where they stood.
// Outside a pause it runs with SDL's clock; like that clock it wraps round after 49.7 days, so a duration is
// always the unsigned difference of two readings, never a comparison of two readings.
class GameClock {
public:
    GameClock() = delete;

    static Uint32 Now();
    // Stops the clock where it stands; nothing when it is already paused.
    static void Pause();
    // Lets it run again from where it stopped; nothing when it is not paused.
    static void Resume();
    static bool IsPaused();
};
