#pragma once

#include <SDL/SDL.h>

// An axis reading beyond this, either way, counts as a pressed direction.
constexpr int kAxisThreshold = 9000;

// The handheld's buttons and directional pad, which reach the game as SDL joystick 0. Screens poll it once
// per loop iteration beside their event loop, so keyboard and mouse keep working on a desktop machine.
// Without a joystick every button reads as released and every axis as 0.
class Controls {
public:
    // Created on first use, which also starts SDL's joystick subsystem and reports what it found.
    static Controls& Instance();

    // The game goes through Instance(); a test may build its own to see a fresh start.
    Controls();
    ~Controls();
    Controls(const Controls&) = delete;
    Controls& operator=(const Controls&) = delete;

    bool IsButtonDown(int button) const;
    Sint16 GetAxis(int axis) const;
    bool HasJoystick() const { return joystick != nullptr; }

private:
    void ReportJoysticks() const;

    SDL_Joystick* joystick = nullptr;  // joystick 0; null when there is none
};

// Blocks until the player confirms, on the release of kButtonConfirm (JoystickLayout.h), a key or a mouse
// button, and returns the released key's symbol (13 for that button or a mouse button). A press held over
// from the screen before never confirms: its release is ignored and it has to be pressed again.
int WaitForConfirm();
// The same with other controls than the game's own (a test's).
int WaitForConfirm(const Controls& controls);
