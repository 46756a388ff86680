#include <gtest/gtest.h>

#include "core/WizScreen.h"
#include "support/TestSupport.h"

namespace {

TEST(WizScreen, TheOrientationRequestIsTheDriversIoctl) {
    // _IOW('D', 90, unsigned int[2]) on ARM Linux: written, 8 bytes, type 'D', number 90.
    EXPECT_EQ(WizScreen::kOrientationRequest, 0x4008445Aul);
}

#if THERMAZE_HANDHELD
// Neither the emulator's sysroot (scripts/test-handheld) nor the machine under it has the handheld's
// framebuffer: each turn fails, and only the first failure is logged.
TEST(WizScreen, AFailedTurnIsLoggedOnceAndIgnored) {
    LogCapture log;
    WizScreen screen;
    screen.TurnLandscape();
    screen.TurnPortrait();
    screen.TurnLandscape();
    EXPECT_EQ(log.Err(), "ERROR: Cannot turn the screen to landscape - /dev/fb0: No such file or directory\n");
}
#else
// Away from the handheld "/dev/fb0" is some other framebuffer, or none: nothing is asked of it, and so
// nothing fails or is logged even where it does not exist.
TEST(WizScreen, ADesktopBuildAsksNothingOfTheFramebuffer) {
    LogCapture log;
    WizScreen screen;
    screen.TurnLandscape();
    screen.TurnPortrait();
    EXPECT_EQ(log.Err(), "");
    EXPECT_EQ(log.Out(), "");
}
#endif

}  // namespace
