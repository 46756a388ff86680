#pragma once

#include <memory>
#include <string>

#include "core/AppState.h"

class Fader;
class HelpScreen;
class Level;
class LevelMap;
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

    // Where the campaign keeps the player's progress; set before Init, which loads it.
    void SetProgressFile(const std::string& path) { progressFile = path; }

    // Leaves the state at StateStart, or at StateError after a fatal failure (SDL or the video mode).
    void Init(int width, int height, int bitsPerPixel);
    // Runs states until one ends the program; returns the exit status (0, or -1 after StateError).
    int Run();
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

private:
    void BuildScreens();
    void RunSplash();
    void RunMainMenu();
    void RunPlay();

    int state = StateExit;
    std::unique_ptr<Fader> splash1;
    std::unique_ptr<Fader> splash2;
    std::unique_ptr<MainMenu> mainMenu;
    std::unique_ptr<PlayScreen> playScreen;
    std::unique_ptr<LevelMap> levelMap;
    std::unique_ptr<HelpScreen> helpScreen;
    std::unique_ptr<SettingsScreen> settingsScreen;
    Level* chosenLevel = nullptr;  // borrowed from the level map
    std::string progressFile = "levels.sav";
};
