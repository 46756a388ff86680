#pragma once

// The buttons and directional pad as SDL joystick 0 numbers them; the handheld's own keys are read in the same
// numbering (WizKeyLayout.h). One physical button may do different things on different screens; each name says
// what it does where it is read.

// Lays a piece, chooses a level on the campaign map, and confirms a picture or a help page.
constexpr int kButtonConfirm = 2;
// Leaves the campaign map.
constexpr int kButtonBack = 1;
// Asks "Leave game?" during a level; like kButtonBack on the campaign map.
constexpr int kButtonLeave = 6;
// The question box's answers.
constexpr int kButtonYes = 3;
constexpr int kButtonNo = 1;
// Any of the three hurries the coolant on once it runs; the latch that keeps one press from counting again
// is re-armed only by the release of kButtonHurryRight.
constexpr int kButtonHurry = 0;
constexpr int kButtonHurryLeft = 4;
constexpr int kButtonHurryRight = 5;
// Pauses a level, and resumes it.
constexpr int kButtonPause = 7;

// The directional pad's two axes; their readings go past kAxisThreshold (Controls.h) either way.
constexpr int kAxisHorizontal = 0;
constexpr int kAxisVertical = 1;
