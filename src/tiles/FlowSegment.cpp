/*
 * Times one passage: Start notes the clock and the ball's temperature, Advance turns elapsed time
 * into progress, and Stop lets the ball go. Progress outlives Stop, while the ball pointer does
 * not.
 */
#include "tiles/FlowSegment.h"

#include <algorithm>

#include "core/GameClock.h"
#include "media/ResourceManager.h"
#include "tiles/Ball.h"

FlowSegment::FlowSegment() {
    SDL_Surface* emptyTile = ResourceManager::Instance().GetImage("images/pipes/empty.png");
    tileWidth = emptyTile ? emptyTile->w : 0;
}

bool FlowSegment::Start(int entry, Ball* newBall) {
    ball = newBall;
    if (acceptedEntry != entry && acceptedEntry != Any) return false;
    entrySide = entry;
    running = true;
    startTicks = GameClock::Now();
    startTemperature = ball ? ball->GetTemperature() : 0;
    return true;
}

bool FlowSegment::Advance() {
    if (!running) return false;
    // Capped before the conversion, so a passage left running for weeks never turns negative.
    const Uint32 elapsed = std::min<Uint32>(GameClock::Now() - startTicks, static_cast<Uint32>(duration));
    const int target = ResourceManager::Instance().IsFastForward() ? duration : static_cast<int>(elapsed);
    if (target == progress) return false;
    SetProgress(target);
    return true;
}

void FlowSegment::SetProgress(int ms) {
    progress = std::clamp(ms, 0, duration);
    // Reckoned from the starting temperature, so rounding never accumulates. Multiplying first
    // keeps the integer fraction: from 1000, with cooling 100 and 1500 of 3000 ms gone, it gives
    // 950.
    if (ball) ball->SetTemperature(startTemperature - progress * cooling / duration);
}

void FlowSegment::Stop() {
    running = false;
    ball = nullptr;
}

bool FlowSegment::IsBallClear() const {
    const int ballWidth = ball ? ball->GetWidth() : 0;
    // Multiplied before dividing, or the quotient would stay 0 until the end.
    return progress * tileWidth / duration >= ballWidth;
}
