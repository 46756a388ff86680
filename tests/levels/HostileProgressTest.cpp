/*
 * Plants damaged, odd and locked progress files as levels.sav and checks what loading makes of
 * them, what the next save keeps aside as levels.sav.bad, and what a restarted game then reads
 * back. One table of cases drives two fixtures: the first goes through LevelMap and the ScorePanel
 * singleton, the second through ProgressKeeper and a plain record. Both load before they save,
 * because the load decides whether the old file is moved away first. Further tests cover links,
 * names already taken, the notice on the map, and file calls made to fail. The score lives in a
 * panel shared by all maps, so the fixtures set it before they load.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Score.h"
#include "levels/Level.h"
#include "levels/LevelMap.h"
#include "play/ScorePanel.h"
#include "storage/ProgressKeeper.h"
#include "storage/ProgressRecord.h"
#include "support/TestSupport.h"

using testing::HasSubstr;
using testing::StartsWith;

namespace {

namespace fs = std::filesystem;

// The three possible outcomes for the score are kept apart by value: 4321 when the file's score
// was read, 0 when the file loaded but held no usable score, and 500 when the load was refused and
// the panel kept what it had.
constexpr int kGoodScore = 4321;
constexpr int kGoodWins = 20;
constexpr int kStartScore = 500;

// Twenty levels won and a score of 4321: the progress no hostile file may cost the player.
std::string GoodFile() {
    // A level takes three bytes, so level n starts at byte 3 * n and the score line at byte 300.
    // The whole is 101 lines and 305 bytes. The cases below cut and patch the text by these
    // offsets.
    std::string text;
    for (int level = 0; level < 100; ++level) text += level < kGoodWins ? "ab\n" : "ba\n";
    return text + std::to_string(kGoodScore) + "\n";
}

// Changes the first occurrence only: replacing "ab\n" with "az\n" touches level 0 and leaves the
// other nineteen won levels alone. The text looked for must be there, since find would otherwise
// return npos and replace would throw std::out_of_range.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

// Counts a level once however many wins it has, so the result runs from 0 to 100 and can be
// compared with the "ab" lines of the planted file.
int LevelsWon(const LevelMap& map) {
    int won = 0;
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) won += map.GetLevel(x, y)->GetCompletions() > 0 ? 1 : 0;
    }
    return won;
}

// The effective user is asked, not the real one, since that is what the system normally goes by
// when it checks a file's permissions.
bool RunningAsRoot() { return geteuid() == 0; }

struct HostileCase {
    const char* name;
    // Runs when the folder exists but nothing stands at path yet, so it may create a file, folder,
    // FIFO or link there.
    std::function<void(const std::string& path)> plant;
    bool loads;                        // LoadProgress's answer
    int wins;                          // levels won after loading
    int score;                         // score after loading
    bool keptAside;                    // the first save moves it to levels.sav.bad first
    bool saves;                        // the first save succeeds
    bool needsPermissionBits = false;  // root reads and writes whatever the bits say
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// HostileCase. Without it a failing case would be printed as raw bytes instead of by its name.
void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

void PlantText(const std::string& path, const std::string& text) { testsupport::WriteFile(path, text); }

// After the planting function each row gives loads, wins, score, keptAside and saves, in that
// order. A refused load goes with 0 wins and the starting score, as nothing of the file may be
// taken. A damaged file that still loads gives what could be read: the truncated one has 150 / 3 =
// 50 level lines, so all 20 wins survive but the score is 0. Dropping the first 6 bytes for "99
// lines" loses two won levels, leaving 18, and the score line moves up into the place of the last
// level, so the score is 0 again.
const HostileCase kCases[] = {
    {"the good file", [](const std::string& p) { PlantText(p, GoodFile()); }, true, kGoodWins, kGoodScore,
     false, true},
    {"empty", [](const std::string& p) { PlantText(p, ""); }, true, 0, 0, true, true},
    {"truncated in the middle", [](const std::string& p) { PlantText(p, GoodFile().substr(0, 150)); }, true,
     kGoodWins, 0, true, true},
    {"binary garbage", [](const std::string& p) { PlantText(p, "\x89PNG\r\n\x1a\n\x01\x02\xff\xfe"); }, true,
     0, 0, true, true},
    {"a NUL byte in a level's letters",
     [](const std::string& p) {
         // The length 6 is needed because a std::string built from the bare literal would end at
         // the NUL. Level 1 becomes an 'a' followed by NUL and counts as not won, hence 19 wins,
         // while the lines after it are still read.
         PlantText(p, Replaced(GoodFile(), "ab\nab\n", std::string("ab\na\0\n", 6)));
     },
     true, kGoodWins - 1, kGoodScore, true, true},
    {"nothing but NUL bytes", [](const std::string& p) { PlantText(p, std::string(300, '\0')); }, true, 0, 0,
     true, true},
    {"10 MB", [](const std::string& p) { PlantText(p, std::string(10 << 20, 'a')); }, false, 0, kStartScore,
     true, true},
    {"one 1 MB line",
     [](const std::string& p) { PlantText(p, GoodFile() + std::string(1 << 20, '7') + "\n"); }, false, 0,
     kStartScore, true, true},
    {"a huge score",
     [](const std::string& p) { PlantText(p, Replaced(GoodFile(), "4321", "99999999999999999999")); }, true,
     kGoodWins, Score::kMaxScore, true, true},
    {"the largest int as score",
     [](const std::string& p) { PlantText(p, Replaced(GoodFile(), "4321", "2147483647")); }, true, kGoodWins,
     Score::kMaxScore, true, true},
    {"the smallest int as score",
     [](const std::string& p) { PlantText(p, Replaced(GoodFile(), "4321", "-2147483648")); }, true, kGoodWins,
     Score::kMinScore, true, true},
    {"a score with junk after its number",
     [](const std::string& p) { PlantText(p, Replaced(GoodFile(), "4321", "12abc")); }, true, kGoodWins, 12,
     true, true},
    {"a negative score with junk after its number",
     [](const std::string& p) { PlantText(p, Replaced(GoodFile(), "4321", "-35.5")); }, true, kGoodWins, -35,
     true, true},
    {"a huge score with junk after its number",
     [](const std::string& p) { PlantText(p, Replaced(GoodFile(), "4321", "99999999999999999999x")); }, true,
     kGoodWins, Score::kMaxScore, true, true},
    {"a score with no number at its start",
     [](const std::string& p) { PlantText(p, Replaced(GoodFile(), "4321", "abc12")); }, true, kGoodWins, 0,
     true, true},
    {"a negative score in range",
     [](const std::string& p) { PlantText(p, Replaced(GoodFile(), "4321", "-35")); }, true, kGoodWins, -35,
     false, true},
    {"99 lines", [](const std::string& p) { PlantText(p, GoodFile().substr(3 * 2)); }, true, kGoodWins - 2, 0,
     true, true},
    {"102 lines", [](const std::string& p) { PlantText(p, GoodFile() + "ab\n"); }, true, kGoodWins,
     kGoodScore, true, true},
    {"line ends CR LF",
     [](const std::string& p) {
         std::string text;
         // Both branches are strings so that the conditional has one type; a char on one side
         // would not match. The file grows by 101 bytes, one for each line.
         for (char c : GoodFile()) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
         PlantText(p, text);
     },
     true, kGoodWins, kGoodScore, false, true},
    {"a byte-order mark", [](const std::string& p) { PlantText(p, "\xEF\xBB\xBF" + GoodFile()); }, true,
     kGoodWins, kGoodScore, false, true},
    {"win counts above ten", [](const std::string& p) { PlantText(p, Replaced(GoodFile(), "ab\n", "az\n")); },
     true, kGoodWins, kGoodScore, false, true},
    {"a folder", [](const std::string& p) { fs::create_directory(p); }, false, 0, kStartScore, true, true},
    {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, false, 0, kStartScore,
     true, true},
    {"a link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, false, 0,
     kStartScore, true, true},
    {"unreadable (mode 000)",
     [](const std::string& p) {
         // The text has to be written before the rights are taken away, as the file could not be
         // opened for writing afterwards.
         PlantText(p, GoodFile());
         chmod(p.c_str(), 0);
     },
     false, 0, kStartScore, true, true, true},
    {"write-protected (mode 0444)",
     [](const std::string& p) {
         PlantText(p, GoodFile());
         // The needsPermissionBits flag stays false here, so the row also runs as root and expects
         // the save to be refused there too.
         chmod(p.c_str(), 0444);
     },
     true, kGoodWins, kGoodScore, false, false},
};

// Every case planted as "levels.sav" in a folder of its own, with what it was before the game touched it.
class HostileCaseTest : public testing::TestWithParam<HostileCase> {
protected:
    void SetUp() override {
        const HostileCase& c = GetParam();
        fs::create_directory(folder);
        // The skip leaves only this function. A derived SetUp goes on after its call to it, which
        // does no harm, and GoogleTest then leaves out the test body but still runs TearDown.
        if (c.needsPermissionBits && RunningAsRoot())
            GTEST_SKIP() << "running as root: permission bits stop nothing";
        c.plant(path);
        plantedKind = testsupport::KindOf(path);
        // Bytes are read back from regular files only: opening a FIFO would wait for a writer, and
        // /dev/zero has no end. The mode 000 case is left out because the test itself may not read
        // it.
        if (plantedKind == "file" && !c.needsPermissionBits) plantedBytes = testsupport::ReadFile(path);
    }
    void TearDown() override {
        // Let the scratch folder be cleared even when the case took rights away.
        chmod(path.c_str(), 0644);
        // A planted link is removed as a link; remove_all does not follow it to its target.
        fs::remove_all(folder);
    }

    // After the first save: a damaged file kept aside as it was planted, or nothing kept aside.
    void ExpectKeptAsideAsPlanted() const {
        if (GetParam().keptAside) {
            EXPECT_EQ(testsupport::KindOf(path + ".bad"), plantedKind) << "kept aside as it was";
            // The empty file also ends up here with no bytes to compare, so for it, as for the
            // folder, the FIFO, the link and the unreadable file, the kind is the whole check.
            if (!plantedBytes.empty()) {
                EXPECT_EQ(testsupport::ReadFile(path + ".bad"), plantedBytes);
            }
        } else {
            EXPECT_EQ(testsupport::KindOf(path + ".bad"), "nothing");
        }
    }

    // Must stay declared before path, whose initializer uses it: members are initialized in the
    // order of declaration.
    const std::string folder = "hostile";
    const std::string path = folder + "/levels.sav";
    std::string plantedKind;
    std::string plantedBytes;  // empty unless a file the test may read was planted
    LogCapture log;
};

// With a campaign and score panel as at start-up.
class HostileProgressFile : public HostileCaseTest {
protected:
    void SetUp() override {
        HostileCaseTest::SetUp();
        // The panel is a singleton and still holds the score of the test before. It has to be 500
        // before the load, since a refused load is expected to leave it untouched.
        ScorePanel::Instance().SetScore(kStartScore);
        map.BuildCampaign();
        map.SetProgressFile(path);
    }

    LevelMap map;
};

// Loads, saves, then loads again in a second map that stands for the restarted game. The notice is
// checked between the steps because the save replaces the text the load left: first the damage is
// told, then the name under which the old file was kept.
TEST_P(HostileProgressFile, LoadsWhatItCanAndNeverLosesTheOldFile) {
    const HostileCase& c = GetParam();
    EXPECT_EQ(map.LoadProgress(), c.loads);
    EXPECT_EQ(LevelsWon(map), c.wins);
    EXPECT_EQ(ScorePanel::Instance().GetScore(), c.score);
    const bool damaged = c.keptAside;
    if (damaged) {
        EXPECT_THAT(map.GetNoticeText(), StartsWith("Progress file ")) << "the player is told";
        EXPECT_THAT(log.Err(), HasSubstr("ERROR: "));
    }

    EXPECT_EQ(map.SaveProgress(), c.saves);
    ExpectKeptAsideAsPlanted();
    if (c.keptAside) {
        EXPECT_EQ(map.GetNoticeText(), "Old progress kept as levels.sav.bad");
    }
    if (c.saves) {
        EXPECT_EQ(testsupport::KindOf(path), "file");
        // Put back to the start so that a score such as 4321 found below must have come from the
        // saved file and not from the first load.
        ScorePanel::Instance().SetScore(kStartScore);
        LevelMap restarted;
        restarted.BuildCampaign();
        restarted.SetProgressFile(path);
        EXPECT_TRUE(restarted.LoadProgress());
        EXPECT_EQ(LevelsWon(restarted), c.wins) << "what was loaded is what was saved";
        EXPECT_EQ(ScorePanel::Instance().GetScore(), c.score);
        EXPECT_EQ(restarted.GetNoticeText(), "") << "the saved file reads back whole";
    } else {
        // This branch fits the write-protected row, the one row whose save fails. Another row with
        // saves set to false would need its own expected text and bytes.
        EXPECT_EQ(testsupport::ReadFile(path), GoodFile()) << "the protected file is left as it was";
        EXPECT_EQ(map.GetNoticeText(), "Progress NOT saved: write-protected");
        EXPECT_THAT(log.Err(), HasSubstr("ERROR: Cannot save state! hostile/levels.sav: write-protected\n"));
    }
    // Nothing but the progress file and what was kept aside: no temporary file stays behind.
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "levels.sav" || name == "levels.sav.bad") << name;
    }
}

std::string CaseName(const testing::TestParamInfo<HostileCase>& info) {
    std::string name;
    // GoogleTest accepts only letters, digits and underscores here, so "10 MB" becomes "10_MB".
    // Two cases must not end up with the same name after this. The cast matters because isalnum is
    // undefined for negative char values.
    for (const char* c = info.param.name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Table, HostileProgressFile, testing::ValuesIn(kCases), CaseName);

// ---- The same files kept by the keeper alone: no map, no score, no screen ----

class HostileFileKeptAlone : public HostileCaseTest {
protected:
    void SetUp() override {
        HostileCaseTest::SetUp();
        keeper.SetPath(path);
        // Title and detail are joined with one space, which gives the same wording as the map's
        // notice text, so both fixtures can expect the same sentences.
        keeper.SetNoticeHandler([this](const std::string& title, const std::string& detail) {
            told.push_back(title + " " + detail);
        });
    }

    // A fresh campaign's progress: a hundred levels never won, help pending, and the starting score.
    static ProgressRecord FreshRecord() {
        ProgressRecord record;
        // The record needs its hundred levels even when the load is refused, because the test then
        // saves this very record and expects it to read back equal.
        record.levels.resize(100);
        record.score = kStartScore;
        return record;
    }
    // Inside this fixture the name hides the LevelsWon for maps, so the tests below count wins in
    // records.
    static int LevelsWon(const ProgressRecord& record) {
        return static_cast<int>(
            std::count_if(record.levels.begin(), record.levels.end(),
                          [](const LevelRecord& level) { return level.completions > 0; }));
    }

    ProgressKeeper keeper;
    std::vector<std::string> told;  // the notices, title and detail
};

// Runs the table without map or panel, which shows that the results come from the keeper.
// WillKeepAsideBeforeSave makes the decision visible: true after a damaged load, and false once
// the save has moved the file away.
TEST_P(HostileFileKeptAlone, LoadsWhatItCanKeepsTheDamagedFileAsideAndSavesTheRest) {
    const HostileCase& c = GetParam();
    ProgressRecord loaded = FreshRecord();
    EXPECT_EQ(keeper.Load(&loaded), c.loads);
    EXPECT_EQ(LevelsWon(loaded), c.wins);
    EXPECT_EQ(loaded.score, c.score);
    EXPECT_EQ(keeper.WillKeepAsideBeforeSave(), c.keptAside);
    if (c.keptAside) {
        ASSERT_EQ(told.size(), 1u);
        EXPECT_THAT(told[0], StartsWith("Progress file ")) << "the player is told";
        EXPECT_THAT(log.Err(), HasSubstr("ERROR: "));
    } else {
        EXPECT_TRUE(told.empty());
    }

    // Drops the notices of the load, so that the exact match after the save sees just what the
    // save reported.
    told.clear();
    EXPECT_EQ(keeper.Save(loaded), c.saves);
    EXPECT_FALSE(keeper.WillKeepAsideBeforeSave());
    ExpectKeptAsideAsPlanted();
    if (c.keptAside) {
        EXPECT_THAT(told, testing::ElementsAre("Old progress kept as levels.sav.bad"));
    }
    if (c.saves) {
        ProgressKeeper restarted(path);
        ProgressRecord reloaded = FreshRecord();
        EXPECT_TRUE(restarted.Load(&reloaded));
        // Compares the level records themselves, not only the number of wins, so a win moved to
        // another level or a changed field that takes part in the comparison would show.
        EXPECT_TRUE(reloaded.levels == loaded.levels) << "what was loaded is what was saved";
        EXPECT_EQ(reloaded.score, loaded.score);
        EXPECT_FALSE(restarted.WillKeepAsideBeforeSave()) << "the saved file reads back whole";
    } else {
        EXPECT_EQ(testsupport::ReadFile(path), GoodFile()) << "the protected file is left as it was";
        EXPECT_THAT(told, testing::ElementsAre("Progress NOT saved: write-protected"));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, HostileFileKeptAlone, testing::ValuesIn(kCases), CaseName);

// ---- Around the save ----

class ProgressAroundTheSave : public testing::Test {
protected:
    ProgressAroundTheSave() {
        ScorePanel::Instance().SetScore(kStartScore);
        // No progress file is set, so the map uses its default, which the tests below expect to be
        // levels.sav in the working directory.
        map.BuildCampaign();
    }
    LogCapture log;
    LevelMap map;
};

TEST_F(ProgressAroundTheSave, AFileAlreadyKeptAsideIsNeverReplaced) {
    testsupport::WriteFile("levels.sav.bad", "first");
    testsupport::WriteFile("levels.sav.bad.1", "second");
    testsupport::WriteFile("levels.sav", "third");
    // The word "third" is no whole progress file, yet the load answers true, as it does for the
    // binary garbage in the table. What matters here is that the file now counts as damaged and
    // must be kept aside by the next save.
    EXPECT_TRUE(map.LoadProgress());
    EXPECT_TRUE(map.SaveProgress());
    EXPECT_EQ(testsupport::ReadFile("levels.sav.bad"), "first");
    EXPECT_EQ(testsupport::ReadFile("levels.sav.bad.1"), "second");
    EXPECT_EQ(testsupport::ReadFile("levels.sav.bad.2"), "third");
    EXPECT_EQ(map.GetNoticeText(), "Old progress kept as levels.sav.bad.2");
    // Only once: the file now saved is the game's own.
    EXPECT_TRUE(map.SaveProgress());
    EXPECT_FALSE(fs::exists("levels.sav.bad.3"));
}

TEST_F(ProgressAroundTheSave, ALinkedProgressFileIsSavedThroughToItsTargetAndStaysALink) {
    fs::create_directory("real");
    testsupport::WriteFile("real/progress", GoodFile());
    // Differs from the 0644 a new file commonly gets, so a save that puts a new file in place of
    // the target without carrying the mode over would be noticed below.
    chmod("real/progress", 0640);
    fs::create_symlink("real/progress", "levels.sav");
    ASSERT_TRUE(map.LoadProgress());
    map.GetLevel(5, 5)->AddWin();
    ASSERT_TRUE(map.SaveProgress());
    EXPECT_EQ(testsupport::KindOf("levels.sav"), "link");
    // One byte differs from the good file: level 55 starts at byte 165 and goes from "ba" to "bb",
    // as the second letter carries the win. The score line stays 4321, the value the load put in
    // the panel.
    std::string expected = GoodFile();
    expected.replace(3 * 55, 2, "bb");  // cell (5, 5) is line 56
    EXPECT_EQ(testsupport::ReadFile("real/progress"), expected);
    struct stat status;
    ASSERT_EQ(stat("real/progress", &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u) << "the file keeps its permissions";
    for (const auto& entry : fs::directory_iterator("real"))
        EXPECT_EQ(entry.path().filename(), "progress") << "the temporary file was made next to the target";
}

TEST_F(ProgressAroundTheSave, APlantedLinkWhereTheTemporaryFileGoesIsNeverWrittenThrough) {
    testsupport::WriteFile("victim", "keep me");
    // The names an old save used, and the first names this process would choose.
    fs::create_symlink("victim", "levels.sav.tmp");
    // A save that opened one of these names and followed the link would overwrite the victim's
    // text. It has to pass over names already taken and still succeed.
    for (int serial = 1; serial <= 20; ++serial)
        fs::create_symlink("victim",
                           "levels.sav.tmp." + std::to_string(getpid()) + "." + std::to_string(serial));
    EXPECT_TRUE(map.SaveProgress());
    EXPECT_EQ(testsupport::ReadFile("victim"), "keep me");
    // A regular file, so none of the planted links was renamed into place.
    EXPECT_EQ(testsupport::KindOf("levels.sav"), "file");
    EXPECT_EQ(testsupport::KindOf("levels.sav.tmp.1"), "nothing");
}

TEST_F(ProgressAroundTheSave, AFailedSaveIsShownOnTheMapForAFewSecondsAndThenTheMapIsWhole) {
    // No load comes before the save, so nothing has marked the folder as damaged and the save
    // refuses it. In the table's folder case the load comes first, and there the save moves the
    // folder aside and succeeds.
    fs::create_directory("levels.sav");
    EXPECT_FALSE(map.SaveProgress());
    EXPECT_EQ(map.GetNoticeText(), "Progress NOT saved: not a regular file");

    // The map shows it from its first frame, in a red band across the screen, for five seconds.
    const Uint32 start = testsupport::Ticks();
    bool shownAtFirst = false;
    bool shownLate = false;
    testsupport::RunAt(
        start + 200, [&] { shownAtFirst = testsupport::SameRgb(testsupport::ScreenRgb(2, 100), 120, 0, 0); });
    testsupport::RunAt(start + 6000,
                       [&] { shownLate = testsupport::SameRgb(testsupport::ScreenRgb(2, 100), 120, 0, 0); });
    testsupport::KeyPress(SDLK_ESCAPE, start + 6100);
    EXPECT_EQ(map.ChooseLevel(), nullptr);
    EXPECT_TRUE(shownAtFirst);
    EXPECT_FALSE(shownLate);
    EXPECT_EQ(map.GetNoticeText(), "");
}

TEST_F(ProgressAroundTheSave, TheNoticeEndsOnTimeAcrossTheClockWrap) {
    testsupport::WriteFile("levels.sav", "garbage");
    map.LoadProgress();
    ASSERT_NE(map.GetNoticeText(), "");
    // The clock starts 1000 ms before the largest 32-bit value, and the key's time, 7000 ms later,
    // wraps round to 5999. The notice's end, 5000 ms after the start, wraps too, to 3999, so only
    // a comparison that allows for the wrap gives the right span.
    testsupport::SetTicks(0xFFFFFFFFu - 1000);
    testsupport::KeyPress(SDLK_ESCAPE, 0xFFFFFFFFu - 1000 + 7000);
    EXPECT_EQ(map.ChooseLevel(), nullptr);
    EXPECT_EQ(map.GetNoticeText(), "") << "gone after five seconds, though the clock wrapped meanwhile";
}

// ---- Disk errors ----

// The names in `folder`, sorted.
std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order, and the tests compare the result with an exact
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

// A campaign that loaded the good file from a folder of its own.
class DiskErrors : public testing::Test {
protected:
    // Plants the file and points the map at it without loading. Tests that use this map call
    // LoadProgress themselves, so they can make the read fail first.
    DiskErrors() {
        fs::create_directory(folder);
        testsupport::WriteFile(path, GoodFile());
        ScorePanel::Instance().SetScore(kStartScore);
        map.BuildCampaign();
        map.SetProgressFile(path);
    }
    ~DiskErrors() override { fs::remove_all(folder); }

    // What a fresh start of the game loads from the file; (levels won, score).
    std::pair<int, int> LoadedByTheNextRun() {
        // The load below writes into the shared panel, so afterwards the panel holds the restarted
        // game's score and no longer that of the fixture's map.
        ScorePanel::Instance().SetScore(kStartScore);
        LevelMap restarted;
        restarted.BuildCampaign();
        restarted.SetProgressFile(path);
        // Failing reads must be switched off before this is called, as the load here has to
        // succeed.
        EXPECT_TRUE(restarted.LoadProgress());
        EXPECT_EQ(restarted.GetNoticeText(), "") << "the file reads back whole";
        return {LevelsWon(restarted), ScorePanel::Instance().GetScore()};
    }

    const std::string folder = "disk";
    const std::string path = folder + "/levels.sav";
    LogCapture log;
    LevelMap map;
};

// A read that fails after some bytes came: nothing of the file is taken for the whole, the file is kept
// aside untouched as a damaged one is, and saving goes on.
TEST_F(DiskErrors, AReadErrorLoadsNothingKeepsTheFileAsideAndTheNextSaveWorks) {
    struct Case {
        const char* when;
        std::size_t bytesFirst;
    };
    // The third case delivers all 305 bytes and fails where the end of the file should be
    // reported. Even then the load must be refused, because the end was never confirmed.
    const Case cases[] = {
        {"at the first byte", 0},
        {"part-way, after twenty won levels were read", 150},
        {"after the last byte, at the end of the file", GoodFile().size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        // The round before left a levels.sav.bad behind. With it still there the next damaged file
        // would be kept as levels.sav.bad.1, and the names expected below would not match.
        fs::remove_all(folder);
        fs::create_directory(folder);
        testsupport::WriteFile(path, GoodFile());
        ScorePanel::Instance().SetScore(kStartScore);
        LevelMap fresh;
        fresh.BuildCampaign();
        fresh.SetProgressFile(path);
        LogCapture readLog;
        // Taken before the failure is set up, so the comparison after the load proves that the
        // read was really made to fail and the test did not pass by missing it.
        const int failuresBefore = testsupport::FileCallFailures();
        testsupport::FailFileCall(testsupport::FileCall::Read, EIO, "levels.sav", c.bytesFirst);

        EXPECT_FALSE(fresh.LoadProgress());
        EXPECT_GT(testsupport::FileCallFailures(), failuresBefore) << "the read did fail";
        EXPECT_EQ(LevelsWon(fresh), 0) << "nothing half-read is loaded";
        EXPECT_EQ(ScorePanel::Instance().GetScore(), kStartScore);
        // The C library's own words for the error: glibc's "Input/output error", musl's "I/O error".
        const std::string reason = std::strerror(EIO);
        EXPECT_EQ(fresh.GetNoticeText(), "Progress file unreadable: " + reason);
        EXPECT_THAT(readLog.Err(), HasSubstr("ERROR: Cannot load state! disk/levels.sav: " + reason + "\n"));

        // The disk still refuses to read the file while the game saves: saving never needs to.
        EXPECT_TRUE(fresh.SaveProgress());
        EXPECT_EQ(fresh.GetNoticeText(), "Old progress kept as levels.sav.bad");
        EXPECT_EQ(testsupport::ReadFile(path + ".bad"), GoodFile()) << "kept byte for byte";
        EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{"levels.sav", "levels.sav.bad"}));
        testsupport::StopFailingFileCalls();
        // The saved file holds the fresh campaign, with no wins and a score of 500. The twenty
        // wins are found only in the copy kept aside.
        EXPECT_EQ(LoadedByTheNextRun(), std::make_pair(0, kStartScore)) << "what the game had is saved";
    }
}

TEST_F(DiskErrors, AnUnreadableFileThatWentAwayBeforeTheSaveDoesNotStopTheSave) {
    // Ten bytes arrive before the error, enough for three whole level lines, and still nothing is
    // loaded. The file is now due to be kept aside, which the removal below makes impossible.
    testsupport::FailFileCall(testsupport::FileCall::Read, EIO, "levels.sav", 10);
    EXPECT_FALSE(map.LoadProgress());
    testsupport::StopFailingFileCalls();
    fs::remove(path);  // the player took it away to mend it
    EXPECT_TRUE(map.SaveProgress());
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"levels.sav"}) << "nothing to keep aside";
    EXPECT_EQ(LoadedByTheNextRun(), std::make_pair(0, kStartScore));
}

// A save whose write, sync or rename fails: the old file stays as it was, no temporary file is left, the
// player is told, and the next save, once the disk is well again, saves what was played meanwhile.
TEST_F(DiskErrors, AFailedSaveStepLeavesTheOldFileWholeAndNoTemporaryFileAndIsReported) {
    struct Case {
        const char* what;
        testsupport::FileCall call;
        int error;
        std::size_t bytesFirst;  // write: what reaches the file before it fails
    };
    const Case cases[] = {
        {"the first write", testsupport::FileCall::Write, EIO, 0},
        {"the disk fills up part-way", testsupport::FileCall::Write, ENOSPC, 100},
        {"the sync", testsupport::FileCall::Fsync, EIO, 0},
        {"the sync, disk full", testsupport::FileCall::Fsync, ENOSPC, 0},
        {"the rename", testsupport::FileCall::Rename, EIO, 0},
        {"the rename, disk full", testsupport::FileCall::Rename, ENOSPC, 0},
    };
    // The counts below start from 20 wins and 4321, so a failed load here would make each later
    // check meaningless.
    ASSERT_TRUE(map.LoadProgress());
    int wins = kGoodWins;
    int score = kGoodScore;
    // Each round adds one win and 10 points, fails one save, then saves again with the disk
    // working. The first round expects 21 wins and 4331, the sixth 26 and 4381. The rounds build
    // on each other: the file one leaves is the old file of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = testsupport::ReadFile(path);
        map.GetLevel(9, wins - kGoodWins)->AddWin();  // the last column: levels not won yet
        ++wins;
        score += 10;
        ScorePanel::Instance().SetScore(score);
        LogCapture saveLog;
        const int failuresBefore = testsupport::FileCallFailures();
        testsupport::FailFileCall(c.call, c.error, "levels.sav", c.bytesFirst);

        EXPECT_FALSE(map.SaveProgress());
        // Exactly one failure: the save gives up at the first error and does not try the failing
        // call again.
        EXPECT_EQ(testsupport::FileCallFailures(), failuresBefore + 1);
        EXPECT_EQ(testsupport::ReadFile(path), before) << "the old file byte for byte";
        EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"levels.sav"}) << "no temporary file left";
        // The C library's own words for the error (glibc's and musl's differ for EIO).
        const std::string reason = std::strerror(c.error);
        EXPECT_EQ(map.GetNoticeText(), "Progress NOT saved: " + reason);
        EXPECT_THAT(saveLog.Err(), HasSubstr("ERROR: Cannot save state! disk/levels.sav: " + reason + "\n"));

        testsupport::StopFailingFileCalls();
        // Nothing is played between the two saves, so the win and the points can reach the file
        // only if the failed save left them in the map and the panel.
        EXPECT_TRUE(map.SaveProgress());
        EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"levels.sav"});
        EXPECT_EQ(LoadedByTheNextRun(), std::make_pair(wins, score));
        ScorePanel::Instance().SetScore(score);
    }
}

}  // namespace
