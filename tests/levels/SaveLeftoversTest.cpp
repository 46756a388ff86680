#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "levels/LevelMap.h"
#include "play/ScorePanel.h"
#include "support/TestSupport.h"

using testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

// The number of a process that has ended and been reaped: asking after it gives ESRCH.
pid_t EndedProcess() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

// The name a save by `process` gives its temporary file for `file`.
std::string TemporaryOf(const std::string& file, pid_t process, int number) {
    return file + ".tmp." + std::to_string(process) + "." + std::to_string(number);
}

// Puts a `kind` ("file", "link" to the file "victim" beside it, "folder" with a file in it, "fifo") at
// `path`.
void Plant(const std::string& path, const std::string& kind) {
    if (kind == "file") testsupport::WriteFile(path, "a leftover");
    if (kind == "link") fs::create_symlink("victim", path);
    if (kind == "folder") {
        fs::create_directory(path);
        testsupport::WriteFile(path + "/inside", "keep me");
    }
    if (kind == "fifo") {
        ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    }
}

// A campaign whose progress file lives in a folder of its own, as at start-up.
class SaveLeftovers : public testing::Test {
protected:
    SaveLeftovers() {
        fs::create_directory(folder);
        ScorePanel::Instance().SetScore(500);
        map.BuildCampaign();
        map.SetProgressFile(folder + "/levels.sav");
    }
    ~SaveLeftovers() override { fs::remove_all(folder); }

    const std::string folder = "leftovers";
    LogCapture log;
    LevelMap map;
};

TEST_F(SaveLeftovers, LoadingRemovesTheTemporaryFilesOfEndedSavesAndNothingElse) {
    const pid_t ended = EndedProcess();
    const std::string dead = std::to_string(ended);
    struct Case {
        std::string name;
        const char* kind;
        bool removed;
    };
    const Case cases[] = {
        {TemporaryOf("levels.sav", ended, 1), "file", true},
        {TemporaryOf("levels.sav", ended, 27), "file", true},
        {TemporaryOf("levels.sav", ended, 3), "link", true},       // the link goes, the victim stays
        {TemporaryOf("levels.sav", getppid(), 1), "file", false},  // a running process may be saving
        {TemporaryOf("levels.sav", getpid(), 1), "file", false},   // ours
        {TemporaryOf("levels.sav", ended, 2), "folder", false},
        {TemporaryOf("levels.sav", ended, 4), "fifo", false},
        {"levels.sav.tmp", "file", false},
        {"levels.sav.tmp.12", "file", false},
        {"levels.sav.tmp.x.1", "file", false},
        {"levels.sav.tmp..1", "file", false},
        {"levels.sav.tmp." + dead + ".", "file", false},
        {"levels.sav.tmp." + dead + ".x", "file", false},
        {"levels.sav.tmp." + dead + ".1.2", "file", false},
        {"levels.sav.tmp." + dead + ".1~", "file", false},
        {"levels.sav.tmp.-1.1", "file", false},
        {"levels.sav.tmp.0.1", "file", false},
        {"levels.sav.tmp.4294967295.1", "file", false},  // no process has such a number
        {"other.sav.tmp." + dead + ".1", "file", false},
        {"xlevels.sav.tmp." + dead + ".1", "file", false},
        {"levels.sav.bad", "file", false},
        {"levels.sav.bad.1", "file", false},
    };
    testsupport::WriteFile(folder + "/levels.sav", "ab\n");
    testsupport::WriteFile(folder + "/victim", "keep me");
    fs::create_directory(folder + "/deeper");
    testsupport::WriteFile(folder + "/deeper/" + TemporaryOf("levels.sav", ended, 5), "a leftover");
    for (const Case& c : cases) Plant(folder + "/" + c.name, c.kind);

    EXPECT_TRUE(map.LoadProgress());
    EXPECT_EQ(map.GetLevel(0, 0)->GetCompletions(), 1) << "the progress file itself loads";

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(testsupport::KindOf(folder + "/" + c.name), c.removed ? "nothing" : c.kind);
        if (c.removed) {
            EXPECT_THAT(log.Out(), HasSubstr("Removed " + c.name + ", left by a save that was cut short"));
        }
    }
    EXPECT_EQ(testsupport::ReadFile(folder + "/levels.sav"), "ab\n");
    EXPECT_EQ(testsupport::ReadFile(folder + "/victim"), "keep me");
    EXPECT_EQ(testsupport::ReadFile(folder + "/" + TemporaryOf("levels.sav", ended, 2) + "/inside"),
              "keep me");
    EXPECT_EQ(testsupport::KindOf(folder + "/deeper/" + TemporaryOf("levels.sav", ended, 5)), "file") << "no recursion";
}

TEST_F(SaveLeftovers, TheyAreRemovedWhereTheSaveWritesThemWithoutAProgressFileOrThroughALink) {
    const pid_t ended = EndedProcess();
    // The first save of all was cut short: there is no progress file yet.
    testsupport::WriteFile(folder + "/" + TemporaryOf("levels.sav", ended, 1), "a leftover");
    EXPECT_FALSE(map.LoadProgress());
    EXPECT_EQ(testsupport::KindOf(folder + "/" + TemporaryOf("levels.sav", ended, 1)), "nothing");

    // A linked progress file is saved next to the file the link leads to, so its leftovers are there.
    fs::create_directory(folder + "/real");
    testsupport::WriteFile(folder + "/real/progress", "ab\n");
    fs::create_symlink("real/progress", folder + "/levels.sav");
    testsupport::WriteFile(folder + "/real/" + TemporaryOf("progress", ended, 1), "a leftover");
    EXPECT_TRUE(map.LoadProgress());
    EXPECT_EQ(testsupport::KindOf(folder + "/real/" + TemporaryOf("progress", ended, 1)), "nothing");
    EXPECT_EQ(testsupport::ReadFile(folder + "/real/progress"), "ab\n");
    EXPECT_EQ(testsupport::KindOf(folder + "/levels.sav"), "link");
}

}  // namespace
