/*
 * Turns the game-clock time since Start into a bar height in whole pixels. Elapsed caps the time
 * at the duration, BarHeight scales it to the picture, and Draw remembers the height it painted.
 * Tick compares against that height, so it repaints only when needed.
 */
#include "play/LevelTimer.h"

#include "core/GameClock.h"
#include "media/ResourceManager.h"

LevelTimer::LevelTimer(Uint32 duration) : Sprite(nullptr), duration(duration) {
    SetImage(ResourceManager::Instance().GetImage("images/backgrounds/timer.png"));
}

void LevelTimer::Start() {
    running = true;
    started = true;
    startTicks = GameClock::Now();
}

Uint32 LevelTimer::Elapsed() const {
    if (!started) return 0;
    // Unsigned subtraction gives the right span even when the tick counter wraps past zero after
    // Start.
    const Uint32 elapsed = GameClock::Now() - startTicks;
    return elapsed < duration ? elapsed : duration;
}

bool LevelTimer::IsExpired() const { return started && GameClock::Now() - startTicks > duration; }

// Multiplying first matters: Elapsed() / duration alone would truncate to 0 until the full
// duration.
Uint32 LevelTimer::BarHeight() const { return static_cast<Uint32>(GetHeight()) * Elapsed() / duration; }

void LevelTimer::Tick() {
    if (!dirty && BarHeight() == drawnBarHeight) return;
    Draw();
    dirty = false;
}

void LevelTimer::Draw() {
    const Uint32 width = static_cast<Uint32>(GetWidth());
    const Uint32 height = static_cast<Uint32>(GetHeight());
    const Uint32 margin = width / 5;
    Blit();
    const Uint32 filled = BarHeight();
    drawnBarHeight = filled;
    if (screen) {
        SDL_Rect bar{static_cast<Sint16>(rect.x + static_cast<int>(margin)),
                     static_cast<Sint16>(rect.y + static_cast<int>(height - filled)),
                     static_cast<Uint16>(width - 2 * margin), static_cast<Uint16>(filled)};
        SDL_FillRect(screen, &bar, ResourceManager::Instance().GetBackgroundColor());
    }
    Update();
}
