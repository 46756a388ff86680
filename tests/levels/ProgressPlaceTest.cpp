/*
 * Saves campaign progress into real folders under a scratch home and checks which folders and
 * files appear, with what permissions, and what happens when a folder cannot be made. The fixture
 * builds the campaign and the home folder but sets no progress file, so each test calls
 * PlaceProgressFor before SaveProgress. That helper gets the player's data folder from
 * GameFolders, and the tests then inspect the disk directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/GameFolders.h"
#include "levels/LevelMap.h"
#include "play/ScorePanel.h"
#include "support/TestSupport.h"

using testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

// The mask drops the file type and keeps the permission, setuid, setgid and sticky bits. A path
// that cannot be read gives 0, which matches no mode expected here.
mode_t ModeOf(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 ? (status.st_mode & 07777) : 0;
}

// Every path under `root`, files and folders.
std::vector<std::string> Tree(const std::string& root) {
    std::vector<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(root)) paths.push_back(entry.path().string());
    // Directory iteration has no fixed order, so the paths are sorted before they are compared
    // with a list.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// A campaign whose progress lives where the game would put it for a player whose home is `home`.
class ProgressPlace : public testing::Test {
protected:
    ProgressPlace() {
        map.BuildCampaign();
        ScorePanel::Instance().SetScore(500);
        fs::create_directories(home);
    }
    void PlaceProgressFor(const std::string& xdgDataHome) {
        map.SetProgressFile(GameFolders::PlayerDataFolder(xdgDataHome, home) + "/thermaze/levels.sav");
    }

    const std::string home = testsupport::ScratchDir() + "/home";
    LogCapture log;
    LevelMap map;
};

}  // namespace

TEST_F(ProgressPlace, TheFirstSaveMakesThePlayersFoldersForTheirEyesOnly) {
    ::umask(022);
    PlaceProgressFor("");
    ASSERT_TRUE(map.SaveProgress());
    const std::string folder = home + "/.local/share/thermaze";
    // Comparing the whole tree also catches a stray temporary file or an extra folder.
    EXPECT_EQ(Tree(home), (std::vector<std::string>{home + "/.local", home + "/.local/share", folder,
                                                    folder + "/levels.sav"}));
    // Under umask 022 a folder requested with 0777 would come out as 0755, so 0700 shows that the
    // save asks for the narrower mode itself.
    for (const std::string& made : {home + "/.local", home + "/.local/share", folder})
        EXPECT_EQ(ModeOf(made), 0700u) << made;
    EXPECT_EQ(testsupport::ReadFile(folder + "/levels.sav").substr(0, 3), "ba\n");
    EXPECT_FALSE(fs::exists("levels.sav")) << "nothing in the working folder";

    // A restarted game reads it back from there.
    map.GetLevel(0, 0)->AddWin();
    ASSERT_TRUE(map.SaveProgress());
    // A fresh map has no wins of its own, so the completion counted below must come from the file.
    LevelMap restarted;
    restarted.BuildCampaign();
    restarted.SetProgressFile(map.GetProgressFile());
    ASSERT_TRUE(restarted.LoadProgress());
    EXPECT_EQ(restarted.GetLevel(0, 0)->GetCompletions(), 1);
}

TEST_F(ProgressPlace, FoldersThatExistKeepTheirMode) {
    const std::string xdg = home + "/xdg";
    fs::create_directories(xdg);
    ::chmod(xdg.c_str(), 0755);
    PlaceProgressFor(xdg);
    ASSERT_TRUE(map.SaveProgress());
    EXPECT_EQ(ModeOf(xdg), 0755u);
    EXPECT_EQ(ModeOf(xdg + "/thermaze"), 0700u);
    EXPECT_TRUE(fs::is_regular_file(xdg + "/thermaze/levels.sav"));
}

TEST_F(ProgressPlace, AFolderThatCannotBeMadeFailsTheSaveWithALoggedLine) {
    const std::string blocker = home + "/blocker";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // first save.
    std::ofstream(blocker) << "a file where a folder should be";
    struct Case {
        const char* name;
        std::string xdgDataHome;
    };
    // The /proc case fails even for root, whom ordinary permission bits would not stop.
    const Case cases[] = {
        {"a file in the way", blocker},
        {"a file further up the way", blocker + "/deeper"},
        {"a folder nobody may write into", "/proc/thermaze-cannot-be-here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case captures its own log, so an error line from an earlier case cannot satisfy the
        // check.
        LogCapture caseLog;
        PlaceProgressFor(c.xdgDataHome);
        EXPECT_FALSE(map.SaveProgress());
        EXPECT_THAT(caseLog.Err(), HasSubstr("ERROR: Cannot save state!"));
        EXPECT_FALSE(fs::exists(c.xdgDataHome + "/thermaze"));
    }
    EXPECT_EQ(testsupport::ReadFile(blocker), "a file where a folder should be");
}
