/*
 * Masks the buttons found down at construction until IsDown reads each one as up.
 */
#include "core/FreshButtons.h"

#include "core/Controls.h"

FreshButtons::FreshButtons(const Controls& controls) : controls(controls) {
    const int count = controls.GetButtonCount();
    for (int button = 0; button < count && button < kMaxButtons; ++button) {
        if (controls.IsButtonDown(button)) heldOver.set(static_cast<std::size_t>(button));
    }
}

bool FreshButtons::IsDown(int button) {
    const bool down = controls.IsButtonDown(button);
    if (button < 0 || button >= kMaxButtons) return down;
    const auto index = static_cast<std::size_t>(button);
    // Only a call made while the button is up clears its mark, so keep polling.
    if (!down) heldOver.reset(index);
    return down && !heldOver.test(index);
}
