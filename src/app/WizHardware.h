#pragma once

#include <cstdint>

// PLACEHOLDER until the hardware-key reader lands: reports no keys.
class WizHardware {
public:
    static WizHardware& Instance();
    std::uint32_t ReadButtons() const { return 0; }
    bool IsPressed(int) const { return false; }
    void Close() {}
};
