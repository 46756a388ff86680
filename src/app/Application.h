#pragma once

#include <memory>
#include <string>

#include "app/LaunchOptions.h"
#include "core/AppState.h"
#include "media/DisplaySettings.h"
#include "storage/SettingsKeeper.h"

class Fader;
class HelpScreen;
class Level;
class LevelMap;
class LevelResults;
class MainMenu;
class PlayScreen;
class SettingsScreen;

// The program's spine: starts SDL and its libraries, builds every screen once, then runs the numbered state
// machine in which each state runs one screen to its end and chooses the next.
class Application {
public:
    Application();
    ~Application();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Where the campaign keeps the player's progress; set before Init, which loads it. The levels' best scores
    // are kept beside it.
    void SetProgressFile(const std::string& path) { progressFile = path; }
    // Where the player's settings are kept; set before Start(LaunchOptions), which reads them. Without it the
    // game keeps no settings.
    void SetSettingsFile(const std::string& path) { settings = SettingsKeeper(path); }

    // Starts SDL and its libraries, opens the display and builds the first splash, nothing more, so the first
    // picture is up soon after launch; the splash state builds every other screen while the first splash is
    // shown. Leaves the state at StateStart, or at StateError after a fatal failure (SDL, a scale that does
    // not fit the display, or the video mode). The game always draws a 320 x 240 x 16 picture; the settings
    // say how it is shown.
    void Start(const DisplaySettings& display = DisplaySettings());
    // Start as the player asked on the command line, with the settings file filling in what the options do
    // not say: the music and effects volumes, and on a display with room for more than the picture, the
    // window and the scale.
    void Start(const LaunchOptions& options);
    // Start, then every screen, the campaign and the saved progress at once: ready for any state.
    void Init(const DisplaySettings& display = DisplaySettings());
    // Runs states until one ends the program; returns the exit status (0, -1 after StateError, or 2 after a
    // scale the display refused).
    int Run();
    // After Start: the bot's demo of level `number` from `startingScore` (DemoShow).
    int RunDemo(int number, int startingScore = 0);
    // After Start, for a show of one level (a replay): every screen but the saved progress, the music, and
    // the campaign's level `number` with its help pages skipped. Null after a failed start or for no such
    // level.
    Level* OpenLevelForShow(int number);
    void Shutdown();

    // One state of the machine. Returns true when the program is to end, with the exit status in `result`.
    bool RunState(int* result);
    // The level-end picture; the flag chooses the campaign's final win picture.
    void ShowLevelEnd(bool isLastLevel);

    int GetState() const { return state; }
    void SetState(int next) { state = next; }
    Level* GetChosenLevel() const { return chosenLevel; }
    void SetChosenLevel(Level* level) { chosenLevel = level; }
    LevelMap* GetLevelMap() const { return levelMap.get(); }
    PlayScreen* GetPlayScreen() const { return playScreen.get(); }
    MainMenu* GetMainMenu() const { return mainMenu.get(); }
    SettingsScreen* GetSettingsScreen() const { return settingsScreen.get(); }
    SettingsKeeper& GetSettingsKeeper() { return settings; }
    LevelResults* GetLevelResults() const { return results.get(); }

private:
    // SDL, the audio subsystem and the font engine; false after a fatal failure (state StateError).
    bool StartLibraries();
    // The display, the mixer and the first splash.
    void OpenDisplay(const DisplaySettings& display);
    // The options, with the settings file's window and scale where they say nothing (see ChooseDisplay).
    DisplaySettings DisplayFor(const LaunchOptions& options);
    void ApplySavedVolumes();
    // Every screen but the first splash, the campaign and, unless told not to, the saved progress; once.
    void BuildScreens(bool loadProgress = true);
    void RunSplash();
    void RunMainMenu();
    void RunPlay();
    // The results box of the level just played, then the campaign's final picture after its last level's
    // first win.
    void RunLevelEnd();
    // The campaign's last level, whose win shows the final picture.
    Level* LastLevel() const;

    // What Init started, so Shutdown stops only that.
    struct Started {
        bool sdl = false;
        bool fonts = false;
        bool mixer = false;
        bool hardwareKeys = false;
        bool landscape = false;  // the handheld's screen was asked for landscape
    };

    int state = StateExit;
    Started started;
    std::unique_ptr<Fader> splash1;
    std::unique_ptr<Fader> splash2;
    std::unique_ptr<MainMenu> mainMenu;
    std::unique_ptr<PlayScreen> playScreen;
    std::unique_ptr<LevelMap> levelMap;
    std::unique_ptr<HelpScreen> helpScreen;
    std::unique_ptr<SettingsScreen> settingsScreen;
    std::unique_ptr<LevelResults> results;
    bool finalWinDue = false;  // the last level was just won for the first time
    Level* chosenLevel = nullptr;  // borrowed from the level map
    std::string progressFile = "levels.sav";
    SettingsKeeper settings;
    // The display refused the asked scale: the run ends as a bad option does, with the usage and status 2.
    bool usageMistake = false;
};
