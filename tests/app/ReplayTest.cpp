// Replays: a play recorded by the recorder every play goes through comes out the same when replayed on the
// game (thermaze --replay), the game keeps the player's last level as last.replay, a replay is shown without
// touching the player's progress, and the corpus of recorded plays in tests/replays still ends as recorded.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/ReplayShow.h"
#include "core/AppState.h"
#include "core/Random.h"
#include "core/Score.h"
#include "levels/Level.h"
#include "levels/LevelMap.h"
#include "play/PlayScreen.h"
#include "play/ReplayFile.h"
#include "play/ReplayPlayer.h"
#include "play/ReplayRecorder.h"
#include "support/BotRun.h"
#include "support/FirstWinningSeeds.h"
#include "support/TestSupport.h"

namespace {

// The bot's play of campaign level `number` at `seed`, as `thermaze-bot --record` keeps it.
Replay RecordBotPlay(int number, unsigned seed) {
    LevelMap map;
    map.BuildCampaign();
    PlayScreen screen;
    ReplayRecorder recorder;
    const testsupport::BotOutcome outcome =
        testsupport::PlayWithBot(screen, *testsupport::CampaignLevel(map, number), seed, 0, &recorder);
    // The map was built just above, so the level had no wins before this play.
    return recorder.Finish(number, 0, outcome.won);
}

// The exact text the show is expected to print, line end included; a win of level 1 with 640 gives
// "replay: level 1, won, score 640".
std::string OutcomeLine(const Replay& replay) {
    return "replay: level " + std::to_string(replay.level) + ", " + (replay.won ? "won" : "lost") +
           ", score " + std::to_string(replay.score) + "\n";
}

// Copied out of the application before it is destroyed, so a test can check the result afterwards.
struct Shown {
    int status = -1;
    std::string out;
    bool overheated = false;  // the play screen's word on the level's end
};

// `thermaze --replay path` as the entry point runs it, on the headless game from a fresh harness.
Shown ReplayOnTheGame(const std::string& path) {
    ReplayShow show;
    std::ostringstream error;
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that returns
    // void.
    EXPECT_TRUE(show.Load(path, error)) << error.str();
    Application application;
    // Both paths are set before Start, and are relative, so they lead into the folder the test
    // runs in.
    application.SetProgressFile("levels.sav");
    application.SetSettingsFile("settings.conf");
    application.Start(LaunchOptions());
    std::ostringstream out;
    Shown shown;
    shown.status = show.Run(application, out);
    shown.out = out.str();
    // Read after Run has returned, when the play is over and its screen still exists.
    shown.overheated = application.GetPlayScreen()->Overheated();
    return shown;
}

// Plays `replay` on `screen` with `level`, its help skipped, as the replay show does, and records that play.
Replay ReplayUnderTheRecorder(PlayScreen& screen, Level& level, const Replay& replay) {
    // Everything the play depends on is put back before Play: no pending help, the earlier wins,
    // the level's seed and the starting score. If one of them differed, the recording could differ
    // too although the intents were the same.
    level.ClearHelpPending();
    level.SetCompletions(replay.wins);
    Random::FixLevelSeed(replay.seed);
    Score::Instance().SetValue(replay.startScore);
    ReplayPlayer player(replay);
    ReplayRecorder recorder;
    // The player supplies the intents while the recorder notes them, both during the same play.
    screen.SetIntentSource(&player);
    screen.SetRecorder(&recorder);
    screen.Play(&level);
    // The player and the recorder are locals and the screen belongs to the caller, so both
    // pointers are cleared before they would dangle.
    screen.SetRecorder(nullptr);
    screen.SetIntentSource(nullptr);
    // A win is recognised by the completions having risen: with 0 wins before, a count of 1 means
    // won and a count still at 0 means lost.
    return recorder.Finish(replay.level, replay.wins, level.GetCompletions() > replay.wins);
}

// Records, then starts the harness afresh (the bot's scripted confirmations gone) with the replay on disk.
std::string RecordToFile(int number, unsigned seed, Replay* replay) {
    *replay = RecordBotPlay(number, seed);
    testsupport::Reset();
    const std::string path = "played.replay";
    // The caller keeps the same replay in memory, so it can compare the outcome or write a changed
    // version over this file.
    testsupport::WriteFile(path, ReplayFile::Format(*replay));
    return path;
}

// `won` is what the bot is expected to reach at this level and seed. It is checked before the
// replay is trusted as the right example.
struct PlayCase {
    const char* name;
    int level;
    unsigned seed;
    bool won;
};

class RecordedPlay : public testing::TestWithParam<PlayCase> {
protected:
    LogCapture log;
};

// Goes through the file and the whole game. The two assertions come first so that a bot that now
// plays differently, or a recording without frames, is reported as such and not as a failed
// replay.
TEST_P(RecordedPlay, ReplaysToTheSameOutcomeAndScore) {
    Replay replay;
    const std::string path = RecordToFile(GetParam().level, GetParam().seed, &replay);
    ASSERT_EQ(replay.won, GetParam().won) << "the bot's play is not the one this case is about";
    ASSERT_FALSE(replay.frames.empty());
    const Shown shown = ReplayOnTheGame(path);
    EXPECT_EQ(shown.out, OutcomeLine(replay));
    EXPECT_EQ(shown.status, 0);
}

// Exact, not only alike: the replayed play, recorded again, applies every intent at the recorded game time.
TEST_P(RecordedPlay, ReplayedUnderTheRecorderGivesTheSameReplay) {
    const Replay replay = RecordBotPlay(GetParam().level, GetParam().seed);
    // Clears what the bot's play left in the harness; the map and the screen below are new as
    // well, so the second play takes nothing over from the first.
    testsupport::Reset();
    LevelMap map;
    map.BuildCampaign();
    PlayScreen screen;
    const Replay again =
        ReplayUnderTheRecorder(screen, *testsupport::CampaignLevel(map, replay.level), replay);
    // Compares the whole replay, frames and times included, and prints both in file format when
    // they differ.
    EXPECT_TRUE(again == replay) << ReplayFile::Format(again) << "recorded:\n" << ReplayFile::Format(replay);
}

// kFirstWinningSeed counts from 0, so level 18 takes index 17. The lost play has a fixed seed, 20,
// and the test's check of `won` tells when the bot no longer loses there.
INSTANTIATE_TEST_SUITE_P(
    Plays, RecordedPlay,
    // The won plays at the levels' first winning seeds, which follow the bot when it changes.
    testing::Values(PlayCase{"LevelOneWon", 1, kFirstWinningSeed[0], true},
                    PlayCase{"TwoFrontsLostWarm", 15, 20, false},
                    PlayCase{"TwoFrontsWon", 18, kFirstWinningSeed[17], true},
                    PlayCase{"RedPipesWon", 30, kFirstWinningSeed[29], true}),
    [](const auto& info) { return std::string(info.param.name); });

class ReplayOnGame : public testing::Test {
protected:
    LogCapture log;
};

// The score in the file is raised by 10, so the play cannot end as the file says. The show must
// print the score really reached and report the difference through its status.
TEST_F(ReplayOnGame, AnOutcomeOtherThanTheRecordedOneEndsWithThree) {
    Replay replay;
    RecordToFile(1, 1, &replay);
    // Kept before the change below, as this is the score the show should print.
    const int played = replay.score;
    replay.score += 10;
    testsupport::WriteFile("played.replay", ReplayFile::Format(replay));
    const Shown shown = ReplayOnTheGame("played.replay");
    EXPECT_EQ(shown.out, "replay: level 1, won, score " + std::to_string(played) + "\n");
    EXPECT_EQ(shown.status, ReplayShow::kDiffersStatus);
}

TEST_F(ReplayOnGame, AKeyEndsTheShowAtOnceAsLeft) {
    Replay replay;
    RecordToFile(1, 1, &replay);
    // Scheduled after RecordToFile, whose harness reset would otherwise come after it. The
    // recorded play has to last longer than these 5000 ms for the key to cut it short.
    const Uint32 keyAt = testsupport::Ticks() + 5000;
    testsupport::KeyDown(SDLK_a, keyAt);
    const Shown shown = ReplayOnTheGame("played.replay");
    EXPECT_EQ(shown.out, "replay: level 1, lost, score 0\n");
    EXPECT_EQ(shown.status, ReplayShow::kDiffersStatus);
    // The show has to stop within 200 ms of the key, not play on to the recorded end.
    EXPECT_LT(testsupport::Ticks(), keyAt + 200);
}

TEST_F(ReplayOnGame, ReadsAndWritesNoProgressAndKeepsNoReplay) {
    Replay replay;
    RecordToFile(3, 1, &replay);
    // Much shorter than a full campaign's file, which does not matter here: the text is only
    // compared with itself after the show.
    const std::string saved = "ab\nab\nac\n500\n";
    testsupport::WriteFile("levels.sav", saved);
    EXPECT_EQ(ReplayOnTheGame("played.replay").status, 0);
    EXPECT_EQ(testsupport::ReadFile("levels.sav"), saved);
    EXPECT_EQ(testsupport::KindOf("last.replay"), "nothing");
    EXPECT_EQ(testsupport::KindOf("levels.sav.lock"), "nothing");
}

// The player's own play, in the game's state machine: level 1 chosen, a step right, a piece laid, then the
// debug key's win.
class PlayersGame : public testing::Test {
protected:
    void PlayLevelOne() {
        application.SetProgressFile("levels.sav");
        // Leaves a path alone that the test has set before calling this, as the test of the
        // settings folder does.
        if (application.GetSettingsKeeper().GetPath().empty()) application.SetSettingsFile("settings.conf");
        application.Init();
        ASSERT_EQ(application.GetState(), StateStart);
        Level* first = application.GetLevelMap()->GetLevel(0, 0);
        // With help pages still pending, the first key would meet a page and not the board.
        first->ClearHelpPending();
        application.SetChosenLevel(first);
        application.SetState(StatePlay);
        const Uint32 now = testsupport::Ticks();
        // The keys come a second apart, so each intent falls into a frame of its own and the
        // replay holds three frames.
        testsupport::KeyPress(SDLK_RIGHT, now + 1000);
        testsupport::KeyPress(SDLK_RETURN, now + 2000);
        testsupport::KeyDown(SDLK_BACKSPACE, now + 3000);
        // Runs the play state alone; the results that follow it are not shown.
        int result = 0;
        EXPECT_FALSE(application.RunState(&result));
        EXPECT_EQ(application.GetState(), StateLevelCompleted);
    }

    LogCapture log;
    Application application;
};

// Each key of PlayLevelOne must appear as one intent, in the order pressed, with the debug key
// kept as WinNow.
TEST_F(PlayersGame, KeepsTheLastLevelAsLastReplayBesideTheSettings) {
    PlayLevelOne();
    Replay kept;
    std::string reason;
    ASSERT_TRUE(ReplayFile::Read("last.replay", &kept, &reason)) << reason;
    EXPECT_EQ(kept.level, 1);
    EXPECT_TRUE(kept.won);
    // Fatal on a wrong count, since the lines below index the frames.
    ASSERT_EQ(kept.frames.size(), 3u);
    EXPECT_EQ(kept.frames[0].intents, std::vector<PlayIntent>{PlayIntent::MoveBy(1, 0)});
    EXPECT_EQ(kept.frames[1].intents, std::vector<PlayIntent>{PlayIntent::Lay()});
    EXPECT_EQ(kept.frames[2].intents, std::vector<PlayIntent>{PlayIntent::WinNow()});
    EXPECT_LT(kept.frames[0].time, kept.frames[1].time);
    EXPECT_EQ(testsupport::ReadFile("levels.sav").substr(0, 3), "ab\n") << "the win is saved as ever";
}

// On the same play screen (one game per process): the player's play replayed and recorded again.
TEST_F(PlayersGame, ItsLastReplayPlaysTheSamePlayAgain) {
    PlayLevelOne();
    Replay kept;
    std::string reason;
    ASSERT_TRUE(ReplayFile::Read("last.replay", &kept, &reason)) << reason;
    // This level has already been won once by PlayLevelOne. ReplayUnderTheRecorder sets its
    // completions back to the number in the replay, so the second win is counted from the same
    // start.
    Level& first = *application.GetLevelMap()->GetLevel(0, 0);
    const Replay again = ReplayUnderTheRecorder(*application.GetPlayScreen(), first, kept);
    EXPECT_TRUE(again == kept) << ReplayFile::Format(again) << "kept:\n" << ReplayFile::Format(kept);
    EXPECT_TRUE(again.won);
}

TEST_F(PlayersGame, MakesTheSettingsFolderForItWhenNoSettingWasSavedYet) {
    // Has to come before PlayLevelOne, which sets its own path only when there is none. The replay
    // is kept in the folder of the settings file, and that folder does not exist yet.
    application.SetSettingsFile(testsupport::ScratchDir() + "/config/thermaze/settings.conf");
    PlayLevelOne();
    EXPECT_EQ(testsupport::KindOf("config/thermaze/last.replay"), "file");
    // Keeping the replay makes the folder but must not create a settings file in it.
    EXPECT_EQ(testsupport::KindOf("config/thermaze/settings.conf"), "nothing");
}

TEST_F(PlayersGame, ALastReplayThatCannotBeWrittenIsSaidOnceAndTheProgressIsSaved) {
    // A folder under the replay's name makes the write fail without any change of permissions.
    std::filesystem::create_directory("last.replay");
    PlayLevelOne();
    EXPECT_EQ(testsupport::KindOf("last.replay"), "folder");
    EXPECT_EQ(testsupport::ReadFile("levels.sav").substr(0, 3), "ab\n");
    const std::string err = log.Err();
    const std::string said = "ERROR: Cannot keep the level's replay in 'last.replay'";
    ASSERT_NE(err.find(said), std::string::npos) << err;
    // The first and the last occurrence are at the same place, so the message was written exactly
    // once.
    EXPECT_EQ(err.find(said), err.rfind(said));
}

// ---- The corpus: the bot's plays under tests/replays, recorded again by tools/record-replays.sh ----

std::filesystem::path CorpusFolder() {
    // The corpus is found next to the data folder. The path must not end in a slash, because
    // parent_path would then give the data folder itself.
    return std::filesystem::path(THERMAZE_DATA_DIR).parent_path() / "tests" / "replays";
}

// Called while the tests are being registered. With the error code, a folder that cannot be opened
// gives an empty list and not an exception at that point.
std::vector<std::string> CorpusNames() {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(CorpusFolder(), error)) {
        if (entry.path().extension() == ".replay") names.push_back(entry.path().stem().string());
    }
    // A directory is listed in no particular order; sorting keeps the order of the tests the same
    // everywhere.
    std::sort(names.begin(), names.end());
    return names;
}

class ReplayCorpus : public testing::TestWithParam<std::string> {
protected:
    LogCapture log;
};

// Checks three things against each other: the file's name, the outcome stored in it and the play
// as the game runs it now. A change to the game's rules can therefore fail here although the file
// is untouched.
TEST_P(ReplayCorpus, EndsAsRecordedAndAsItsNameSays) {
    const std::string path = (CorpusFolder() / (GetParam() + ".replay")).string();
    ReplayShow show;
    std::ostringstream error;
    ASSERT_TRUE(show.Load(path, error)) << error.str();
    const bool namedWon = GetParam().find("-won") != std::string::npos;
    // The two values are booleans, so being unequal means that exactly one of "-won" and "-lost"
    // is in the name.
    EXPECT_NE(namedWon, GetParam().find("-lost") != std::string::npos) << "the name says won or lost";
    EXPECT_EQ(show.GetReplay().won, namedWon) << "recorded again, the play no longer is what its name says";
    const Shown shown = ReplayOnTheGame(path);
    EXPECT_EQ(shown.out, OutcomeLine(show.GetReplay()));
    EXPECT_EQ(shown.status, 0);
    // Checked in both directions: a play named otherwise, such as "-lost-warm", must end without
    // overheating.
    const bool namedOverheated = GetParam().find("-lost-overheated") != std::string::npos;
    EXPECT_EQ(shown.overheated, namedOverheated) << "a front overheated, or the name says one did";
}

INSTANTIATE_TEST_SUITE_P(Plays, ReplayCorpus, testing::ValuesIn(CorpusNames()), [](const auto& info) {
    // GoogleTest allows only letters, digits and underscores in these names, so "two-fronts-won"
    // becomes "two_fronts_won".
    std::string name = info.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

// A suite of its own, not built from the list of names, so it still runs and fails when the corpus
// folder is empty or not found.
TEST(ReplayCorpusContents, HoldsADozenPlaysOfOneAndTwoFrontsWonLostWarmAndOverheated) {
    const std::vector<std::string> names = CorpusNames();
    EXPECT_GE(names.size(), 12u);
    // Counts the names that contain both parts, wherever they stand in the name.
    auto count = [&names](const std::string& part, const std::string& also) {
        return std::count_if(names.begin(), names.end(), [&](const std::string& name) {
            return name.find(part) != std::string::npos && name.find(also) != std::string::npos;
        });
    };
    EXPECT_GE(count("two-fronts", "-won"), 2);
    EXPECT_GE(count("two-fronts", "-lost-warm"), 2);
    // The plays of one front are those left after taking away the names with "two-fronts": 14
    // names, 5 of them so named, would leave 9. The count cannot exceed the size, so the unsigned
    // subtraction does not wrap.
    EXPECT_GE(names.size() - static_cast<std::size_t>(count("two-fronts", "")), 6u) << "plays of one front";
    EXPECT_GE(count("-lost-warm", ""), 4);
    EXPECT_GE(count("-lost-overheated", ""), 1) << "a play that thermaze-bot --reckless lost by overheating";
}

}  // namespace
