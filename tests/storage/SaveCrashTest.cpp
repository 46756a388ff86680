#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "storage/AtomicFile.h"
#include "storage/ProgressFile.h"
#include "storage/ProgressRecord.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRandomKills = 60;
constexpr const char* kPath = "crash/levels.sav";

// A complete progress file whose score is its generation, with a few levels won that change from one
// generation to the next: a torn mix of two generations could not pass for either.
std::string Generation(int number) {
    ProgressRecord record;
    record.levels.resize(100);
    for (int level = 0; level < 100; ++level) record.levels[level].completions = (number + level) % 11;
    record.score = number;
    return record.Format();
}

// Reads what the game would load; the generation it holds, or -1 when it is anything but a complete file.
int LoadedGeneration() {
    std::string text;
    std::string reason;
    if (ProgressFile(kPath).Read(&text, &reason) != ProgressFile::ReadResult::Read) return -1;
    ProgressRecord record;
    record.levels.resize(100);
    if (!record.Parse(text)) return -1;
    return text == Generation(record.score) ? record.score : -1;
}

// The names in the crash folder other than the progress file: temporary files the kills left.
std::vector<std::string> LeftBehind() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator("crash")) {
        if (entry.path().filename() != "levels.sav") names.push_back(entry.path().filename().string());
    }
    return names;
}

// The child saves generation after generation, telling the parent (one byte down the pipe) after each.
[[noreturn]] void SaveForEver(int first, int notify) {
    for (int number = first;; ++number) {
        if (!ProgressFile(kPath).Write(Generation(number), nullptr)) _exit(2);
        const char done = 1;
        if (write(notify, &done, 1) != 1) _exit(3);
    }
}

AtomicWriteStep killAt;

void KillAtTheChosenStep(AtomicWriteStep step) {
    if (step == killAt) raise(SIGKILL);
}

class SaveCrash : public testing::Test {
protected:
    SaveCrash() {
        fs::create_directory("crash");
        EXPECT_TRUE(ProgressFile(kPath).Write(Generation(0), nullptr));
    }
    ~SaveCrash() override { fs::remove_all("crash"); }

    static void ExpectKilled(pid_t child) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    }
};

// The child is killed while it saves, at a moment the scheduler picks: after it has reported a random number
// of completed saves the parent kills it at once, wherever in a later save it is.
TEST_F(SaveCrash, AKillAtAnyMomentLeavesTheOldOrTheNewCompleteFile) {
    std::mt19937 random(20261215);
    int lastSeen = 0;
    int kills = 0;
    for (int round = 0; round < kRandomKills; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            SaveForEver(lastSeen + 1, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        const int savesBeforeKill = static_cast<int>(random() % 20);
        char byte;
        for (int save = 0; save < savesBeforeKill; ++save) ASSERT_EQ(read(pipeEnds[0], &byte, 1), 1);
        kill(child, SIGKILL);
        close(pipeEnds[0]);
        ExpectKilled(child);
        ++kills;

        const int loaded = LoadedGeneration();
        ASSERT_GE(loaded, lastSeen) << "round " << round << ": the file is complete and no older than before";
        lastSeen = loaded;
    }
    EXPECT_EQ(kills, kRandomKills);
    RecordProperty("kills", kills);
    RecordProperty("leftovers", static_cast<int>(LeftBehind().size()));

    // The next run clears whatever the kills left, and the progress with it is untouched.
    ProgressFile(kPath).RemoveLeftovers();
    EXPECT_EQ(LeftBehind(), std::vector<std::string>{});
    EXPECT_EQ(LoadedGeneration(), lastSeen);
}

TEST_F(SaveCrash, AKillAtEachStepOfTheSaveLeavesTheOldFileUntilTheRenameAndTheNewOneAfter) {
    struct Case {
        AtomicWriteStep step;
        bool newFileInPlace;
    };
    const Case cases[] = {
        {AtomicWriteStep::TemporaryCreated, false}, {AtomicWriteStep::ContentWritten, false},
        {AtomicWriteStep::ContentSynced, false},    {AtomicWriteStep::Renamed, true},
        {AtomicWriteStep::FolderSynced, true},
    };
    int generation = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << static_cast<int>(c.step));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            killAt = c.step;
            SetAtomicWriteObserver(KillAtTheChosenStep);
            ProgressFile(kPath).Write(Generation(generation + 1), nullptr);
            _exit(0);  // the observer never let it come here
        }
        ExpectKilled(child);
        if (c.newFileInPlace) ++generation;
        EXPECT_EQ(LoadedGeneration(), generation);
        // A temporary file a kill left behind is never what the game loads, and the next save still works.
        ASSERT_TRUE(ProgressFile(kPath).Write(Generation(generation), nullptr));
        EXPECT_EQ(LoadedGeneration(), generation);
    }
    // One temporary file from each kill before the rename, until the next run clears them.
    EXPECT_EQ(LeftBehind().size(), 3u);
    ProgressFile(kPath).RemoveLeftovers();
    EXPECT_EQ(LeftBehind(), std::vector<std::string>{});
    EXPECT_EQ(LoadedGeneration(), generation);
}

}  // namespace
