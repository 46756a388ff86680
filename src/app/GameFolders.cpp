#include "app/GameFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <vector>

#include "core/Log.h"

// The install layout, set by the build: the data folder relative to the installed program, and absolute.
#ifndef THERMAZE_DATA_FROM_PROGRAM
#define THERMAZE_DATA_FROM_PROGRAM "../share/games/thermaze"
#endif
#ifndef THERMAZE_INSTALLED_DATA
#define THERMAZE_INSTALLED_DATA "/usr/local/share/games/thermaze"
#endif

namespace {

namespace fs = std::filesystem;

bool IsAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

// Lexical only: the program's folder comes without links, so ".." is meant literally.
std::string Joined(const std::string& base, const std::string& path) {
    const fs::path joined = IsAbsolute(path) ? fs::path(path) : fs::path(base) / path;
    std::string normal = joined.lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return normal;
}

// For a path the player gave: ".." after a link leads where the link leads, so it stays for the system to
// follow.
std::string Anchored(const std::string& base, const std::string& path) {
    std::string anchored = IsAbsolute(path) ? path : base + "/" + path;
    while (anchored.size() > 1 && anchored.back() == '/') anchored.pop_back();
    return anchored;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The passwd entry is asked for only when HOME is not set and the caller needs a home: the lookup loads the
// name-service modules that the system's /etc/nsswitch.conf names, and on the handheld the game brings its
// own C library, for which the system's modules were never built.
std::string HomeFolder(bool askSystem) {
    std::string home = Environment("HOME");
    if (home.empty() && askSystem) {
        if (const passwd* entry = getpwuid(getuid())) home = entry->pw_dir ? entry->pw_dir : "";
    }
    return home;
}

std::string ProgramFolder() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string();
}

// Where the installed data may be: beside the program first, so that a copy installed under another prefix
// (or staged, or unpacked from a package) uses its own data; then the folder the build was configured for.
std::vector<std::string> InstalledDataFolders(const GameFolders::Facts& facts) {
    std::vector<std::string> folders;
    if (!facts.programFolder.empty() && !facts.dataFromProgram.empty())
        folders.push_back(Joined(facts.programFolder, facts.dataFromProgram));
    if (folders.empty() || folders.front() != facts.installedData) folders.push_back(facts.installedData);
    return folders;
}

std::string NoDataLine(const std::vector<std::string>& folders) {
    std::string line = "thermaze: no game data in ";
    for (std::size_t i = 0; i < folders.size(); ++i) line += (i == 0 ? "" : " or ") + folders[i];
    return line + " (no images/ folder there); name the data folder with --data-dir DIR";
}

}  // namespace

GameFolders::Facts GameFolders::Gather(const std::string& dataDirOption) {
    Facts facts;
    facts.dataDirOption = dataDirOption;
    std::error_code error;
    facts.workingFolder = fs::current_path(error).string();
    facts.programFolder = ProgramFolder();
    facts.dataFromProgram = THERMAZE_DATA_FROM_PROGRAM;
    facts.installedData = THERMAZE_INSTALLED_DATA;
    facts.xdgDataHome = Environment("XDG_DATA_HOME");
    facts.xdgConfigHome = Environment("XDG_CONFIG_HOME");
    // Played from its data folder, the game keeps its progress there and needs no home.
    facts.home = HomeFolder(!dataDirOption.empty() || !HoldsGameData(facts.workingFolder));
    facts.holdsData = HoldsGameData;
    return facts;
}

GameFolders GameFolders::Choose(const Facts& facts) {
    GameFolders folders;
    // The handheld's way: data and progress side by side in the working folder, named relatively.
    if (facts.dataDirOption.empty() && facts.holdsData(facts.workingFolder)) return folders;

    const std::vector<std::string> candidates =
        facts.dataDirOption.empty()
            ? InstalledDataFolders(facts)
            : std::vector<std::string>{Anchored(facts.workingFolder, facts.dataDirOption)};
    const auto found = std::find_if(candidates.begin(), candidates.end(), facts.holdsData);
    if (found != candidates.end()) {
        folders.dataFolder = *found;
    } else {
        folders.dataFolder = candidates.front();
        folders.problem = NoDataLine(candidates);
    }
    const std::string playerFolder = PlayerDataFolder(facts.xdgDataHome, facts.home);
    // Without any home the working folder is the only place left that belongs to the player.
    folders.progressFile = playerFolder.empty()
                               ? Joined(facts.workingFolder, kProgressName)
                               : Joined(playerFolder, std::string("thermaze/") + kProgressName);
    const std::string configFolder = PlayerConfigFolder(facts.xdgConfigHome, facts.home);
    folders.settingsFile = configFolder.empty()
                               ? Joined(facts.workingFolder, kSettingsName)
                               : Joined(configFolder, std::string("thermaze/") + kSettingsName);
    return folders;
}

bool GameFolders::HoldsGameData(const std::string& folder) {
    std::error_code error;
    return fs::is_directory(fs::path(folder) / "images", error);
}

std::string GameFolders::PlayerDataFolder(const std::string& xdgDataHome, const std::string& home) {
    // A relative XDG_DATA_HOME is invalid and to be ignored; so is a relative home.
    if (IsAbsolute(xdgDataHome)) return Joined("/", xdgDataHome);
    if (IsAbsolute(home)) return Joined(home, ".local/share");
    return "";
}

std::string GameFolders::PlayerConfigFolder(const std::string& xdgConfigHome, const std::string& home) {
    if (IsAbsolute(xdgConfigHome)) return Joined("/", xdgConfigHome);
    if (IsAbsolute(home)) return Joined(home, ".config");
    return "";
}

bool GameFolders::EnterDataFolder() const {
    if (dataFolder.empty()) return true;
    if (chdir(dataFolder.c_str()) != 0) {
        Log(0) << "ERROR: Cannot enter the data folder " << dataFolder << ": " << std::strerror(errno)
               << std::endl;
        return false;
    }
    return true;
}
