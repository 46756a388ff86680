#pragma once

#include <SDL/SDL.h>

// An axis reading beyond this, either way, counts as a pressed direction.
constexpr int kAxisThreshold = 9000;
// A button or a pointer held down longer than this while a screen waits for its release is taken for stuck:
// the wait ends, so a pad unplugged with a button down cannot freeze the game.
constexpr Uint32 kStuckButtonMs = 2000;

class WizHardware;

// The buttons and directional pad as SDL joystick 0 gives them. Screens poll it once per loop iteration beside
// their event loop, so keyboard and mouse keep working on a desktop machine. On the handheld SDL finds no
// joystick (the firmware's own SDL alone reads its button driver), and the handheld build answers from the
// key word of its pin registers instead, in the same layout. Without either every button reads as released
// and every axis as 0.
class Controls {
public:
    // Created on first use, which also starts SDL's joystick subsystem and reports what it found.
    static Controls& Instance();

    // The game goes through Instance(); a test may build its own to see a fresh start. The handheld build
    // falls back on WizHardware::Instance()'s keys, every other build on none.
    Controls();
    // Falls back on the keys of `keys` (borrowed; null for none) when SDL finds no joystick.
    explicit Controls(const WizHardware* keys);
    ~Controls();
    Controls(const Controls&) = delete;
    Controls& operator=(const Controls&) = delete;

    bool IsButtonDown(int button) const;
    Sint16 GetAxis(int axis) const;
    // The directional pad of a desktop gamepad, which SDL 1.2 reports as hat 0: SDL_HAT_UP, SDL_HAT_RIGHT ...
    // or'ed together; SDL_HAT_CENTERED without a joystick or a hat.
    Uint8 GetHat() const;
    // The numbers a button may have are 0 to this less one; 0 without a joystick or keys.
    int GetButtonCount() const;
    bool HasJoystick() const { return joystick != nullptr; }

private:
    void ReportJoysticks() const;

    SDL_Joystick* joystick = nullptr;  // joystick 0; null when there is none
    const WizHardware* keys = nullptr;  // read afresh at each question, when there is no joystick
};

// The mouse wheel reaches SDL 1.2 as buttons 4 and 5, pressed and released at once for each notch. A turn of
// the wheel is no click: it lays nothing, picks nothing and confirms nothing.
inline bool IsWheelButton(Uint8 button) {
    return button == SDL_BUTTON_WHEELUP || button == SDL_BUTTON_WHEELDOWN;
}

// Blocks until the player confirms, on the release of kButtonConfirm (JoystickLayout.h), a key or a mouse button, and returns the
// released key's symbol (13 for that button or a mouse button). A press held over from the screen before never
// confirms: its release is ignored and it has to be pressed again. A confirm button that stays down is taken for
// stuck after a while and no longer blocks. Returns 0 at once on a quit request (QuitRequested is then true).
int WaitForConfirm();
// The same with other controls than the game's own (a test's).
int WaitForConfirm(const Controls& controls);
