#include "tiles/FlowSegment.h"

#include <algorithm>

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
    startTicks = SDL_GetTicks();
    startTemperature = ball ? ball->GetTemperature() : 0;
    return true;
}

bool FlowSegment::Advance() {
    if (startTicks == 0) return false;
    const int target = ResourceManager::Instance().IsFastForward()
                           ? duration
                           : static_cast<int>(SDL_GetTicks() - startTicks);
    if (target == progress) return false;
    SetProgress(target);
    return true;
}

void FlowSegment::SetProgress(int ms) {
    progress = std::clamp(ms, 0, duration);
    if (ball) ball->SetTemperature(startTemperature - progress * cooling / duration);
}

void FlowSegment::Stop() {
    startTicks = 0;
    ball = nullptr;
}

bool FlowSegment::IsBallClear() const {
    const int ballWidth = ball ? ball->GetWidth() : 0;
    return progress * tileWidth / duration >= ballWidth;
}
