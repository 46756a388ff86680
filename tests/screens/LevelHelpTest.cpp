/*
 * Checks that a level's help pages are shown one confirmation at a time, that a second call shows
 * nothing, and that the pending flag is cleared even for a level without pages.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "levels/Level.h"
#include "screens/HelpPages.h"
#include "support/TestSupport.h"

namespace {

TEST(LevelHelp, ShowsTheLevelsPagesOnceEachWaitingForItsConfirmation) {
    LogCapture log;
    const Uint32 start = testsupport::Ticks();
    testsupport::SetDeadline(start + 60000);
    Level level;
    level.AddHelpImage("images/help/level1-1.png");
    level.AddHelpImage("images/help/no-such-page.png");  // skipped without a wait
    level.AddHelpImage("images/help/level1-2.png");
    testsupport::KeyPress(SDLK_RETURN, start + 100);
    testsupport::KeyPress(SDLK_RETURN, start + 200);
    testsupport::KeyPress(SDLK_RETURN, start + 5000);  // must still be waiting when the pages are done

    ShowLevelHelp(&level);
    // The two loadable pages use up the presses at 100 and 200 ms. Had the missing page waited as
    // well, it would have taken the third press and the clock would have reached start + 5000.
    EXPECT_GE(testsupport::Ticks(), start + 200);
    EXPECT_LT(testsupport::Ticks(), start + 5000);
    EXPECT_EQ(testsupport::PendingEvents(), 2);
    EXPECT_FALSE(level.IsHelpPending());

    testsupport::ClearPushes();
    const Uint32 second = testsupport::Ticks();
    ShowLevelHelp(&level);
    EXPECT_EQ(testsupport::Ticks(), second) << "shown once only";
    EXPECT_EQ(testsupport::FlipCount(), 0);
}

TEST(LevelHelp, ALevelWithoutPagesJustClearsItsPendingHelp) {
    Level level;
    ShowLevelHelp(&level);
    EXPECT_FALSE(level.IsHelpPending());
    EXPECT_EQ(testsupport::FlipCount(), 0);
}

}  // namespace
