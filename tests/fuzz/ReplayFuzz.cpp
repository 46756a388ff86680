// libFuzzer target: a replay file as `thermaze --replay` reads it (from disk, parsed and checked). Whatever
// the input, an accepted replay holds only values the game can play, writes back to a file that reads back to
// exactly the same replay, and writing that again gives the same text.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/Score.h"
#include "levels/CampaignTable.h"
#include "play/Board.h"
#include "play/ReplayFile.h"

namespace {

// Ends the process through abort, so libFuzzer counts the input as a crash and reports it; callers
// rely on no return.
[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "replay round trip failed: %s\n", what);
    std::abort();
}

// A file in memory, reached by a path like any file.
std::string ScratchPath(const std::string& input) {
    // Made on the first input and kept for the whole run, so each later input reuses the same
    // descriptor.
    static const int fd = memfd_create("given.replay", MFD_CLOEXEC);
    if (fd < 0) Fail("no memory file");
    // Emptied first because the file outlives each input: after 50 bytes, a 10-byte input would
    // otherwise keep 40 old ones at its end.
    if (ftruncate(fd, 0) != 0 ||
        pwrite(fd, input.data(), input.size(), 0) != static_cast<ssize_t>(input.size()))
        Fail("cannot write the memory file");
    return "/proc/self/fd/" + std::to_string(fd);
}

bool OnTheBoard(int x, int y) { return x >= 0 && x < Board::kColumns && y >= 0 && y < Board::kRows; }

// Checks a replay that Read has accepted, before it is written back.
void CheckPlayable(const Replay& replay) {
    if (replay.level < 1 || replay.level > kCampaignLevels) Fail("a level outside the campaign");
    if (replay.wins < 0 || replay.wins > ReplayFile::kMaxWins) Fail("wins out of range");
    for (int score : {replay.startScore, replay.score}) {
        if (score < Score::kMinScore || score > Score::kMaxScore) Fail("a score beyond its limits");
    }
    for (std::size_t i = 0; i < replay.frames.size(); ++i) {
        const Replay::Frame& frame = replay.frames[i];
        // Strictly increasing: two frames with the same time fail as well. The first frame has no
        // predecessor to compare with.
        if (i > 0 && frame.time <= replay.frames[i - 1].time) Fail("times that do not increase");
        if (frame.time > ReplayFile::kMaxTime) Fail("a time beyond the limit");
        if (frame.intents.empty() || frame.intents.size() > ReplayFile::kMaxIntentsPerFrame)
            Fail("a frame of no or too many intents");
        for (const PlayIntent& intent : frame.intents) {
            const bool cell =
                intent.kind == PlayIntent::Kind::PointAt || intent.kind == PlayIntent::Kind::PointAndLay;
            if (cell && !OnTheBoard(intent.x, intent.y)) Fail("a cell off the board");
            // A step is signed, so its size is checked: kColumns - 1 columns either way passes,
            // kColumns does not.
            if (intent.kind == PlayIntent::Kind::MoveBy &&
                !OnTheBoard(intent.x < 0 ? -intent.x : intent.x, intent.y < 0 ? -intent.y : intent.y))
                Fail("a step beyond the board");
            if (intent.kind == PlayIntent::Kind::Pause) Fail("a pause");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built from pointer and length, so zero bytes inside the input are kept.
    const std::string input(reinterpret_cast<const char*>(data), size);
    Replay replay;
    std::string reason;
    const bool read = ReplayFile::Read(ScratchPath(input), &replay, &reason);
    if (input.size() > ReplayFile::kMaxBytes && read) Fail("an oversized file was read");
    if (!read) {
        // Refusing is a valid outcome for arbitrary bytes, but it must come with an explanation.
        if (reason.empty()) Fail("refused without a reason");
        return 0;
    }
    CheckPlayable(replay);
    const std::string written = ReplayFile::Format(replay);
    Replay again;
    if (!ReplayFile::Parse(written, &again, &reason)) Fail("the written replay does not read back");
    // Compared as values, not with the input text.
    if (!(again == replay)) Fail("the replay changed on the way");
    if (ReplayFile::Format(again) != written) Fail("writing again gives another file");
    return 0;
}
