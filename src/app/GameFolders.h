#pragma once

#include <functional>
#include <string>

// Where the game reads its data and keeps the player's progress.
//
// Started in a folder that holds "images/" (the handheld's way, and a developer's in data/), the game reads
// from there and keeps "levels.sav" (and the settings) there, as it always has. Otherwise it reads from
// --data-dir or from the folder it was installed with, and keeps the progress in the player's own data
// folder, since an installed game's data folder is shared and read-only.
class GameFolders {
public:
    static constexpr const char* kProgressName = "levels.sav";
    static constexpr const char* kSettingsName = "settings.conf";

    // Everything the choice depends on, gathered once so that the choice itself reads nothing.
    struct Facts {
        std::string dataDirOption;    // --data-dir as given; empty when not given
        std::string workingFolder;    // absolute
        std::string programFolder;    // absolute folder of the running program; empty when unknown
        std::string dataFromProgram;  // the installed data folder relative to the program's folder
        std::string installedData;    // the installed data folder as configured at build time (absolute)
        std::string xdgDataHome;      // $XDG_DATA_HOME; empty when unset
        std::string xdgConfigHome;    // $XDG_CONFIG_HOME; empty when unset
        std::string home;             // the player's home folder; empty when unknown
        std::function<bool(const std::string& folder)> holdsData;
    };

    // Reads the environment, the working folder and where the program lies.
    static Facts Gather(const std::string& dataDirOption);
    static GameFolders Choose(const Facts& facts);

    // True when the folder has an images/ folder, the one folder looked at to tell the game's data is there.
    static bool HoldsGameData(const std::string& folder);
    // The player's folder for the progress file, following the XDG base directories: $XDG_DATA_HOME when it
    // is an absolute path, else ~/.local/share; empty when neither is known.
    static std::string PlayerDataFolder(const std::string& xdgDataHome, const std::string& home);
    // The player's folder for the settings file: $XDG_CONFIG_HOME when it is an absolute path, else
    // ~/.config; empty when neither is known.
    static std::string PlayerConfigFolder(const std::string& xdgConfigHome, const std::string& home);

    // Makes the game's relative file names ("images/...") reach the chosen data folder. False, with one
    // logged line, when that folder cannot be entered.
    bool EnterDataFolder() const;

    bool HasData() const { return problem.empty(); }
    const std::string& GetProblem() const { return problem; }
    const std::string& GetDataFolder() const { return dataFolder; }
    const std::string& GetProgressFile() const { return progressFile; }
    // Beside the progress file when the data is the working folder; else in the player's config folder.
    const std::string& GetSettingsFile() const { return settingsFile; }

private:
    std::string dataFolder;                    // absolute; empty: the working folder
    std::string progressFile = kProgressName;  // relative only when the data is the working folder
    std::string settingsFile = kSettingsName;  // likewise
    std::string problem;                       // the line that says why the game cannot start
};
