/*
 * Starts applications against a small settings file and an assumed desktop size, then reads what
 * came of it from Display, ResourceManager, the log and the file itself. The desktop and the file
 * name are set before Start, because that is where both take effect. The display and the resource
 * manager are singletons that outlive each application, so what one case sets stays until a later
 * start or the fixture's destructor replaces it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "app/Application.h"
#include "app/LaunchOptions.h"
#include "media/Display.h"
#include "media/ResourceManager.h"
#include "storage/SettingsFile.h"
#include "support/DisplayOptions.h"
#include "support/TestSupport.h"

using testing::HasSubstr;

namespace {

const char* const kSettings = "settings.conf";

LaunchOptions NoOptions() { return LaunchOptions{}; }

using testsupport::DisplayOptions;

// An application started as the entry point starts it, on a display of the size the test gives, with the
// settings file beside it. The display of the other tests comes back afterwards.
class SettingsAtStart : public testing::Test {
protected:
    // This body runs before the members are destroyed, so the application still exists while the
    // display is reopened. The picture is handed to the resource manager after Open, so that it is
    // the reopened display's.
    ~SettingsAtStart() override {
        Display& display = Display::Instance();
        display.AssumeDesktop(0, 0, 16);
        display.Open(DisplaySettings{false, 1});
        ResourceManager::Instance().SetScreen(display.GetPicture());
    }

    void StartOn(int width, int height, const LaunchOptions& options) {
        Display::Instance().AssumeDesktop(width, height, 16);
        application.SetSettingsFile(kSettings);
        application.Start(options);
        ASSERT_EQ(application.GetState(), StateStart);
    }

    // Declared before the application, so that it is built first and destroyed last and also
    // catches lines logged while the application is built or torn down.
    LogCapture log;
    Application application;
};

}  // namespace

TEST_F(SettingsAtStart, WithoutAFileTheSoundAndTheDisplayAreAsTheyAlwaysWere) {
    StartOn(320, 240, NoOptions());
    ResourceManager& resources = ResourceManager::Instance();
    EXPECT_EQ(resources.GetMusicVolume(), 64);
    EXPECT_TRUE(resources.EffectsFollowMusic());
    EXPECT_EQ(resources.GetEffectsVolume(), 128);
    EXPECT_TRUE(Display::Instance().IsFullscreen());
    EXPECT_EQ(Display::Instance().GetScale(), 1);
    EXPECT_THAT(log.Err(), testing::Not(HasSubstr("settings")));
    EXPECT_EQ(testsupport::KindOf(kSettings), "nothing") << "nothing chosen, nothing written";
}

TEST_F(SettingsAtStart, TheFilesVolumesAndDisplayAreUsedWhereTheCommandLineSaysNothing) {
    struct Case {
        const char* name;
        int width, height;
        LaunchOptions options;
        bool fullscreen;
        int scale;
    };
    // One step of scale is 320 x 240 pixels, so 1024 x 768 has room for scale 3 (960 x 720). The 2
    // in the first row is therefore the file's choice and not the largest fit. Scale 0 in the
    // third row means that no scale was asked for.
    const Case cases[] = {
        {"a desktop, no options: the file's window and scale", 1024, 768, NoOptions(), false, 2},
        {"--fullscreen --scale 3 win for the run", 1024, 768, DisplayOptions(false, true, 3), true, 3},
        {"--windowed alone: the file's scale", 1024, 768, DisplayOptions(true, false, 0), false, 2},
        {"the handheld's display: as it always starts, whatever the file says", 320, 240, NoOptions(), true,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each case, because the save at the end of the round before left
        // music=20 in it.
        testsupport::WriteFile(kSettings, "music=10\neffects=7\nfullscreen=no\nscale=2\n");
        Application fresh;
        Display::Instance().AssumeDesktop(c.width, c.height, 16);
        fresh.SetSettingsFile(kSettings);
        fresh.Start(c.options);
        ASSERT_EQ(fresh.GetState(), StateStart);
        EXPECT_EQ(ResourceManager::Instance().GetMusicVolume(), 10);
        EXPECT_EQ(ResourceManager::Instance().GetEffectsVolume(), 7);
        EXPECT_EQ(Display::Instance().IsFullscreen(), c.fullscreen);
        EXPECT_EQ(Display::Instance().GetScale(), c.scale);
        // A change chosen in the game is written over the file's settings, never the options'.
        fresh.GetSettingsKeeper().ChooseMusicVolume(20);
        fresh.GetSettingsKeeper().SaveNow();
        // In the second row the run is fullscreen at scale 3, yet the file must come back with 20,
        // 7, false, 2: only the music volume moved.
        EXPECT_EQ(SettingsFile(kSettings).Load(), (SavedSettings{20, 7, false, 2}));
    }
}

TEST_F(SettingsAtStart, ASavedScaleThatDoesNotFitThisDisplayGivesWayToTheLargestThatDoes) {
    testsupport::WriteFile(kSettings, "scale=8\n");
    StartOn(1024, 768, NoOptions());
    // 3 x 320 = 960 and 3 x 240 = 720 fit in 1024 x 768, while scale 4 would need 1280 x 960.
    EXPECT_EQ(Display::Instance().GetScale(), 3);
    EXPECT_THAT(log.Err(),
                HasSubstr("ERROR: the saved scale 8 does not fit this display; scale 3 is used\n"));
}

TEST_F(SettingsAtStart, ADamagedFileGivesTheDefaultsOneLineAndTheProgressIsNotTouched) {
    const std::string progress = std::string(300, 'a') + "\n77\n";
    testsupport::WriteFile("levels.sav", progress);
    // All five lines count as unusable, even music=3, whose value is in range but whose key has
    // already appeared. The log spells out the first and counts the other 4, and the volume stays
    // at 64 instead of taking the later 3.
    testsupport::WriteFile(kSettings, "music=999\nfullscreen=maybe\nscale=-3\nsecret=1\nmusic=3\n");
    StartOn(1024, 768, NoOptions());
    EXPECT_EQ(ResourceManager::Instance().GetMusicVolume(), 64);
    EXPECT_TRUE(Display::Instance().IsFullscreen());
    EXPECT_EQ(Display::Instance().GetScale(), 3);
    EXPECT_THAT(log.Err(),
                HasSubstr("ERROR: settings file 'settings.conf': line 1: music '999' is not 0 to 128 "
                          "(and 4 more); the defaults stand in for what cannot be used\n"));
    int result = 0;
    application.SetState(StateExit);
    EXPECT_TRUE(application.RunState(&result));
    EXPECT_EQ(testsupport::ReadFile("levels.sav"), progress);
}

// Like every other bad option, a scale the display cannot show is the player's to mend: the reason, the usage
// and status 2, not the fault of a failed start.
TEST_F(SettingsAtStart, AScaleTooLargeForTheDisplayIsAUsageMistake) {
    // The height decides here: 1920 / 320 = 6, but 1080 / 240 = 4.5, so 4 is the largest whole
    // scale.
    Display::Instance().AssumeDesktop(1920, 1080, 16);
    application.Start(DisplayOptions(false, false, 5));
    ASSERT_EQ(application.GetState(), StateError);
    EXPECT_EQ(application.Run(), 2);
    EXPECT_THAT(log.Err(), HasSubstr("ERROR: scale 5 needs 1600 x 1200 pixels, but the display has only "
                                     "1920 x 1080 (the largest scale that fits is 4)"));
    EXPECT_THAT(log.Err(), HasSubstr("Usage: thermaze [OPTION]..."));
    EXPECT_THAT(log.Err(), testing::Not(HasSubstr("Oops")));
}

// The keys switch as the settings screen's display row does, and the next start opens the same way.
TEST_F(SettingsAtStart, F11AndAltEnterAreRememberedAcrossARestart) {
    struct Case {
        const char* keys;
        SDLKey key;
        SDLMod mod;
    };
    const Case cases[] = {{"F11", SDLK_F11, KMOD_NONE}, {"Alt+Enter", SDLK_RETURN, KMOD_LALT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        testsupport::WriteFile(kSettings, "fullscreen=no\n");
        {
            // The block ends the first application before the file is read and the second one
            // starts, as a real restart would.
            Application first;
            first.SetSettingsFile(kSettings);
            Display::Instance().AssumeDesktop(1024, 768, 16);
            first.Start(DisplayOptions(false, false, 2));
            ASSERT_FALSE(Display::Instance().IsFullscreen());
            SDL_Event event{};
            event.type = SDL_KEYDOWN;
            event.key.type = SDL_KEYDOWN;
            event.key.state = SDL_PRESSED;
            event.key.keysym.sym = c.key;
            event.key.keysym.mod = c.mod;
            testsupport::PushEvent(event);
            SDL_Event taken;
            EXPECT_EQ(SDL_PollEvent(&taken), 0) << "the display takes the key";
            Display::Instance().Present();
            ASSERT_TRUE(Display::Instance().IsFullscreen());
        }
        EXPECT_EQ(SettingsFile(kSettings).Load().fullscreen, std::optional<bool>(true));
        Application next;
        next.SetSettingsFile(kSettings);
        next.Start(DisplayOptions(false, false, 2));
        // Fullscreen is also what a start without a usable setting gives, so the check of the file
        // above is what shows that the key's choice was saved.
        EXPECT_TRUE(Display::Instance().IsFullscreen());
    }
}
