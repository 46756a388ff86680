#pragma once

#include <bitset>

class Controls;

// The joystick's buttons as one screen may act on them. A button already held when the screen started counts
// as released until it has been seen released once: it was pressed for the screen before, or it is stuck on a
// pad that is gone (SDL 1.2 keeps reading an unplugged pad's last state), and either way it must not act
// here.
class FreshButtons {
public:
    // Notes the buttons `controls` (borrowed; it must outlive this) reads as held now.
    explicit FreshButtons(const Controls& controls);

    // Held, and pressed since the screen started.
    bool IsDown(int button);

private:
    static constexpr int kMaxButtons = 32;

    const Controls& controls;
    std::bitset<kMaxButtons> heldOver;
};
