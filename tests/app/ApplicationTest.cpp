#include "app/Application.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <SDL/SDL_ttf.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Application.h"
#include "levels/Level.h"
#include "levels/LevelMap.h"
#include "media/ResourceManager.h"
#include "support/TestSupport.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// A started application, as the entry point leaves it before running the states.
class StartedApplication : public testing::Test {
protected:
    void SetUp() override {
        application.Init();
        ASSERT_EQ(application.GetState(), StateStart);
    }

    // Runs one state and returns the next.
    int Step() {
        int result = 0;
        EXPECT_FALSE(application.RunState(&result));
        return application.GetState();
    }

    LogCapture log;
    Application application;
};

TEST_F(StartedApplication, BuildsEveryScreenAndTheCampaign) {
    EXPECT_NE(application.GetMainMenu(), nullptr);
    EXPECT_NE(application.GetPlayScreen(), nullptr);
    EXPECT_NE(application.GetLevelMap(), nullptr);
    EXPECT_THAT(log.Err(), HasSubstr("Logging is disabled\n"));
}

// As the entry point starts the game: only the splashes before the first picture is on the display; the other
// screens, the campaign and the saved progress while the first splash stands complete.
TEST(ApplicationStart, BuildsTheOtherScreensWhileTheFirstSplashIsUp) {
    LogCapture log;
    Application application;
    application.Start();
    ASSERT_EQ(application.GetState(), StateStart);
    EXPECT_EQ(application.GetMainMenu(), nullptr);
    EXPECT_EQ(application.GetLevelMap(), nullptr);

    const Uint32 start = testsupport::Ticks();
    bool builtDuringTheFadeIn = true;
    bool builtWhileShown = false;
    bool splashShown = false;
    testsupport::RunAt(start + 300, [&] { builtDuringTheFadeIn = application.GetMainMenu() != nullptr; });
    testsupport::RunAt(start + 900, [&] {
        builtWhileShown = application.GetMainMenu() && application.GetPlayScreen() &&
                          application.GetLevelMap() && application.GetLevelMap()->GetLevel(0, 0);
        const SDL_Color splash =
            testsupport::SurfaceRgb(ResourceManager::Instance().GetImage("images/splash.png"), 100, 100);
        splashShown = testsupport::SameRgb(testsupport::ScreenRgb(100, 100), splash.r, splash.g, splash.b);
    });
    int result = 0;
    EXPECT_FALSE(application.RunState(&result));
    EXPECT_FALSE(application.RunState(&result));
    EXPECT_EQ(application.GetState(), StateMainMenu);
    EXPECT_FALSE(builtDuringTheFadeIn);
    EXPECT_TRUE(builtWhileShown);
    EXPECT_TRUE(splashShown);
    EXPECT_THAT(log.Err(), HasSubstr("ERROR: Cannot load state!\n")) << "the progress is read too";
}

TEST_F(StartedApplication, StartsTheMusicOnceAfterTheSplashes) {
    EXPECT_EQ(Step(), StateSplash);
    EXPECT_TRUE(testsupport::MusicLoaded().empty());
    EXPECT_EQ(Step(), StateMainMenu);
    const auto tracksAfterSplash = testsupport::MusicLoaded();
    EXPECT_EQ(tracksAfterSplash.size(), 1u);

    // The help pages and the menu never restart it.
    for (int page = 1; page <= 4; ++page)
        testsupport::KeyPress(SDLK_SPACE, testsupport::Ticks() + page * 100);
    application.SetState(StateHelp);
    EXPECT_EQ(Step(), StateMainMenu);
    EXPECT_EQ(testsupport::MusicLoaded(), tracksAfterSplash);
}

TEST_F(StartedApplication, LeavingFromTheMenuPlaysTheExitSoundFadesTheMusicAndPauses) {
    application.SetState(StateMainMenu);
    testsupport::KeyPress(SDLK_e, testsupport::Ticks() + 50);
    const Uint32 before = testsupport::Ticks();
    EXPECT_EQ(Step(), StateExit);
    EXPECT_THAT(testsupport::SoundsPlayed(), ElementsAre("sounds/exit.wav"));
    EXPECT_EQ(testsupport::MusicFadeOutMs(), 1500);
    EXPECT_GE(testsupport::Ticks() - before, 1500u + 50u);
}

TEST_F(StartedApplication, TheMapWithoutAChoiceLeadsBackToTheMenu) {
    testsupport::KeyDown(SDLK_ESCAPE, testsupport::Ticks() + 20);
    application.SetState(StateLevelMap);
    EXPECT_EQ(Step(), StateMainMenu);
    EXPECT_EQ(application.GetChosenLevel(), nullptr);
}

TEST_F(StartedApplication, TheLevelEndPictureLeadsToTheMenuAfterTheLastLevelAndToTheMapOtherwise) {
    const std::pair<bool, int> cases[] = {{true, StateMainMenu}, {false, StateLevelMap}};
    for (const auto& [isLastLevel, next] : cases) {
        testsupport::KeyPress(SDLK_RETURN, testsupport::Ticks() + 700);
        application.ShowLevelEnd(isLastLevel);
        EXPECT_EQ(application.GetState(), next);
    }
}

// An application whose start-up never ran (as after SDL failed to start) leaves alone what it did not start:
// here the test's own SDL, fonts and mixer.
TEST(Application, ShutdownStopsOnlyWhatInitStarted) {
    // Tests run before this one in the same process may have opened the fonts and the mixer more than once:
    // what counts is that the shutdown closes none of those openings.
    const int fontsOpened = TTF_WasInit();
    const int mixerOpened = Mix_QuerySpec(nullptr, nullptr, nullptr);
    ASSERT_GE(fontsOpened, 1);
    ASSERT_GE(mixerOpened, 1);
    LogCapture log;
    Application application;
    int result = 0;
    application.SetState(StateError);
    EXPECT_TRUE(application.RunState(&result));
    EXPECT_EQ(result, -1);
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_EQ(TTF_WasInit(), fontsOpened);
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), mixerOpened);
    EXPECT_EQ(log.Err(), "Logging is disabled\nOops, something went wrong, quitting...\n");
}

struct QuitCase {
    const char* screen;
    int state;
    bool levelHelpDue;
    std::vector<SDLKey> keysFirst;  // pressed 100 ms apart before the quit
};

// One process per case: a run ends with SDL_Quit, and the game's singletons do not outlive it.
class QuitRequestOn : public testing::TestWithParam<QuitCase> {};

// The window closed (or SIGTERM, SIGINT) on a screen that cannot ask the player ends the run within 2 s,
// with status 0 and the progress file as it was, as the menu's exit does.
TEST_P(QuitRequestOn, ABlockingScreenEndsTheRun) {
    const QuitCase& c = GetParam();
    LogCapture log;
    Application application;
    application.Init();
    Level* first = application.GetLevelMap()->GetLevel(0, 0);
    ASSERT_TRUE(first->IsHelpPending()) << "a fresh campaign";
    if (!c.levelHelpDue) first->ClearHelpPending();
    ASSERT_TRUE(application.GetLevelMap()->SaveProgress());
    const std::string progress = testsupport::ReadFile("levels.sav");
    application.SetChosenLevel(first);
    application.SetState(c.state);

    Uint32 at = testsupport::Ticks() + 300;
    for (SDLKey key : c.keysFirst) {
        testsupport::KeyPress(key, at);
        at += 100;
    }
    testsupport::QuitRequest(at);
    testsupport::SetDeadline(at + 60000);
    EXPECT_EQ(application.Run(), 0);
    EXPECT_GE(testsupport::Ticks(), at);
    EXPECT_LT(testsupport::Ticks(), at + 2000);
    EXPECT_EQ(testsupport::ReadFile("levels.sav"), progress);
    EXPECT_EQ(testsupport::PendingEvents(), 0);
    if (c.levelHelpDue) {
        EXPECT_TRUE(first->IsHelpPending()) << "pages not seen stay due";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, QuitRequestOn,
                         testing::Values(QuitCase{"LevelHelpPage", StatePlay, true, {}},
                                         QuitCase{"Splash", StateSplash, false, {}},
                                         QuitCase{"HelpPage", StateHelp, false, {}},
                                         QuitCase{"LevelEndPicture", StateLevelCompleted, false, {}},
                                         QuitCase{"CampaignMap", StateLevelMap, false, {}},
                                         QuitCase{"Pause", StatePlay, false, {SDLK_p}}),
                         [](const auto& info) { return std::string(info.param.screen); });

}  // namespace
