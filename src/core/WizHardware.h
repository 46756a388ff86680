#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

// The handheld's two music-volume keys, which do not come through the SDL joystick: they are read straight
// from its input-pin registers, mapped read-only from physical memory. Only the handheld build
// (THERMAZE_HANDHELD) touches "/dev/mem"; on any other machine a fixed physical address may belong to some
// device, so every other build opens nothing and reports every key as released.
class WizHardware {
public:
    // The mapped block: kRegisterBlockSize bytes from physical address kRegisterBase; the pins of the keys
    // are the 16-bit registers at the two offsets.
    static constexpr std::uint32_t kRegisterBase = 0xC0000000u;
    static constexpr std::size_t kRegisterBlockSize = 0x20000;
    static constexpr std::size_t kLowPinsOffset = 0xA058;   // bits 0-15 of the key word
    static constexpr std::size_t kHighPinsOffset = 0xA098;  // bits 16-31

    // Created on first use; in the handheld build this maps the registers, logging a failure once.
    static WizHardware& Instance();

    // Reads the pins from `registerBlock`, laid out like the mapped block, instead of the hardware (tests).
    explicit WizHardware(const volatile std::uint8_t* registerBlock);
    WizHardware(const WizHardware&) = delete;
    WizHardware& operator=(const WizHardware&) = delete;

    // A 1 bit is a key held now; 0 when the registers are not readable. Read afresh on every call.
    std::uint32_t ReadButtons() const;
    // Whether key `bit` (0-31) of ReadButtons is held.
    bool IsPressed(int bit) const;
    // Closes the device; the mapping stays readable until the process ends.
    void Close();
    bool IsReadable() const { return ok; }

private:
    WizHardware();
    std::uint16_t ReadPins(std::size_t offset) const;

    bool ok = false;
    void* mapping = nullptr;                           // what mmap returned
    const volatile std::uint8_t* registers = nullptr;  // the block, when readable
    int fd = -1;                                       // "/dev/mem"
};

// The key word from the two pin registers: a pin reads 0 while its key is held, so the word is their inverse.
std::uint32_t DecodeWizKeys(std::uint16_t lowPins, std::uint16_t highPins);

// A physical address as mmap's file offset (`Offset` is off_t), or nothing where the offset type cannot hold
// it: with a 32-bit off_t, 0xC0000000 would turn negative and the mapping fail. The build asks for 64-bit
// offsets.
template <typename Offset>
std::optional<Offset> PhysicalAddressAsOffset(std::uint32_t address) {
    if (static_cast<std::uintmax_t>(address) >
        static_cast<std::uintmax_t>(std::numeric_limits<Offset>::max()))
        return std::nullopt;
    return static_cast<Offset>(address);
}
