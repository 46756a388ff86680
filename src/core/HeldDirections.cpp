#include "core/HeldDirections.h"

#include "core/Controls.h"

namespace {

constexpr Uint32 kStepRepeatMs = 150;

void LatchAxis(Sint16 value, bool& axisHolds, Uint32& lower, Uint32& higher) {
    if (value < -kAxisThreshold) {
        axisHolds = true;
        if (lower == 0) lower = 1;
    } else if (value > kAxisThreshold) {
        axisHolds = true;
        if (higher == 0) higher = 1;
    } else if (value == 0 && axisHolds) {
        axisHolds = false;
        lower = 0;
        higher = 0;
    }
}

// The hat's reading along one of its axes, as the stick would read it pushed all the way.
Sint16 HatAsAxis(Uint8 hat, Uint8 lower, Uint8 higher) {
    if (hat & lower) return -32767;
    if (hat & higher) return 32767;
    return 0;
}

// A fresh press holds 1, which is long enough ago for the first step to come at once.
bool TakeStepIfDue(Uint32& held, Uint32 now) {
    if (held == 0 || now - held < kStepRepeatMs) return false;
    held = now;
    return true;
}

}  // namespace

void HeldDirections::ReadAxes(Sint16 vertical, Sint16 horizontal) {
    LatchAxis(vertical, verticalAxisHolds, upHeld, downHeld);
    LatchAxis(horizontal, horizontalAxisHolds, leftHeld, rightHeld);
}

void HeldDirections::ReadHat(Uint8 hat) {
    LatchAxis(HatAsAxis(hat, SDL_HAT_UP, SDL_HAT_DOWN), verticalHatHolds, upHeld, downHeld);
    LatchAxis(HatAsAxis(hat, SDL_HAT_LEFT, SDL_HAT_RIGHT), horizontalHatHolds, leftHeld, rightHeld);
}

bool HeldDirections::OnKeyDown(SDLKey key) {
    Uint32* held = StateOfArrow(key);
    if (held) *held = 1;
    return held != nullptr;
}

bool HeldDirections::OnKeyUp(SDLKey key) {
    Uint32* held = StateOfArrow(key);
    if (held) *held = 0;
    return held != nullptr;
}

void HeldDirections::Clear() {
    upHeld = rightHeld = downHeld = leftHeld = 0;
    verticalAxisHolds = horizontalAxisHolds = false;
    verticalHatHolds = horizontalHatHolds = false;
}

bool HeldDirections::AnyHeld() const {
    return upHeld != 0 || rightHeld != 0 || downHeld != 0 || leftHeld != 0;
}

void HeldDirections::StepDue(Uint32 now, const std::function<void(int dx, int dy)>& step) {
    if (TakeStepIfDue(upHeld, now)) step(0, -1);
    if (TakeStepIfDue(downHeld, now)) step(0, 1);
    if (TakeStepIfDue(leftHeld, now)) step(-1, 0);
    if (TakeStepIfDue(rightHeld, now)) step(1, 0);
}

Uint32* HeldDirections::StateOfArrow(SDLKey key) {
    switch (key) {
        case SDLK_UP:
            return &upHeld;
        case SDLK_DOWN:
            return &downHeld;
        case SDLK_RIGHT:
            return &rightHeld;
        case SDLK_LEFT:
            return &leftHeld;
        default:
            return nullptr;
    }
}
