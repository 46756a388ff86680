// A second copy of the game started on progress another copy plays on gives way, and touches nothing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "app/Application.h"
#include "app/LaunchOptions.h"
#include "app/SaveGuard.h"
#include "media/ResourceManager.h"
#include "storage/SaveLock.h"
#include "support/TestSupport.h"

using testing::HasSubstr;

namespace {

// Some pixel of the display's middle band is lit: the notice's words are on it.
bool WordsShown() {
    // Scans rows 90 to 149 across the full width of 320. All three channels must pass 128, so a
    // pure red pixel (255, 0, 0) does not count as lettering.
    for (int y = 90; y < 150; ++y) {
        for (int x = 0; x < 320; ++x) {
            const SDL_Color pixel = testsupport::ScreenRgb(x, y);
            if (pixel.r > 128 && pixel.g > 128 && pixel.b > 128) return true;
        }
    }
    return false;
}

TEST(SecondCopy, SaysSoOnTheDisplayAndStandardErrorEndsWith1AndLeavesTheFilesAlone) {
    const std::string progress = std::string(300, 'b') + "\n1234\n";
    const std::string settings = "music=33\n";
    testsupport::WriteFile("levels.sav", progress);
    testsupport::WriteFile("settings.conf", settings);
    // Stays in scope to the end of the test, so the guard made below on the same path meets a lock
    // already held.
    const SaveLock firstCopy("levels.sav");
    ASSERT_EQ(firstCopy.GetOutcome(), SaveLock::Outcome::Held);

    LogCapture log;
    const SaveGuard guard("levels.sav");
    ASSERT_TRUE(guard.AnotherCopyPlays());
    Application application;
    application.SetSettingsFile("settings.conf");
    application.Start(LaunchOptions{});
    bool shown = false;
    // GiveWay returns only once the notice is over, so the look at the display is booked
    // beforehand, to happen 100 ms into it.
    testsupport::RunAt(testsupport::Ticks() + 100, [&shown] { shown = WordsShown(); });
    const Uint32 start = testsupport::Ticks();
    EXPECT_EQ(guard.GiveWay(), 1);
    EXPECT_TRUE(shown);
    EXPECT_GE(testsupport::Ticks() - start, 5000u) << "shown for a few seconds when nobody presses a key";
    application.Shutdown();

    EXPECT_THAT(log.Err(), HasSubstr("thermaze: another copy of the game is already running on the progress "
                                     "'levels.sav'; close it first. This copy ends and changes nothing.\n"));
    // Compared after Shutdown, so a write made while the application closes would show up here
    // too.
    EXPECT_EQ(testsupport::ReadFile("levels.sav"), progress);
    EXPECT_EQ(testsupport::ReadFile("settings.conf"), settings);
}

TEST(SecondCopy, AKeyEndsTheNoticeAtOnce) {
    const SaveLock firstCopy("levels.sav");
    LogCapture log;
    const SaveGuard guard("levels.sav");
    // The key is booked before the blocking call, 300 ms ahead. The limit of 1000 ms is far below
    // the 5000 ms an unanswered notice lasts, so only the key can account for the early return.
    testsupport::KeyDown(SDLK_SPACE, testsupport::Ticks() + 300);
    const Uint32 start = testsupport::Ticks();
    EXPECT_EQ(guard.GiveWay(), 1);
    EXPECT_LT(testsupport::Ticks() - start, 1000u);
}

}  // namespace
