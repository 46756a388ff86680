#pragma once

#include <SDL/SDL.h>

#include <cstdint>

// The handheld's keys as bits of the key word (WizHardware::ReadButtons), as the device's homebrew headers
// number them. The firmware's own SDL reads them from a driver of its own, so an SDL we bring finds no
// joystick there; Controls then answers from these bits in the joystick layout the screens use
// (JoystickLayout.h).
constexpr int kWizKeyLeft = 16;
constexpr int kWizKeyRight = 17;
constexpr int kWizKeyUp = 18;
constexpr int kWizKeyDown = 19;
constexpr int kWizKeyA = 20;
constexpr int kWizKeyB = 21;
constexpr int kWizKeyX = 22;
constexpr int kWizKeyY = 23;
constexpr int kWizKeyL = 7;
constexpr int kWizKeyR = 6;
constexpr int kWizKeyMenu = 9;
constexpr int kWizKeySelect = 8;
constexpr int kWizKeyVolumeUp = 10;
constexpr int kWizKeyVolumeDown = 11;

// How far a held direction of the d-pad reads on its axis, either way.
constexpr Sint16 kWizPadAxisReach = 32767;

// Whether `keys` holds the key that stands for layout button `button`; false for a button no key stands for.
bool IsWizButtonDown(std::uint32_t keys, int button);
// Axis `axis` (kAxisHorizontal or kAxisVertical) as the d-pad in `keys` holds it: -kWizPadAxisReach left or
// up, kWizPadAxisReach right or down, 0 when neither or both of its two directions are held.
Sint16 WizPadAxis(std::uint32_t keys, int axis);
// The layout buttons some key stands for are 0 to this less one.
int WizButtonCount();
