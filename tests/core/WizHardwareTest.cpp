#include <gtest/gtest.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "core/WizHardware.h"
#include "support/TestSupport.h"

namespace {

// A block laid out like the handheld's mapped registers, with every pin high (no key held).
class FakeRegisters : public testing::Test {
protected:
    void SetPins(std::size_t offset, std::uint16_t value) { block[offset / 2] = value; }
    const volatile std::uint8_t* Block() const {
        return reinterpret_cast<const volatile std::uint8_t*>(block.data());
    }

    std::vector<std::uint16_t> block =
        std::vector<std::uint16_t>(WizHardware::kRegisterBlockSize / 2, 0xFFFF);
};

TEST_F(FakeRegisters, TheKeyWordIsTheInverseOfBothPinRegisters) {
    struct Case {
        const char* what;
        std::uint16_t low, high;
        std::uint32_t keys;
    };
    const Case cases[] = {
        {"no key held", 0xFFFF, 0xFFFF, 0},
        {"volume up held", 0xFFFF & ~(1u << 10), 0xFFFF, 1u << 10},
        {"volume down held", 0xFFFF & ~(1u << 11), 0xFFFF, 1u << 11},
        {"a key of the second register", 0xFFFF, 0xFFFF & ~(1u << 3), 1u << 19},
        {"every pin low", 0x0000, 0x0000, 0xFFFFFFFFu},
    };
    const WizHardware hardware(Block());
    EXPECT_TRUE(hardware.IsReadable());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetPins(WizHardware::kLowPinsOffset, c.low);
        SetPins(WizHardware::kHighPinsOffset, c.high);
        EXPECT_EQ(hardware.ReadButtons(), c.keys);  // read afresh each time
        for (int bit = 0; bit < 32; ++bit)
            EXPECT_EQ(hardware.IsPressed(bit), (c.keys >> bit & 1u) != 0) << bit;
    }
}

TEST_F(FakeRegisters, PinsBesideTheTwoRegistersAreNotKeys) {
    SetPins(WizHardware::kLowPinsOffset - 2, 0);
    SetPins(WizHardware::kLowPinsOffset + 2, 0);
    SetPins(WizHardware::kHighPinsOffset + 2, 0);
    const WizHardware hardware(Block());
    EXPECT_EQ(hardware.ReadButtons(), 0u);
    EXPECT_FALSE(hardware.IsPressed(-1));
    EXPECT_FALSE(hardware.IsPressed(32));
}

TEST(WizHardware, WithoutRegistersNoKeyIsEverHeld) {
    const WizHardware hardware(nullptr);
    EXPECT_FALSE(hardware.IsReadable());
    EXPECT_EQ(hardware.ReadButtons(), 0u);
    EXPECT_FALSE(hardware.IsPressed(10));
}

TEST(WizHardware, TheRegistersPhysicalAddressIsAPositiveFileOffset) {
    EXPECT_EQ(PhysicalAddressAsOffset<std::int64_t>(WizHardware::kRegisterBase), 0xC0000000LL);
    EXPECT_EQ(PhysicalAddressAsOffset<std::int32_t>(0x7FFFF000u), 0x7FFFF000);
    EXPECT_EQ(PhysicalAddressAsOffset<std::int32_t>(WizHardware::kRegisterBase), std::nullopt)
        << "not negative";
    // This build's own off_t, which the handheld build hands to mmap.
    EXPECT_EQ(PhysicalAddressAsOffset<off_t>(WizHardware::kRegisterBase), std::optional<off_t>(0xC0000000LL))
        << "off_t has " << sizeof(off_t) * 8 << " bits";
}

#if THERMAZE_HANDHELD
// Under the emulator (scripts/test-handheld) the handheld build finds a stand-in /dev/mem in its sysroot with
// every key released; on the handheld, its registers. Either way the block at 0xC0000000 maps, which a 32-bit
// off_t would have made a negative offset.
TEST(WizHardware, TheHandheldBuildMapsTheKeyRegisters) {
    LogCapture log;
    const WizHardware& hardware = WizHardware::Instance();
    EXPECT_TRUE(hardware.IsReadable());
    EXPECT_EQ(hardware.ReadButtons(), 0u) << "no key held";
    EXPECT_EQ(log.Err(), "");
}
#else
bool DevMemIsOpen() {
    namespace fs = std::filesystem;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd", error)) {
        if (fs::read_symlink(entry.path(), error) == "/dev/mem") return true;
    }
    return false;
}

// Away from the handheld a fixed physical address may belong to some device: nothing is opened or mapped.
TEST(WizHardware, ADesktopBuildOpensNothingAndReportsNoKeys) {
    LogCapture log;
    WizHardware& hardware = WizHardware::Instance();
    EXPECT_FALSE(DevMemIsOpen());
    EXPECT_FALSE(hardware.IsReadable());
    EXPECT_EQ(hardware.ReadButtons(), 0u);
    for (int bit = 0; bit < 32; ++bit) EXPECT_FALSE(hardware.IsPressed(bit)) << bit;
    hardware.Close();
    EXPECT_EQ(log.Err(), "");
}
#endif

}  // namespace
