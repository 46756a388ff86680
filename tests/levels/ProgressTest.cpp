/*
 * Checks how a whole campaign is written to levels.sav and read back. The file is a hundred
 * two-letter tokens, one for each cell, followed by the score; cell (x, y) is token 10 * x + y,
 * counted from 0. The score lives in the ScorePanel singleton, outside the maps, so a second
 * campaign shares it with the first. The later tests cover short, damaged, missing and unwritable
 * files: a load keeps the levels it cannot read, and a failed save leaves the old file and no
 * partial one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "levels/Level.h"
#include "levels/LevelMap.h"
#include "play/ScorePanel.h"
#include "support/TestSupport.h"

using testing::HasSubstr;

namespace {

std::string Repeat(const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += line;
    return text;
}

std::vector<std::string> FileLines(const std::string& text) {
    // An EXPECT rather than an ASSERT, so a missing final line feed is reported and the lines are
    // still returned. Empty text passes.
    EXPECT_TRUE(text.empty() || text.back() == '\n') << "the last line ends with a line feed";
    return testsupport::SplitLines(text);
}

// The plain files in the working folder (the data folders are links).
std::vector<std::string> FilesHere() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        if (!entry.is_symlink()) names.push_back(entry.path().filename().string());
    }
    return names;
}

// A freshly built campaign, as at start-up; its icons do not matter here.
class Progress : public testing::Test {
protected:
    Progress() {
        map.BuildCampaign();
        ScorePanel::Instance().SetScore(500);
    }
    Level* At(int x, int y) const { return map.GetLevel(x, y); }
    // Every level's (help pending, wins), cell by cell.
    std::vector<std::pair<bool, int>> Records() const {
        // With x outside and y inside, entry 10 * x + y is cell (x, y), the same order as the
        // tokens in the file.
        std::vector<std::pair<bool, int>> records;
        for (int x = 0; x < 10; ++x) {
            for (int y = 0; y < 10; ++y)
                records.emplace_back(At(x, y)->IsHelpPending(), At(x, y)->GetCompletions());
        }
        return records;
    }

    LogCapture log;
    LevelMap map;
};

TEST_F(Progress, AFreshCampaignSavesAHundredFreshLinesAndTheScore) {
    ASSERT_TRUE(map.SaveProgress());
    const std::string saved = testsupport::ReadFile("levels.sav");
    EXPECT_EQ(saved, Repeat("ba\n", 100) + "500\n");
    EXPECT_EQ(FileLines(saved).size(), 101u);
}

TEST_F(Progress, EachLineIsTheCellInColumnOrder) {
    At(0, 0)->ClearHelpPending();
    At(0, 0)->AddWin();            // level 1 won once
    At(0, 1)->SetCompletions(2);   // level 10, on line 2
    At(9, 9)->SetCompletions(10);  // level 100, the last level line
    ScorePanel::Instance().SetScore(120);
    ASSERT_TRUE(map.SaveProgress());
    const std::vector<std::string> lines = FileLines(testsupport::ReadFile("levels.sav"));
    ASSERT_EQ(lines.size(), 101u);
    // Cell (0, 0) has its flag cleared and one win, hence "ab"; cell (0, 1) still has help pending
    // and has two wins, hence "bc". Cell (1, 0) follows the ten cells of column 0, at index 10.
    EXPECT_EQ(lines[0], "ab");
    EXPECT_EQ(lines[1], "bc");
    EXPECT_EQ(lines[2], "ba");
    EXPECT_EQ(lines[10], "ba") << "cell (1, 0), level 2";
    EXPECT_EQ(lines[99], "bk");
    EXPECT_EQ(lines[100], "120");

    At(9, 9)->AddWin();
    ASSERT_TRUE(map.SaveProgress());
    EXPECT_EQ(FileLines(testsupport::ReadFile("levels.sav"))[99], "bk") << "ten wins stay ten";
}

TEST_F(Progress, ANegativeScoreIsWrittenWithItsSign) {
    ScorePanel::Instance().SetScore(-35);
    ASSERT_TRUE(map.SaveProgress());
    EXPECT_EQ(FileLines(testsupport::ReadFile("levels.sav")).back(), "-35");
}

TEST_F(Progress, LoadingWhatWasSavedRestoresEveryLevelAndTheScore) {
    At(0, 0)->ClearHelpPending();
    At(0, 0)->SetCompletions(3);
    At(4, 7)->SetCompletions(1);
    At(9, 9)->ClearHelpPending();
    ScorePanel::Instance().SetScore(4321);
    ASSERT_TRUE(map.SaveProgress());
    const auto saved = Records();

    LevelMap restarted;
    restarted.BuildCampaign();
    // Puts the shared score back to its starting value. Otherwise 4321 would still be there from
    // before the save and the last check would pass without a load.
    ScorePanel::Instance().SetScore(500);
    ASSERT_TRUE(restarted.LoadProgress());
    std::vector<std::pair<bool, int>> loaded;
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            loaded.emplace_back(restarted.GetLevel(x, y)->IsHelpPending(),
                                restarted.GetLevel(x, y)->GetCompletions());
        }
    }
    EXPECT_EQ(loaded, saved);
    EXPECT_EQ(ScorePanel::Instance().GetScore(), 4321);
}

TEST_F(Progress, LoadingAFreshFileChangesNothing) {
    ASSERT_TRUE(map.SaveProgress());
    const auto before = Records();
    ASSERT_TRUE(map.LoadProgress());
    EXPECT_EQ(Records(), before);
    EXPECT_EQ(ScorePanel::Instance().GetScore(), 500);
}

TEST_F(Progress, TokensMaySitOnOneLineOrBeSpreadOverMany) {
    // Both forms hold the same 101 tokens: two special ones, 98 fresh ones and the score. Runs of
    // spaces, tabs and line feeds separate them, and may also come before the first.
    const std::string lineForm = "ab\nbc\n" + Repeat("ba\n", 98) + "77\n";
    const std::string spacedForm = "  ab bc\t" + Repeat("ba  ", 98) + "\n\n 77";
    testsupport::WriteFile("levels.sav", lineForm);
    ASSERT_TRUE(map.LoadProgress());
    const auto fromLines = Records();
    EXPECT_EQ(fromLines[1], std::make_pair(true, 2)) << "the second token is cell (0, 1)";

    LevelMap other;
    other.BuildCampaign();
    testsupport::WriteFile("levels.sav", spacedForm);
    ASSERT_TRUE(other.LoadProgress());
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            EXPECT_EQ(other.GetLevel(x, y)->GetCompletions(), fromLines[10 * x + y].second);
            EXPECT_EQ(other.GetLevel(x, y)->IsHelpPending(), fromLines[10 * x + y].first);
        }
    }
    EXPECT_EQ(ScorePanel::Instance().GetScore(), 77);
}

TEST_F(Progress, AShortFileSetsTheLevelsItCoversAndAMissingScoreGivesZero) {
    struct Case {
        const char* content;
        int levelsCovered;
        int score;
    };
    const Case cases[] = {
        {"aa\n", 1, 0},
        {"ab\nab\nab\n", 3, 0},
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "file '" << c.content << "'");
        LevelMap fresh;
        fresh.BuildCampaign();
        ScorePanel::Instance().SetScore(500);
        testsupport::WriteFile("levels.sav", c.content);
        ASSERT_TRUE(fresh.LoadProgress());
        for (int index = 0; index < 100; ++index) {
            const Level* level = fresh.GetLevel(index / 10, index % 10);
            const bool covered = index < c.levelsCovered;
            EXPECT_EQ(level->IsHelpPending(), !covered) << "cell " << index / 10 << ", " << index % 10;
            // The second letter gives the expected wins: "b" is 1 and "a" is 0. With the empty
            // file no cell is covered, so the && stops before content[1], which would lie past the
            // terminator.
            EXPECT_EQ(level->GetCompletions(), covered && c.content[1] == 'b' ? 1 : 0);
        }
        EXPECT_EQ(ScorePanel::Instance().GetScore(), c.score);
    }
}

TEST_F(Progress, AnUnreadableTokenLeavesItsLevelAsItWasAndTheRestStillLoads) {
    At(0, 1)->SetCompletions(4);
    // Cell (0, 1) gets "a" followed by a character below "a", which would be a negative win count.
    testsupport::WriteFile("levels.sav", "ab\na`\nac\n" + Repeat("ba\n", 97) + "900\n");
    // The load still succeeds. A bad token uses up its place, so "ac" goes to cell (0, 2) instead
    // of sliding into (0, 1).
    ASSERT_TRUE(map.LoadProgress());
    EXPECT_EQ(At(0, 0)->GetCompletions(), 1);
    EXPECT_EQ(At(0, 1)->GetCompletions(), 4);
    EXPECT_TRUE(At(0, 1)->IsHelpPending());
    EXPECT_EQ(At(0, 2)->GetCompletions(), 2);
    EXPECT_EQ(ScorePanel::Instance().GetScore(), 900);
    ASSERT_TRUE(map.SaveProgress());
    EXPECT_EQ(FileLines(testsupport::ReadFile("levels.sav"))[1], "be") << "written back as letters";
}

TEST_F(Progress, NoFileIsLoggedAndChangesNothing) {
    At(0, 0)->SetCompletions(2);
    ScorePanel::Instance().SetScore(640);
    EXPECT_FALSE(map.LoadProgress());
    EXPECT_THAT(log.Err(), HasSubstr("ERROR: Cannot load state!\n"));
    EXPECT_EQ(At(0, 0)->GetCompletions(), 2);
    EXPECT_EQ(ScorePanel::Instance().GetScore(), 640);
}

TEST_F(Progress, AFileThatCannotBeReplacedIsLoggedAndTheNextSaveTriesAgain) {
    std::filesystem::create_directory("levels.sav");
    EXPECT_FALSE(map.SaveProgress());
    EXPECT_THAT(log.Err(), HasSubstr("ERROR: Cannot save state! levels.sav: not a regular file\n"));
    EXPECT_EQ(FilesHere(), std::vector<std::string>{"levels.sav"}) << "nothing left behind";

    std::filesystem::remove("levels.sav");
    EXPECT_TRUE(map.SaveProgress());
    EXPECT_EQ(testsupport::ReadFile("levels.sav"), Repeat("ba\n", 100) + "500\n");
}

// Lets files grow to no more than `bytes` while it lives, so that writing fails part of the way through.
class FileSizeLimit {
public:
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. The signal is
    // ignored before the limit is lowered, so the write fails with EFBIG instead, logged as "File
    // too large".
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        // Lowers the soft limit alone. The hard one stays, so the destructor may raise the soft
        // limit again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the steps in reverse: the signal gets its old handling back once the low limit is
    // gone.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
    }

private:
    rlimit saved{};
    void (*oldHandler)(int) = nullptr;
};

TEST_F(Progress, ASaveThatFailsHalfWayLeavesTheOldFileAsItWas) {
    At(0, 0)->SetCompletions(1);
    ScorePanel::Instance().SetScore(620);
    ASSERT_TRUE(map.SaveProgress());
    const std::string old = testsupport::ReadFile("levels.sav");

    At(0, 0)->AddWin();
    At(1, 0)->AddWin();
    ScorePanel::Instance().SetScore(745);
    {
        // The limit holds for the whole process, so the inner block ends it before the next save,
        // which has to succeed.
        FileSizeLimit limit(100);  // the file needs 307 bytes
        EXPECT_FALSE(map.SaveProgress());
    }
    EXPECT_THAT(log.Err(), HasSubstr("ERROR: Cannot save state! levels.sav: File too large\n"));
    EXPECT_EQ(testsupport::ReadFile("levels.sav"), old);
    EXPECT_EQ(FilesHere(), std::vector<std::string>{"levels.sav"}) << "no partial file left behind";

    // The failed save lost nothing in memory: this one writes the second win of cell (0, 0) as
    // "bc", the first win of cell (1, 0) as "bb", and the score 745.
    ASSERT_TRUE(map.SaveProgress());
    const std::vector<std::string> lines = FileLines(testsupport::ReadFile("levels.sav"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "bc");
    EXPECT_EQ(lines[10], "bb");
    EXPECT_EQ(lines[100], "745");
}

}  // namespace
