/*
 * Checks how the game settles where its data, saved progress and settings lie. Most tests fill a
 * Facts record by hand, pass it to Choose and compare the resulting paths or problem text, so the
 * rules can be tried without an installed game. Others run Gather, HoldsGameData and
 * EnterDataFolder against the real environment, disk and working folder. Those last touch state
 * shared by the whole process, so the order of setting, reading and restoring matters inside them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "app/GameFolders.h"
#include "support/TestSupport.h"

using testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

// The facts of a player's machine: the game installed under /usr, started from their home.
GameFolders::Facts InstalledGame(std::set<std::string> foldersWithData) {
    GameFolders::Facts facts;
    facts.workingFolder = "/home/ann";
    facts.programFolder = "/usr/games";
    facts.dataFromProgram = "../share/games/thermaze";
    facts.installedData = "/usr/share/games/thermaze";
    facts.home = "/home/ann";
    // Captured by value, since the function outlives this call. It compares spellings exactly and
    // never looks at the disk, so Choose must ask for a tidy path: "/stage/usr/games" with
    // "../share/games/thermaze" has to arrive as "/stage/usr/share/games/thermaze" to be found.
    facts.holdsData = [foldersWithData](const std::string& folder) {
        return foldersWithData.count(folder) > 0;
    };
    return facts;
}

}  // namespace

// The cases fix an order for the data: --data-dir, then the working folder, then the folder beside
// the program, then the configured one. Progress goes to an absolute XDG_DATA_HOME, else under the
// home, else to the working folder.
TEST(GameFolders, DataAndProgressAreChosenFromWhereTheGameStartsAndWhatItIsTold) {
    struct Case {
        const char* name;
        GameFolders::Facts facts;
        std::string dataFolder;  // empty: the working folder, entered by nobody
        std::string progressFile;
    };
    // Takes the facts by value, so a case can change its own copy while `installed` stays as it
    // was for the next one.
    auto with = [](GameFolders::Facts facts, auto change) {
        change(facts);
        return facts;
    };
    const GameFolders::Facts installed = InstalledGame({"/usr/share/games/thermaze"});
    const Case cases[] = {
        {"the working folder holds the data: everything stays there, named as always",
         InstalledGame({"/home/ann", "/usr/share/games/thermaze"}), "", "levels.sav"},
        {"installed: data beside the program, progress in ~/.local/share", installed,
         "/usr/share/games/thermaze", "/home/ann/.local/share/thermaze/levels.sav"},
        {"installed elsewhere (staged, unpacked): the data beside that program wins over the configured "
         "folder",
         with(InstalledGame({"/stage/usr/share/games/thermaze", "/usr/share/games/thermaze"}),
              [](auto& f) { f.programFolder = "/stage/usr/games"; }),
         "/stage/usr/share/games/thermaze", "/home/ann/.local/share/thermaze/levels.sav"},
        {"the program's place unknown: the folder configured at build time",
         with(installed, [](auto& f) { f.programFolder = ""; }), "/usr/share/games/thermaze",
         "/home/ann/.local/share/thermaze/levels.sav"},
        {"--data-dir, absolute",
         with(InstalledGame({"/opt/td"}), [](auto& f) { f.dataDirOption = "/opt/td/"; }), "/opt/td",
         "/home/ann/.local/share/thermaze/levels.sav"},
        {"--data-dir, relative to the working folder, wins even over data in the working folder",
         with(InstalledGame({"/home/ann", "/home/ann/src/data"}),
              [](auto& f) { f.dataDirOption = "src/data"; }),
         "/home/ann/src/data", "/home/ann/.local/share/thermaze/levels.sav"},
        {"XDG_DATA_HOME set", with(installed, [](auto& f) { f.xdgDataHome = "/data/ann/"; }),
         "/usr/share/games/thermaze", "/data/ann/thermaze/levels.sav"},
        {"XDG_DATA_HOME relative: ignored, as the base directories ask",
         with(installed, [](auto& f) { f.xdgDataHome = "data"; }), "/usr/share/games/thermaze",
         "/home/ann/.local/share/thermaze/levels.sav"},
        {"XDG_DATA_HOME set and no home",
         with(installed,
              [](auto& f) {
                  f.xdgDataHome = "/x";
                  f.home = "";
              }),
         "/usr/share/games/thermaze", "/x/thermaze/levels.sav"},
        {"no home and no XDG_DATA_HOME: the working folder, named absolutely",
         with(installed, [](auto& f) { f.home = ""; }), "/usr/share/games/thermaze", "/home/ann/levels.sav"},
    };
    // The checks are EXPECT, not ASSERT, so one failing case does not hide the others; the trace
    // adds the case's name to a failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GameFolders folders = GameFolders::Choose(c.facts);
        EXPECT_TRUE(folders.HasData()) << folders.GetProblem();
        EXPECT_EQ(folders.GetDataFolder(), c.dataFolder);
        // The progress name is relative only when the data is in the working folder. Elsewhere it
        // must be absolute, because entering the data folder would make a relative name point
        // there instead.
        EXPECT_EQ(folders.GetProgressFile(), c.progressFile);
    }
}

TEST(GameFolders, TheSettingsLieBesideTheProgressFromTheDataFolderElseInThePlayersConfigFolder) {
    struct Case {
        const char* name;
        GameFolders::Facts facts;
        std::string settingsFile;
    };
    auto with = [](GameFolders::Facts facts, auto change) {
        change(facts);
        return facts;
    };
    const GameFolders::Facts installed = InstalledGame({"/usr/share/games/thermaze"});
    // The first case sets XDG_CONFIG_HOME to an absolute folder on purpose: data in the working
    // folder must still win over it. The later cases mirror the rules for the progress file.
    const Case cases[] = {
        {"started from its data folder: beside levels.sav, named as it is",
         with(InstalledGame({"/home/ann"}), [](auto& f) { f.xdgConfigHome = "/cfg"; }), "settings.conf"},
        {"installed: ~/.config", installed, "/home/ann/.config/thermaze/settings.conf"},
        {"XDG_CONFIG_HOME set", with(installed, [](auto& f) { f.xdgConfigHome = "/cfg/ann/"; }),
         "/cfg/ann/thermaze/settings.conf"},
        {"XDG_CONFIG_HOME relative: ignored", with(installed, [](auto& f) { f.xdgConfigHome = "cfg"; }),
         "/home/ann/.config/thermaze/settings.conf"},
        {"no home and no XDG_CONFIG_HOME: the working folder", with(installed, [](auto& f) { f.home = ""; }),
         "/home/ann/settings.conf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GameFolders::Choose(c.facts).GetSettingsFile(), c.settingsFile);
    }
}

TEST(GameFolders, MissingDataIsOneLineNamingTheFoldersThatWereLookedIn) {
    struct Case {
        const char* name;
        GameFolders::Facts facts;
        std::string folders;
    };
    // With an empty set the probe answers no for each folder. Here the place beside /usr/games and
    // the configured folder are the same path, which the message must name once, not twice.
    const GameFolders::Facts noData = InstalledGame({});
    GameFolders::Facts staged = noData;
    // Moving the program makes the two candidates differ, so both are named, the one beside the
    // program first.
    staged.programFolder = "/stage/usr/games";
    GameFolders::Facts unknownPlace = noData;
    unknownPlace.programFolder = "";
    // Two usual places do hold data here, yet a --data-dir without data must fail rather than fall
    // back to them, and only the folder asked for is named.
    GameFolders::Facts wrongDataDir = InstalledGame({"/home/ann", "/usr/share/games/thermaze"});
    wrongDataDir.dataDirOption = "nothing/here";
    const Case cases[] = {
        {"nothing installed", noData, "/usr/share/games/thermaze"},
        {"a program away from the configured place", staged,
         "/stage/usr/share/games/thermaze or /usr/share/games/thermaze"},
        {"the program's place unknown", unknownPlace, "/usr/share/games/thermaze"},
        {"--data-dir without data, however much data lies elsewhere", wrongDataDir, "/home/ann/nothing/here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GameFolders folders = GameFolders::Choose(c.facts);
        EXPECT_FALSE(folders.HasData());
        EXPECT_EQ(folders.GetProblem(),
                  "thermaze: no game data in " + c.folders +
                      " (no images/ folder there); name the data folder with --data-dir DIR");
    }
}

TEST(GameFolders, AFolderHoldsDataWhenItHasAnImagesFolder) {
    const std::string root = testsupport::ScratchDir() + "/holds";
    fs::create_directories(root + "/with/images");
    fs::create_directories(root + "/without/sounds");
    // A plain file called images goes in here, to show that the name alone is not enough: it must
    // be a folder.
    fs::create_directories(root + "/file");
    { std::ofstream(root + "/file/images") << "not a folder"; }
    EXPECT_TRUE(GameFolders::HoldsGameData(root + "/with"));
    EXPECT_FALSE(GameFolders::HoldsGameData(root + "/without"));
    EXPECT_FALSE(GameFolders::HoldsGameData(root + "/file"));
    EXPECT_FALSE(GameFolders::HoldsGameData(root + "/missing"));
    EXPECT_TRUE(GameFolders::HoldsGameData(THERMAZE_DATA_DIR)) << "the game's own data";
}

TEST(GameFolders, GatheringReadsTheEnvironmentTheWorkingFolderAndTheProgramsPlace) {
    setenv("XDG_DATA_HOME", "/somewhere/data", 1);
    setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
    setenv("HOME", "/somewhere/home", 1);
    // Gather must run while the variables are set. They are removed before the checks, which
    // therefore read what the facts kept.
    const GameFolders::Facts facts = GameFolders::Gather("given");
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(facts.xdgConfigHome, "/somewhere/config");
    EXPECT_EQ(facts.dataDirOption, "given");
    EXPECT_EQ(facts.workingFolder, fs::current_path().string());
    // On Linux /proc/self/exe is a link to the running program; canonical follows it, and the
    // parent is the program's folder.
    EXPECT_EQ(facts.programFolder, fs::canonical("/proc/self/exe").parent_path().string());
    EXPECT_EQ(facts.xdgDataHome, "/somewhere/data");
    EXPECT_EQ(facts.home, "/somewhere/home");
    EXPECT_EQ(facts.dataFromProgram, "../share/games/thermaze");
    EXPECT_EQ(facts.installedData.front(), '/');
    // The test's working folder holds links to the game's data.
    EXPECT_TRUE(facts.holdsData(facts.workingFolder));
}

TEST(GameFolders, WithoutHomeTheSystemIsAskedOnlyWhenTheProgressGoesThere) {
    const char* home = std::getenv("HOME");
    // Copied because unsetenv may invalidate the pointer from getenv; afterwards `home` serves
    // only to tell whether the variable was set.
    const std::string savedHome = home ? home : "";
    unsetenv("HOME");
    // The test's working folder holds the game's data: the progress stays beside it.
    const GameFolders::Facts fromDataFolder = GameFolders::Gather("");
    // With a data folder given, the progress goes under the player's home, so here a missing HOME
    // is looked up in the system's user entry.
    const GameFolders::Facts withDataDir = GameFolders::Gather(THERMAZE_DATA_DIR);
    // Restored before the checks, since a failing ASSERT leaves the test at once and would skip
    // it.
    if (home) setenv("HOME", savedHome.c_str(), 1);
    EXPECT_EQ(fromDataFolder.home, "");
    const passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(withDataDir.home, entry->pw_dir);
}

TEST(GameFolders, EnteringTheDataFolderMakesTheRelativeNamesReachIt) {
    const std::string scratch = testsupport::ScratchDir();
    GameFolders::Facts facts = InstalledGame({});
    facts.workingFolder = "/";
    facts.dataDirOption = THERMAZE_DATA_DIR;
    // Replaces the set-based probe with the real one, because this test goes on to enter the
    // folder.
    facts.holdsData = GameFolders::HoldsGameData;
    const GameFolders folders = GameFolders::Choose(facts);
    ASSERT_TRUE(folders.HasData());
    ASSERT_TRUE(folders.EnterDataFolder());
    EXPECT_TRUE(fs::exists("images/splash.png"));
    // The system reports the working folder with links resolved, so the expected path must be
    // resolved too.
    EXPECT_EQ(fs::current_path(), fs::canonical(THERMAZE_DATA_DIR));
    // Leaves the data folder, so that the failed entry below starts from a known place and can be
    // seen to stay there.
    ASSERT_EQ(chdir(scratch.c_str()), 0);

    LogCapture log;
    facts.dataDirOption = scratch + "/gone";
    // The folder was not created here, but the probe says yes, so Choose accepts it and the
    // failure comes from EnterDataFolder itself.
    facts.holdsData = [](const std::string&) { return true; };  // removed between the look and the entry
    EXPECT_FALSE(GameFolders::Choose(facts).EnterDataFolder());
    EXPECT_THAT(log.Err(), HasSubstr("ERROR: Cannot enter the data folder " + scratch + "/gone"));
    EXPECT_EQ(fs::current_path(), fs::path(scratch));
}

TEST(GameFolders, AGivenFolderIsFollowedThroughLinksAsTheSystemFollowsThem) {
    const std::string scratch = testsupport::ScratchDir();
    fs::create_directories(scratch + "/deep");
    // The system resolves deep/link to the data's images folder first, so ".." then leads to the
    // data folder. Shortening the text alone would give scratch/deep, which has no images folder,
    // and HasData would be false.
    fs::create_directory_symlink(fs::path(THERMAZE_DATA_DIR) / "images", scratch + "/deep/link");
    GameFolders::Facts facts = InstalledGame({});
    facts.workingFolder = scratch;
    facts.dataDirOption = "deep/link/..";  // the data folder, not deep/
    facts.holdsData = GameFolders::HoldsGameData;
    const GameFolders folders = GameFolders::Choose(facts);
    ASSERT_TRUE(folders.HasData()) << folders.GetProblem();
    ASSERT_TRUE(folders.EnterDataFolder());
    EXPECT_EQ(fs::current_path(), fs::canonical(THERMAZE_DATA_DIR));
    ASSERT_EQ(chdir(scratch.c_str()), 0);
}

TEST(GameFolders, TheWorkingFolderNeedsNoEntering) {
    const std::string before = fs::current_path().string();
    // A default object has no folder to enter: that counts as success, and the process stays where
    // it was.
    EXPECT_TRUE(GameFolders().EnterDataFolder());
    EXPECT_EQ(fs::current_path().string(), before);
}
