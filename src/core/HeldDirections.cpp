/*
 * Turns key, stick and hat input into cursor steps through four shared direction records. Readings
 * and key events press or release those records, and StepDue then drains the steps that are due.
 * Stick and hat each keep one flag per axis, so a source resting at centre does not release what
 * another one holds.
 */
#include "core/HeldDirections.h"

#include "core/Controls.h"

namespace {

constexpr Uint32 kStepRepeatMs = 150;

// The hat's reading along one of its axes, as the stick would read it pushed all the way.
Sint16 HatAsAxis(Uint8 hat, Uint8 lower, Uint8 higher) {
    // Full deflection lies past kAxisThreshold and a centred hat gives exactly 0, the two kinds of
    // reading LatchAxis acts on.
    if (hat & lower) return -32767;
    if (hat & higher) return 32767;
    return 0;
}

}  // namespace

void HeldDirections::LatchAxis(Sint16 value, bool& axisHolds, Direction& lower, Direction& higher) {
    if (value < -kAxisThreshold) {
        axisHolds = true;
        // The same reading comes back every frame; pressing again each time would queue a step per
        // frame.
        if (!lower.held) lower.Press();
    } else if (value > kAxisThreshold) {
        axisHolds = true;
        if (!higher.held) higher.Press();
    } else if (value == 0 && axisHolds) {
        // Nonzero readings up to 9000 either way change nothing, so a stick on its way back keeps
        // its direction until it reads 0.
        axisHolds = false;
        lower.Release();
        higher.Release();
    }
}

// A fresh press steps at once; after that, every 150 ms by the unsigned difference, which holds across the
// clock's wrap.
bool HeldDirections::Direction::TakeStepIfDue(Uint32 now) {
    // Two taps between frames leave a count of 2: StepDue's loop gets true twice, then false, as
    // nothing is held. For a held direction the loop ends because lastStep now equals `now`, and 0
    // is less than 150.
    if (pressesNotStepped > 0) {
        --pressesNotStepped;
    } else if (!held || (stepped && now - lastStep < kStepRepeatMs)) {
        return false;
    }
    stepped = true;
    lastStep = now;
    return true;
}

void HeldDirections::ReadAxes(Sint16 vertical, Sint16 horizontal) {
    LatchAxis(vertical, verticalAxisHolds, upHeld, downHeld);
    LatchAxis(horizontal, horizontalAxisHolds, leftHeld, rightHeld);
}

void HeldDirections::ReadHat(Uint8 hat) {
    LatchAxis(HatAsAxis(hat, SDL_HAT_UP, SDL_HAT_DOWN), verticalHatHolds, upHeld, downHeld);
    LatchAxis(HatAsAxis(hat, SDL_HAT_LEFT, SDL_HAT_RIGHT), horizontalHatHolds, leftHeld, rightHeld);
}

bool HeldDirections::OnKeyDown(SDLKey key) {
    Direction* direction = StateOfArrow(key);
    if (direction) direction->Press();
    return direction != nullptr;
}

bool HeldDirections::OnKeyUp(SDLKey key) {
    Direction* direction = StateOfArrow(key);
    if (direction) direction->Release();
    return direction != nullptr;
}

void HeldDirections::Clear() {
    // Forget also drops taps still waiting to step, which Release keeps.
    for (Direction* direction : {&upHeld, &rightHeld, &downHeld, &leftHeld}) direction->Forget();
    verticalAxisHolds = horizontalAxisHolds = false;
    verticalHatHolds = horizontalHatHolds = false;
}

bool HeldDirections::AnyHeld() const {
    return upHeld.held || rightHeld.held || downHeld.held || leftHeld.held;
}

void HeldDirections::StepDue(Uint32 now, const std::function<void(int dx, int dy)>& step) {
    while (upHeld.TakeStepIfDue(now)) step(0, -1);
    while (downHeld.TakeStepIfDue(now)) step(0, 1);
    while (leftHeld.TakeStepIfDue(now)) step(-1, 0);
    while (rightHeld.TakeStepIfDue(now)) step(1, 0);
}

HeldDirections::Direction* HeldDirections::StateOfArrow(SDLKey key) {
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
