/*
 * Answers joystick-style questions from the handheld's key word: a layout button is looked up in a
 * table of key bits, and an axis is put together from two opposite d-pad bits. Both go through the
 * same bit test and keep no state, so a result depends only on the word passed in.
 */
#include "core/WizKeyLayout.h"

#include <iterator>

#include "core/JoystickLayout.h"

namespace {

bool Holds(std::uint32_t keys, int bit) { return (keys >> bit & 1u) != 0; }

// The key for each layout button, by the button's number; -1 where no key stands for it.
constexpr int kKeyOfButton[] = {
    kWizKeyA,       // kButtonHurry
    kWizKeyX,       // kButtonBack, kButtonNo
    kWizKeyB,       // kButtonConfirm
    kWizKeyY,       // kButtonYes
    kWizKeyL,       // kButtonHurryLeft
    kWizKeyR,       // kButtonHurryRight
    kWizKeyMenu,    // kButtonLeave
    kWizKeySelect,  // kButtonPause
};
// The table is indexed by button number, so renumbering the layout constants without reordering it
// stops the build here.
static_assert(kKeyOfButton[kButtonHurry] == kWizKeyA && kKeyOfButton[kButtonBack] == kWizKeyX &&
              kKeyOfButton[kButtonNo] == kWizKeyX && kKeyOfButton[kButtonConfirm] == kWizKeyB &&
              kKeyOfButton[kButtonYes] == kWizKeyY && kKeyOfButton[kButtonHurryLeft] == kWizKeyL &&
              kKeyOfButton[kButtonHurryRight] == kWizKeyR && kKeyOfButton[kButtonLeave] == kWizKeyMenu &&
              kKeyOfButton[kButtonPause] == kWizKeySelect);

}  // namespace

bool IsWizButtonDown(std::uint32_t keys, int button) {
    // Checked first because the number indexes the table directly.
    if (button < 0 || button >= WizButtonCount()) return false;
    return Holds(keys, kKeyOfButton[button]);
}

Sint16 WizPadAxis(std::uint32_t keys, int axis) {
    int towardsLess = 0;
    int towardsMore = 0;
    if (axis == kAxisHorizontal) {
        towardsLess = kWizKeyLeft;
        towardsMore = kWizKeyRight;
    } else if (axis == kAxisVertical) {
        towardsLess = kWizKeyUp;
        towardsMore = kWizKeyDown;
    } else {
        return 0;
    }
    // Left alone gives 0 - 1 = -1 and so -32767; left and right together cancel to 0.
    const int reading = (Holds(keys, towardsMore) ? 1 : 0) - (Holds(keys, towardsLess) ? 1 : 0);
    return static_cast<Sint16>(reading * kWizPadAxisReach);
}

int WizButtonCount() { return static_cast<int>(std::size(kKeyOfButton)); }
