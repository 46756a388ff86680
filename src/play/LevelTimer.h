#pragma once

#include <SDL/SDL.h>

#include "media/Sprite.h"

// The time the player has to lay pieces before the coolant starts, shown as a bar that fills its picture from
// the bottom up. It reads the game clock, so a pause stops it and an open question box does not.
class LevelTimer : public Sprite {
public:
    explicit LevelTimer(Uint32 duration);

    // Starts a new count; the bar empties.
    void Start();
    // Only says that the expiry has been acted on: the bar stays where the clock puts it.
    void Stop() { running = false; }
    bool IsRunning() const { return running; }

    // 0 before the first Start; never more than the duration.
    Uint32 Elapsed() const;
    // Strictly more than the duration has passed since Start (never before the first Start).
    bool IsExpired() const;

    // Draws the timer when its picture changes: when marked dirty (the play screen's full redraw paints over
    // it) or when the bar has grown by a row, about every 139 ms; a full bar stands still.
    void Tick();
    void Draw() override;

private:
    Uint32 BarHeight() const;

    Uint32 startTicks = 0;  // game clock; any value, 0 included, is a real start once `started`
    Uint32 drawnBarHeight = 0;
    Uint32 duration = 0;
    bool started = false;
    bool running = false;
};
