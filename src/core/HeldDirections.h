#pragma once

#include <SDL/SDL.h>

#include <functional>

// The four directions a player holds on the arrow keys or the joystick, and when each is due to move a
// cursor: a fresh press steps at once, a held direction then every 150 ms. Each screen moves its own cursor
// and keeps its own edges; this only says which way and when.
class HeldDirections {
public:
    // The joystick's vertical (1) and horizontal (0) axis readings of this frame. Past the threshold a
    // direction is held; exactly 0 releases both directions of that axis, but only when the axis itself held
    // them, so a held arrow key keeps repeating while the stick rests (or no joystick is there, which reads 0
    // for ever).
    void ReadAxes(Sint16 vertical, Sint16 horizontal);
    // The gamepad's directional pad (an SDL hat: SDL_HAT_UP, SDL_HAT_RIGHT ... or'ed) holds directions just
    // as the stick does; centred, it releases those it held itself.
    void ReadHat(Uint8 hat);
    // An arrow key holds or releases its direction; false, changing nothing, for any other key.
    bool OnKeyDown(SDLKey key);
    bool OnKeyUp(SDLKey key);
    // Nothing held, by keys or axes, and no tap waiting to step.
    void Clear();
    bool AnyHeld() const;
    // At `now`, calls `step` with the unit move of each direction that is due, in the order up, down, left,
    // right, and starts that direction's next 150 ms. Every press steps once, however short: one pressed and
    // released since the last call steps now, and two such taps step twice.
    void StepDue(Uint32 now, const std::function<void(int dx, int dy)>& step);

private:
    // One direction: whether it is held, the presses that have not stepped yet and, once it has stepped,
    // when it last did. Every clock value, 0 included, is a valid time of a step.
    struct Direction {
        bool held = false;
        bool stepped = false;
        Uint32 lastStep = 0;
        // A tap pressed and let go between two frames has to step all the same, once.
        int pressesNotStepped = 0;

        void Press() {
            held = true;
            stepped = false;
            ++pressesNotStepped;
        }
        void Release() { held = stepped = false; }
        void Forget() {
            Release();
            pressesNotStepped = 0;
        }
        // True, and the next 150 ms start, when a press has not stepped yet, or when held and a step is due
        // at `now`.
        bool TakeStepIfDue(Uint32 now);
    };

    // One axis's reading holds or releases its two directions.
    static void LatchAxis(Sint16 value, bool& axisHolds, Direction& lower, Direction& higher);

    // The state an arrow key holds; null for any other key.
    Direction* StateOfArrow(SDLKey key);

    Direction upHeld;
    Direction rightHeld;
    Direction downHeld;
    Direction leftHeld;
    // Whether an axis itself holds its directions: only then does its reading 0 release them.
    bool verticalAxisHolds = false;
    bool horizontalAxisHolds = false;
    bool verticalHatHolds = false;
    bool horizontalHatHolds = false;
};
