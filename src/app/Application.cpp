#include "app/Application.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <SDL/SDL_ttf.h>

#include <cstdlib>
#include <ctime>
#include <ostream>

#include "app/CommandLine.h"
#include "app/DemoShow.h"
#include "app/DisplayChoice.h"
#include "app/LastReplay.h"
#include "app/LevelResults.h"
#include "app/WorkAhead.h"
#include "core/Log.h"
#include "core/QuitRequest.h"
#include "core/Random.h"
#include "core/Score.h"
#include "core/WizHardware.h"
#include "core/WizScreen.h"
#include "levels/CampaignTable.h"
#include "levels/Level.h"
#include "levels/LevelMap.h"
#include "media/Display.h"
#include "media/Fader.h"
#include "media/ResourceManager.h"
#include "play/PlayScreen.h"
#include "play/ReplayRecorder.h"
#include "screens/HelpPages.h"
#include "screens/HelpScreen.h"
#include "screens/MainMenu.h"
#include "screens/SettingsScreen.h"

namespace {

constexpr int kMusicFadeOutMs = 1500;
constexpr int kExitPauseMs = 1500;

}  // namespace

Application::Application() {
    SetLogLevel(5);
    // Not true, and kept so: nothing consults the log level, so every message is written. The line has always
    // opened the game's output, and the start-up output is compared word for word.
    Log(0) << "Logging is disabled" << std::endl;
    Random::SeedFromClock();
}

Application::~Application() {
    // The preloading thread reads SDL's state: it ends with the game that started it, Shutdown or not.
    ResourceManager::Instance().StopPreloading();
    // The order the screens were always torn down in, menu first and splashes last, kept on purpose rather
    // than left to the members' reverse order: the play screen's piece queue still borrows a level that the
    // level map owns, so the play screen must go before the map.
    mainMenu.reset();
    playScreen.reset();
    levelMap.reset();
    helpScreen.reset();
    settingsScreen.reset();
    results.reset();
    splash1.reset();
    splash2.reset();
    Display::Instance().SetKeySwitchObserver(nullptr);
    Log(0) << std::endl;
    Log(4) << std::endl;
    Log(0).flush();
    Log(4).flush();
}

void Application::Init(const DisplaySettings& display) {
    Start(display);
    if (state == StateStart) BuildScreens();
}

void Application::Start(const DisplaySettings& display) {
    if (StartLibraries()) OpenDisplay(display);
}

void Application::Start(const LaunchOptions& options) {
    if (options.seed) Random::FixLevelSeed(*options.seed);
    if (!StartLibraries()) return;
    settings.Load();
    OpenDisplay(DisplayFor(options));
    if (state == StateStart) ApplySavedVolumes();
    // F11 and Alt+Enter choose as the settings screen's display row does, and are remembered as it is.
    Display::Instance().SetKeySwitchObserver([this](bool fullscreen) {
        settings.ChooseFullscreen(fullscreen);
        settings.SaveNow();
    });
}

bool Application::StartLibraries() {
    if (SDL_Init(SDL_INIT_VIDEO) == -1) {
        Log(0) << "FATAL ERROR: SDL initialization failed" << std::endl;
        state = StateError;
        return false;
    }
    started.sdl = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == -1) Log(0) << "ERROR: Can't initialize audio!" << std::endl;
    if (TTF_Init() == -1) {
        Log(0) << "FATALERROR: TTF engine initialization failed" << std::endl;
    } else {
        started.fonts = true;
    }
    return true;
}

DisplaySettings Application::DisplayFor(const LaunchOptions& options) {
    std::string passedOver;
    const DisplaySettings display =
        ChooseDisplay(options, settings.GetSaved(), Display::Instance().GetLargestScale(), &passedOver);
    if (!passedOver.empty()) Log(0) << "ERROR: " << passedOver << std::endl;
    return display;
}

void Application::ApplySavedVolumes() {
    const SavedSettings& saved = settings.GetSaved();
    ResourceManager& resources = ResourceManager::Instance();
    if (saved.musicVolume) resources.SetMusicVolume(*saved.musicVolume);
    if (saved.effectsVolume) resources.SetEffectsVolume(*saved.effectsVolume);
}

void Application::OpenDisplay(const DisplaySettings& display) {
    SDL_WM_SetCaption("Thermaze by Varnok", "Thermaze");
    // The window keeps its own copy of the icon.
    if (SDL_Surface* icon = SDL_LoadBMP_RW(SDL_RWFromFile("images/thermaze.bmp", "rb"), 1)) {
        SDL_WM_SetIcon(icon, nullptr);
        SDL_FreeSurface(icon);
    }

    ResourceManager& resources = ResourceManager::Instance();
    Display& shown = Display::Instance();
    WizScreen::Instance().TurnLandscape();
    started.landscape = true;
    resources.SetScreen(shown.Open(display) ? shown.GetPicture() : nullptr);
    if (!resources.GetScreen()) {
        state = StateError;
        // A refused scale has said why already; like any other bad option, it is the player's to mend.
        usageMistake = shown.WasScaleRefused();
        if (!usageMistake) Log(0) << "ERROR: SDL screen is NULL" << std::endl;
        return;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 4096) != 0) {
        Log(0) << "ERROR: Cannot initialize audio mixer" << std::endl;
    } else {
        started.mixer = true;
    }
    WizHardware::Instance();
    started.hardwareKeys = true;

    state = StateStart;
    splash1 = std::make_unique<Fader>(resources.GetImage("images/splash.png"));
}

void Application::BuildScreens(bool loadProgress) {
    if (mainMenu) return;
    splash2 = std::make_unique<Fader>(ResourceManager::Instance().GetImage("images/splash2.png"));
    mainMenu = std::make_unique<MainMenu>();
    mainMenu->UseSettingsKeeper(&settings);
    playScreen = std::make_unique<PlayScreen>();
    levelMap = std::make_unique<LevelMap>();
    levelMap->SetProgressFile(progressFile);
    helpScreen = std::make_unique<HelpScreen>();
    settingsScreen = std::make_unique<SettingsScreen>(&settings);
    levelMap->BuildCampaign();
    // Without the progress (a demo) no bests either.
    results = std::make_unique<LevelResults>(loadProgress ? BestScores::BesideProgress(progressFile) : "");
    if (loadProgress) levelMap->LoadProgress();
    if (loadProgress) results->LoadBests();
    StartWorkAhead(*levelMap);
}

int Application::Run() {
    int result = 0;
    while (!RunState(&result)) {
    }
    return result;
}

int Application::RunDemo(int number, int startingScore) { return DemoShow::Run(*this, number, startingScore); }

Level* Application::OpenLevelForShow(int number) {
    if (state != StateStart || number < 1 || number > kCampaignLevels) return nullptr;
    BuildScreens(false);
    ResourceManager::Instance().PlayMusic("music");
    const CampaignRow& row = CampaignTable()[static_cast<std::size_t>(number - 1)];
    Level* level = levelMap->GetLevel(row.x, row.y);
    level->ClearHelpPending();
    return level;
}

bool Application::RunState(int* result) {
    // A screen that ended on a quit request (or one that came between screens) ends the run here, through the
    // same shutdown as the menu's exit; a level played meanwhile has already been saved.
    if (state != StateError && QuitRequested()) state = StateExit;
    switch (state) {
        case StateStart:
            state = StateSplash;
            return false;
        case StateSplash:
            RunSplash();
            return false;
        case StateMainMenu:
            RunMainMenu();
            return false;
        case StateHelp:
            state = ShowHelp(StateMainMenu);
            return false;
        case StateSettings:
            state = settingsScreen->Run(StateMainMenu);
            return false;
        case StateLevelMap:
            chosenLevel = levelMap->ChooseLevel();
            state = chosenLevel ? StatePlay : StateMainMenu;
            return false;
        case StatePlay:
            RunPlay();
            return false;
        case StateLevelCompleted:
            RunLevelEnd();
            return false;
        case StateExit:
            Shutdown();
            *result = 0;
            return true;
        case StateError:
            if (usageMistake) {
                Log(0) << CommandLine::Usage();
                Shutdown();
                *result = CommandLine::kMistakeStatus;
                return true;
            }
            [[fallthrough]];
        default:
            // No screen returns another number; treat one as the fault it would be.
            Log(0) << "Oops, something went wrong, quitting..." << std::endl;
            Shutdown();
            *result = -1;
            return true;
    }
}

void Application::RunSplash() {
    // Decoding the other screens' pictures takes a while (seconds on the handheld): it is done while the
    // first splash is up rather than before anything is on the display.
    splash1->Run(false, [this] { BuildScreens(); });
    BuildScreens();  // nothing left to do unless the first splash had no picture
    splash2->Run(false);
    state = StateMainMenu;
    ResourceManager::Instance().PlayMusic("music");
}

void Application::RunMainMenu() {
    state = mainMenu->Run();
    // The volume keys' last change is not left waiting through a level.
    settings.SaveNow();
    ResourceManager& resources = ResourceManager::Instance();
    switch (state) {
        case StateExit:
            resources.PlaySound("sounds/exit.wav", 1);
            Mix_FadeOutMusic(kMusicFadeOutMs);
            Display::Instance().Flush();  // the menu's last frame stands through the pause
            SDL_Delay(kExitPauseMs);
            break;
        case StateHelp:
            resources.PlaySound("sounds/help.wav", 1);
            break;
        case StateSettings:
            resources.PlaySound("sounds/settings.wav", 1);
            break;
        case StateLevelMap:
            resources.PlaySound("sounds/play.wav", 1);
            break;
        default:
            break;
    }
}

void Application::RunPlay() {
    // A state set from outside (a test, say) may reach play without a chosen level; go back to the map.
    if (!chosenLevel) {
        state = StateLevelMap;
        return;
    }
    const int completionsBefore = chosenLevel->GetCompletions();
    ReplayRecorder recorder;
    playScreen->SetRecorder(&recorder);
    const int played = playScreen->Play(chosenLevel);
    playScreen->SetRecorder(nullptr);
    const bool won = chosenLevel->GetCompletions() > completionsBefore;
    finalWinDue = won && completionsBefore == 0 && chosenLevel == LastLevel();
    // Saved before the box, so that nothing done at the box can cost the level.
    if (levelMap) levelMap->SaveProgress();
    // After the progress, which matters more.
    if (levelMap)
        LastReplay(settings.PathBeside("last.replay"))
            .Keep(recorder, *levelMap, *chosenLevel, completionsBefore);
    results->Note(*levelMap, *chosenLevel, LevelResults::EndOf(won, played, playScreen->Overheated()), false);
    state = results->IsDue() ? StateLevelCompleted : StateLevelMap;
}

void Application::RunLevelEnd() {
    // A state set from outside (a test, say) may come here with no level played: the picture alone.
    if (!results || !results->IsDue()) {
        ShowLevelEnd(chosenLevel != nullptr && chosenLevel == LastLevel());
        return;
    }
    results->Show();
    if (finalWinDue) {
        finalWinDue = false;
        ShowLevelEnd(true);
        return;
    }
    state = StateLevelMap;
}

Level* Application::LastLevel() const {
    const CampaignRow& last = CampaignTable().back();
    return levelMap->GetLevel(last.x, last.y);
}

void Application::ShowLevelEnd(bool isLastLevel) {
    Fader picture(ResourceManager::Instance().GetImage(isLastLevel ? "images/backgrounds/win.png"
                                                                   : "images/backgrounds/completed.png"));
    picture.Run(true);
    state = isLastLevel ? StateMainMenu : StateLevelMap;
}

// Only what Init started: after a failed start-up the handheld build would otherwise open /dev/mem just to
// close it again, and log an error on a machine without it.
void Application::Shutdown() {
    settings.SaveNow();
    ResourceManager::Instance().StopPreloading();
    if (started.fonts) TTF_Quit();
    if (started.mixer) Mix_CloseAudio();
    if (started.sdl) SDL_Quit();
    if (started.landscape) WizScreen::Instance().TurnPortrait();
    if (started.hardwareKeys) WizHardware::Instance().Close();
    started = {};
}
