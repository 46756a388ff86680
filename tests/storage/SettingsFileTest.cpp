/*
 * Exercises the settings file and the keeper on top of it with real files in the working folder. A
 * table of load cases drives one parameterised test that plants a file, loads it and compares both
 * the settings and the log. The tests after it save settings and load them again, then follow the
 * keeper as it merges the run's choices with the file, spaces out its writes and copes with a
 * protected file or no path. An absent setting stays an empty optional throughout, so it can be
 * told from a chosen 0 or no.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "storage/SettingsFile.h"
#include "storage/SettingsKeeper.h"
#include "support/TestSupport.h"

using testing::HasSubstr;
using testing::StartsWith;

namespace {

namespace fs = std::filesystem;

const char* const kProgress = "levels.sav";
// The name is relative and the first load case plants nothing, so a test has to start in a folder
// without this file.
const char* const kSettings = "settings.conf";
const std::string kProgressText = std::string(100 * 3, 'x') + "\n4321\n";

void PlantText(const std::string& text) { testsupport::WriteFile(kSettings, text); }

struct LoadCase {
    const char* name;
    std::function<void()> plant;
    SavedSettings expected;
    const char* logged;  // what the one error line says; null: nothing is logged
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name for the parameter
// instead of its raw bytes.
void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

// Passing {} leaves a setting absent. The values go in by position, so their order has to follow
// the members of SavedSettings; music, effects and scale share a type, and the compiler would not
// notice a swap.
SavedSettings Settings(std::optional<int> music, std::optional<int> effects, std::optional<bool> fullscreen,
                       std::optional<int> scale) {
    return SavedSettings{music, effects, fullscreen, scale};
}

const SavedSettings kNone;

const LoadCase kLoadCases[] = {
    {"no file: a first run, said by nobody", [] {}, kNone, nullptr},
    {"every setting", [] { PlantText("music=40\neffects=100\nfullscreen=no\nscale=3\n"); },
     Settings(40, 100, false, 3), nullptr},
    {"as the game writes it", [] { PlantText(SettingsFile::Format(Settings(0, 128, true, 8))); },
     Settings(0, 128, true, 8), nullptr},
    {"spaces, CR LF, comments, blank lines and no last line feed",
     [] { PlantText("# mine\r\n\r\n  music = 12 \r\n\tfullscreen=yes"); }, Settings(12, {}, true, {}),
     nullptr},
    {"only some settings", [] { PlantText("effects=7\n"); }, Settings({}, 7, {}, {}), nullptr},
    {"empty", [] { PlantText(""); }, kNone, "it is empty"},
    {"binary", [] { PlantText(std::string("\x89PNG\r\n\x1a\n\0\0\x01\xff", 12)); }, kNone,
     "it is no text file"},
    {"text without a setting", [] { PlantText("\x89PNG\r\n\x1a\n\x01\xff"); }, kNone, "is not name=value"},
    {"10 MB", [] { PlantText("music=10\n" + std::string(10 << 20, '#')); }, kNone,
     "cannot be read (too large)"},
    {"a FIFO", [] { ASSERT_EQ(mkfifo(kSettings, 0644), 0); }, kNone, "cannot be read (not a file)"},
    {"a folder", [] { fs::create_directory(kSettings); }, kNone, "cannot be read (a folder)"},
    {"a link to /dev/zero", [] { fs::create_symlink("/dev/zero", kSettings); }, kNone,
     "cannot be read (not a file)"},
    {"music out of range, the rest kept", [] { PlantText("music=999\neffects=5\n"); },
     Settings({}, 5, {}, {}), "line 1: music '999' is not 0 to 128"},
    {"a negative scale", [] { PlantText("scale=-3\nmusic=1\n"); }, Settings(1, {}, {}, {}),
     "line 1: scale '-3' is not 1 to 8"},
    {"scale 0 and 9 are no scales", [] { PlantText("scale=0\n"); }, kNone, "scale '0' is not 1 to 8"},
    {"fullscreen maybe", [] { PlantText("fullscreen=maybe\n"); }, kNone,
     "line 1: fullscreen 'maybe' is not yes or no"},
    {"a number with a sign or a fraction", [] { PlantText("music=+5\neffects=5.0\n"); }, kNone,
     "music '+5' is not 0 to 128 (and 1 more)"},
    {"an unknown setting, the rest kept", [] { PlantText("volume=3\nmusic=3\n"); }, Settings(3, {}, {}, {}),
     "line 1: unknown setting 'volume'"},
    {"a setting given twice: neither value", [] { PlantText("music=3\nscale=2\nmusic=4\n"); },
     Settings({}, {}, {}, 2), "line 3: 'music' is given twice"},
    {"a very long line is quoted short", [] { PlantText(std::string(3000, 'z') + "\n"); }, kNone,
     "line 1: 'zzzzzzzzzzzzzzzzzzzzzzzz...' is not name=value"},
};

class SettingsFileLoad : public testing::TestWithParam<LoadCase> {};

}  // namespace

TEST_P(SettingsFileLoad, GivesWhatItCanSaysWhatItCannotOnOneLineAndNeverTouchesTheProgress) {
    const LoadCase& c = GetParam();
    testsupport::WriteFile(kProgress, kProgressText);
    c.plant();
    // Opened after the planting and before the load, so it holds what loading says.
    LogCapture log;
    const SavedSettings loaded = SettingsFile(kSettings).Load();
    // Compared one by one, a mismatch names the setting that is wrong.
    EXPECT_EQ(loaded.musicVolume, c.expected.musicVolume);
    EXPECT_EQ(loaded.effectsVolume, c.expected.effectsVolume);
    EXPECT_EQ(loaded.fullscreen, c.expected.fullscreen);
    EXPECT_EQ(loaded.scale, c.expected.scale);
    if (c.logged) {
        EXPECT_THAT(log.Err(), StartsWith("ERROR: settings file 'settings.conf': "));
        EXPECT_THAT(log.Err(), HasSubstr(c.logged));
        // However many lines of the file are bad, the player gets one line about it.
        EXPECT_EQ(testsupport::SplitLines(log.Err()).size(), 1u) << log.Err();
    } else {
        EXPECT_EQ(log.Err(), "");
    }
    EXPECT_EQ(testsupport::ReadFile(kProgress), kProgressText);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsFileLoad, testing::ValuesIn(kLoadCases));

TEST(SettingsFileSave, WritesOnlyWhatWasChosenAndReadsItBack) {
    const SavedSettings cases[] = {kNone, Settings(64, {}, {}, {}), Settings(0, 128, false, 1),
                                   Settings({}, {}, true, 8)};
    // Each round saves over the file of the round before, so a setting left out must vanish from
    // it: the third case writes music, effects and scale 1, and after the fourth only fullscreen
    // and scale 8 remain. The first round also has to make the folders.
    for (const SavedSettings& settings : cases) {
        std::string reason;
        ASSERT_TRUE(SettingsFile("deep/er/settings.conf").Save(settings, &reason)) << reason;
        EXPECT_EQ(SettingsFile("deep/er/settings.conf").Load(), settings);
    }
    EXPECT_EQ(testsupport::ReadFile("deep/er/settings.conf"),
              "# Thermaze settings, written by the game\nfullscreen=yes\nscale=8\n");
    struct stat status;
    ASSERT_EQ(stat("deep", &status), 0);
    // The mask drops the file type bits and leaves the permissions.
    EXPECT_EQ(status.st_mode & 0777, 0700u) << "the player's folders are the player's";
}

// What the keeper writes: the file's settings with this run's choices over them; a setting the run changed
// without choosing it (a command-line option) never reaches the file.
TEST(SettingsKeeper, WritesTheFilesSettingsWithTheChoicesOfThisRunOverThem) {
    PlantText("music=20\nscale=3\n");
    SettingsKeeper keeper(kSettings);
    keeper.Load();
    EXPECT_FALSE(keeper.HasUnsaved());
    EXPECT_TRUE(keeper.SaveNow());
    EXPECT_EQ(testsupport::ReadFile(kSettings), "music=20\nscale=3\n") << "nothing chosen: nothing written";
    keeper.ChooseMusicVolume(20);
    EXPECT_FALSE(keeper.HasUnsaved()) << "the value the file holds";
    keeper.ChooseEffectsVolume(50);
    // Choosing no is a choice like any other and has to reach the file, unlike a setting never
    // chosen.
    keeper.ChooseFullscreen(false);
    EXPECT_TRUE(keeper.SaveNow());
    // Music and scale come from the file, effects and fullscreen from this run.
    EXPECT_EQ(SettingsFile(kSettings).Load(), Settings(20, 50, false, 3));
}

// Time is set by hand. The 64 changes from 65 to 128 come 5 ms apart, the last 315 ms after the
// first, so all but the first fall within the second after the first write.
TEST(SettingsKeeper, VolumeKeyChangesAreWrittenAtMostOnceASecondAndTheLastOneAtTheEnd) {
    SettingsKeeper keeper(kSettings);
    keeper.Load();
    Uint32 now = testsupport::Ticks();
    int writes = 0;
    std::string lastWritten;
    for (int volume = 65; volume <= 128; ++volume, now += 5) {  // a key held for 315 ms, a step a frame
        testsupport::SetTicks(now);
        keeper.ChooseMusicVolume(volume);
        // Called after each change, as the keeper writes only when asked and decides by the time
        // given whether a write is due.
        keeper.SaveWhenDue(now);
        const std::string content =
            testsupport::KindOf(kSettings) == "file" ? testsupport::ReadFile(kSettings) : "";
        // Counts changes of content. Before the first write there is no file, which is taken as
        // empty text, so the first write counts too.
        if (content != lastWritten) ++writes;
        lastWritten = content;
    }
    EXPECT_EQ(writes, 1) << "the first change at once, the others within the second wait";
    EXPECT_EQ(SettingsFile(kSettings).Load().musicVolume, 65);
    // The loop leaves now at 320 ms, so this is 1320 ms after the first write and the waiting 128
    // is due.
    testsupport::SetTicks(now + 1000);
    keeper.SaveWhenDue(now + 1000);
    EXPECT_EQ(SettingsFile(kSettings).Load().musicVolume, 128) << "a second later the rest";
    keeper.ChooseMusicVolume(100);
    // Only 1 ms after the last write, so 100 has to wait; SaveNow then writes it without regard to
    // the second.
    keeper.SaveWhenDue(now + 1001);
    EXPECT_EQ(SettingsFile(kSettings).Load().musicVolume, 128) << "not yet";
    EXPECT_TRUE(keeper.SaveNow()) << "at exit";
    EXPECT_EQ(SettingsFile(kSettings).Load().musicVolume, 100);
}

TEST(SettingsKeeper, AWriteProtectedFileKeepsTheChoiceForThisRunAndIsSaidOnce) {
    PlantText("music=20\n");
    ASSERT_EQ(chmod(kSettings, 0444), 0);
    testsupport::WriteFile(kProgress, kProgressText);
    SettingsKeeper keeper(kSettings);
    keeper.Load();
    // Opened after the load, so the text compared below comes from choosing and saving alone.
    LogCapture log;
    for (int volume : {30, 31, 32}) {
        keeper.ChooseMusicVolume(volume);
        // Each attempt reports its failure to the caller, though only the first is logged; the
        // choice itself is kept, so the last one, 32, stands.
        EXPECT_FALSE(keeper.SaveNow());
    }
    EXPECT_EQ(keeper.GetChosen().musicVolume, 32);
    EXPECT_EQ(testsupport::ReadFile(kSettings), "music=20\n");
    EXPECT_EQ(log.Err(),
              "ERROR: Cannot save the settings to 'settings.conf' (write-protected); they hold for this run "
              "only\n");
    EXPECT_EQ(testsupport::ReadFile(kProgress), kProgressText);
}

// The planted file has the usual name, which shows that a keeper made without a path does not fall
// back on it. With nowhere to write, SaveNow still reports success, unlike a write that fails.
TEST(SettingsKeeper, WithoutAPathNothingIsReadOrWritten) {
    PlantText("music=20\n");
    SettingsKeeper keeper;
    keeper.Load();
    EXPECT_EQ(keeper.GetSaved(), kNone);
    keeper.ChooseMusicVolume(3);
    EXPECT_TRUE(keeper.SaveNow());
    EXPECT_EQ(testsupport::ReadFile(kSettings), "music=20\n");
}
