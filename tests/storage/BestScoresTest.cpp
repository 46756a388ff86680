/*
 * Exercises the loading, offering and saving of best scores on real files in the working folder. A
 * table of load cases drives one parameterised test: a case plants its file, the bests are loaded
 * and compared, then two new bests are offered and, where the file can be replaced, read back by a
 * second object. The single tests after it cover which offers count, a write-protected file, no
 * path, and where the file stands. The load test and the write-protected test also plant a
 * progress file, which must come out byte for byte the same.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "storage/BestScores.h"
#include "support/TestSupport.h"

using testing::HasSubstr;
using testing::StartsWith;

namespace {

namespace fs = std::filesystem;

const char* const kProgress = "levels.sav";
// The name is relative and the first load case plants nothing, so a test has to start in a folder
// without this file.
const char* const kBests = "bests.txt";
const std::string kProgressText = std::string(100 * 3, 'x') + "\n4321\n";
constexpr int kLevels = 100;

void PlantText(const std::string& text) { testsupport::WriteFile(kBests, text); }

// Asks for each level from 1 to 100 and leaves out those without a best, so comparing the maps
// catches a level too many as well as a wrong value.
std::map<int, int> Loaded(const BestScores& bests) {
    std::map<int, int> found;
    for (int level = 1; level <= kLevels; ++level) {
        if (const auto best = bests.Get(level)) found[level] = *best;
    }
    return found;
}

struct LoadCase {
    const char* name;
    std::function<void()> plant;
    std::map<int, int> expected;
    const char* logged;  // what the one error line says; null: nothing is logged
    bool replaceable = true;  // a new best can be written over it
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name for the parameter
// instead of its raw bytes.
void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

const LoadCase kLoadCases[] = {
    {"no file: a first run, said by nobody", [] {}, {}, nullptr},
    {"as the game writes it", [] { PlantText(BestScores::Format({{1, 1430}, {7, -20}, {100, 999999999}})); },
     {{1, 1430}, {7, -20}, {100, 999999999}}, nullptr},
    {"spaces, CR LF, comments and no last line feed", [] { PlantText("# mine\r\n\r\n 3 = 250 \r\n4=5"); },
     {{3, 250}, {4, 5}}, nullptr},
    {"empty", [] { PlantText(""); }, {}, "it is empty"},
    {"binary", [] { PlantText(std::string("\x89PNG\r\n\x1a\n\0\0\x01\xff", 12)); }, {}, "it is no text file"},
    {"10 MB", [] { PlantText("1=10\n" + std::string(10 << 20, '#')); }, {}, "cannot be read (too large)"},
    {"a FIFO", [] { ASSERT_EQ(mkfifo(kBests, 0644), 0); }, {}, "cannot be read (not a file)", false},
    {"a folder", [] { fs::create_directory(kBests); }, {}, "cannot be read (a folder)", false},
    {"a link to /dev/zero", [] { fs::create_symlink("/dev/zero", kBests); }, {}, "cannot be read (not a file)",
     false},
    {"a damaged line, the rest kept", [] { PlantText("1=100\nbest\n2=200\n"); }, {{1, 100}, {2, 200}},
     "line 2: 'best' is not level=points for a level of 1 to 100"},
    {"level 0 and 101 are no levels", [] { PlantText("0=5\n101=5\n5=5\n"); }, {{5, 5}},
     "line 1: '0=5' is not level=points for a level of 1 to 100 (and 1 more)"},
    {"points past the score's nine digits", [] { PlantText("1=1000000000\n2=-1000000000\n3=3\n"); }, {{3, 3}},
     "line 1: level 1's points '1000000000' are not a score (and 1 more)"},
    {"points with a sign, a fraction or letters", [] { PlantText("1=+5\n2=5.0\n3=x\n"); }, {},
     "line 1: level 1's points '+5' are not a score (and 2 more)"},
    {"a level given twice: neither value", [] { PlantText("4=10\n2=7\n4=30\n4=40\n"); }, {{2, 7}},
     "line 3: level 4 is given twice"},
    {"a very long line is quoted short", [] { PlantText(std::string(3000, 'z') + "\n"); }, {},
     "line 1: 'zzzzzzzzzzzzzzzzzzzzzzzz...' is not level=points"},
};

class BestScoresLoad : public testing::TestWithParam<LoadCase> {};

}  // namespace

TEST_P(BestScoresLoad, GivesWhatItCanSaysWhatItCannotOnOneLineAndNeverTouchesTheProgress) {
    const LoadCase& c = GetParam();
    testsupport::WriteFile(kProgress, kProgressText);
    c.plant();
    // Opened after the planting and before the load, so it holds what loading says.
    LogCapture log;
    BestScores bests(kBests, kLevels);
    bests.Load();
    EXPECT_EQ(Loaded(bests), c.expected);
    if (c.logged) {
        EXPECT_THAT(log.Err(), StartsWith("ERROR: best scores file 'bests.txt': "));
        EXPECT_THAT(log.Err(), HasSubstr(c.logged));
        EXPECT_EQ(testsupport::SplitLines(log.Err()).size(), 1u) << log.Err();
    } else {
        EXPECT_EQ(log.Err(), "");
    }
    // A new best after any of them is written over it and read back, or, over what is no file, kept for
    // the run and said once; the progress stays as it was.
    const std::string kindBefore = testsupport::KindOf(kBests);
    // A capture of its own keeps the load's error line out of the check on saving. None of the
    // cases holds level 9 or 10, so both offers are new bests, and the second would show a
    // repeated error.
    LogCapture saving;
    EXPECT_TRUE(bests.Offer(9, 900));
    EXPECT_TRUE(bests.Offer(10, 1000));
    EXPECT_EQ(bests.Get(9), 900);
    // A second object has no memory of the offers: what it returns for level 9 must have come from
    // the disk.
    BestScores again(kBests, kLevels);
    if (c.replaceable) {
        EXPECT_EQ(saving.Err(), "");
        again.Load();
        EXPECT_EQ(again.Get(9), 900);
    } else {
        EXPECT_THAT(saving.Err(), StartsWith("ERROR: Cannot save the best scores to 'bests.txt' ("));
        EXPECT_EQ(testsupport::SplitLines(saving.Err()).size(), 1u) << saving.Err();
        // A failed save must not swap the FIFO, the folder or the link for a plain file.
        EXPECT_EQ(testsupport::KindOf(kBests), kindBefore);
    }
    EXPECT_EQ(testsupport::ReadFile(kProgress), kProgressText);
}

INSTANTIATE_TEST_SUITE_P(Cases, BestScoresLoad, testing::ValuesIn(kLoadCases));

TEST(BestScores, KeepsOnlyAHigherTotalAndWritesItAtOnce) {
    BestScores bests("deep/er/bests.txt", kLevels);
    bests.Load();
    EXPECT_EQ(bests.Get(3), std::nullopt);
    EXPECT_TRUE(bests.Offer(3, -40)) << "a first win is the best whatever it scored";
    EXPECT_TRUE(bests.Offer(3, 500));
    EXPECT_FALSE(bests.Offer(3, 500));
    EXPECT_FALSE(bests.Offer(3, 120));
    EXPECT_FALSE(bests.Offer(0, 120)) << "no level";
    EXPECT_FALSE(bests.Offer(101, 120)) << "no level";
    EXPECT_EQ(testsupport::ReadFile("deep/er/bests.txt"),
              "# Thermaze best scores, level=points, written by the game\n3=500\n");
    struct stat status;
    ASSERT_EQ(stat("deep", &status), 0);
    // The mask drops the file type bits and leaves the permissions.
    EXPECT_EQ(status.st_mode & 0777, 0700u) << "the player's folders are the player's";
}

TEST(BestScores, AWriteProtectedFileKeepsTheBestsForThisRunAndIsSaidOnce) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes whatever the bits say";
    PlantText("1=20\n");
    // A rename needs write permission on the folder, not on the file, so these bits alone would
    // not stop a replacement by rename; the file must still read 1=20 at the end.
    ASSERT_EQ(chmod(kBests, 0444), 0);
    testsupport::WriteFile(kProgress, kProgressText);
    BestScores bests(kBests, kLevels);
    bests.Load();
    LogCapture log;
    EXPECT_TRUE(bests.Offer(1, 30));
    EXPECT_TRUE(bests.Offer(2, 40));
    EXPECT_EQ(bests.Get(1), 30);
    EXPECT_EQ(bests.Get(2), 40);
    EXPECT_EQ(testsupport::ReadFile(kBests), "1=20\n");
    // The whole log is compared, so a second line for the second offer would fail here.
    EXPECT_EQ(log.Err(),
              "ERROR: Cannot save the best scores to 'bests.txt' (write-protected); they hold for this run only\n");
    EXPECT_EQ(testsupport::ReadFile(kProgress), kProgressText);
}

// Had the planted file been read, level 1 would hold 20 and the offer of 5 would be refused.
TEST(BestScores, WithoutAPathNothingIsReadOrWritten) {
    PlantText("1=20\n");
    BestScores bests("", kLevels);
    bests.Load();
    EXPECT_EQ(bests.Get(1), std::nullopt);
    EXPECT_TRUE(bests.Offer(1, 5));
    EXPECT_EQ(testsupport::ReadFile(kBests), "1=20\n");
}

// Only the last part of the path is exchanged; a bare file name has no folder to keep and gives a
// bare name back.
TEST(BestScores, StandBesideTheProgressFile) {
    EXPECT_EQ(BestScores::BesideProgress("/home/me/.local/share/thermaze/levels.sav"),
              "/home/me/.local/share/thermaze/bests.txt");
    EXPECT_EQ(BestScores::BesideProgress("levels.sav"), "bests.txt");
}
