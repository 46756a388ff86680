/*
 * Reads key states from a block of pin registers, or reports none held when there is no block. In
 * the handheld build, construction opens and maps the device, and ok records success. IsPressed
 * goes through ReadButtons, which joins two 16-bit registers into one word.
 */
#include "core/WizHardware.h"

#if THERMAZE_HANDHELD
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/types.h>
#include <unistd.h>

#include <ostream>

#include "core/Log.h"
#endif

std::uint32_t DecodeWizKeys(std::uint16_t lowPins, std::uint16_t highPins) {
    // Pins 0xFFFE and 0xFFFF join to 0xFFFFFFFE, which inverts to 1: only key 0 is held.
    return ~(static_cast<std::uint32_t>(lowPins) | static_cast<std::uint32_t>(highPins) << 16);
}

WizHardware& WizHardware::Instance() {
    static WizHardware* instance = new WizHardware();  // lives until the process ends
    return *instance;
}

#if THERMAZE_HANDHELD

WizHardware::WizHardware() {
    // Nothing is ever written to the registers, so the device is opened and mapped for reading only.
    fd = open("/dev/mem", O_RDONLY);
    if (fd < 0) {
        Log(0) << "ERROR: Wiz initialization failed - Cannot access /dev/mem" << std::endl;
        return;
    }
    const std::optional<off_t> base = PhysicalAddressAsOffset<off_t>(kRegisterBase);
    if (base) mapping = mmap(nullptr, kRegisterBlockSize, PROT_READ, MAP_SHARED, fd, *base);
    // Without a base mmap is never called and mapping stays null, which is not MAP_FAILED, so both
    // are tested.
    if (!base || mapping == MAP_FAILED) {
        Log(0) << "ERROR: Wiz initialization failed - Wrong address" << std::endl;
        return;
    }
    registers = static_cast<const volatile std::uint8_t*>(mapping);
    ok = true;
}

void WizHardware::Close() {
    if (fd >= 0) close(fd);
    // Makes a second Close do nothing.
    fd = -1;
}

#else

WizHardware::WizHardware() = default;

void WizHardware::Close() {}

#endif

WizHardware::WizHardware(const volatile std::uint8_t* registerBlock)
    : ok(registerBlock != nullptr), registers(registerBlock) {}

std::uint16_t WizHardware::ReadPins(std::size_t offset) const {
    return *reinterpret_cast<const volatile std::uint16_t*>(registers + offset);
}

std::uint32_t WizHardware::ReadButtons() const {
    if (!ok) return 0;
    return DecodeWizKeys(ReadPins(kLowPinsOffset), ReadPins(kHighPinsOffset));
}

bool WizHardware::IsPressed(int bit) const {
    // Shifting a 32-bit value by a count outside 0-31 is undefined.
    if (bit < 0 || bit > 31) return false;
    return (ReadButtons() >> bit & 1u) != 0;
}
