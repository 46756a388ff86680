// libFuzzer target: the progress file as the game loads it (read from disk, parsed over a fresh campaign),
// saved again and loaded again. Whatever the input, the saved file has 101 lines and loads back to exactly
// the state that was loaded from the input.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/Score.h"
#include "storage/ProgressFile.h"
#include "storage/ProgressRecord.h"

namespace {

constexpr int kLevels = 100;
constexpr int kStartScore = 500;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "progress round trip failed: %s\n", what);
    std::abort();
}

ProgressRecord FreshCampaign(int score) {
    ProgressRecord record;
    record.levels.resize(kLevels);
    record.score = score;
    return record;
}

// A file in memory, reached by a path like any file: a file on disk would make the disk the bottleneck.
int ScratchFile() {
    static const int fd = memfd_create("levels.sav", MFD_CLOEXEC);
    if (fd < 0) Fail("no memory file");
    return fd;
}

// What the loader reads from a file holding `input`.
bool ReadThroughTheFile(const std::string& input, std::string* text) {
    const int fd = ScratchFile();
    if (ftruncate(fd, 0) != 0 ||
        pwrite(fd, input.data(), input.size(), 0) != static_cast<ssize_t>(input.size()))
        Fail("cannot write the memory file");
    std::string reason;
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    const ProgressFile::ReadResult result = ProgressFile(path).Read(text, &reason);
    if (input.size() > ProgressFile::kMaxBytes) {
        if (result != ProgressFile::ReadResult::Unreadable || !text->empty())
            Fail("an oversized file was read");
        return false;
    }
    if (result != ProgressFile::ReadResult::Read || *text != input)
        Fail("the file did not read back as written");
    return true;
}

void CheckSavedShape(const std::string& saved) {
    int lines = 0;
    std::string::size_type start = 0;
    for (auto end = saved.find('\n'); end != std::string::npos; end = saved.find('\n', start)) {
        const std::string line = saved.substr(start, end - start);
        if (lines < kLevels &&
            (line.size() != 2 || line[0] < 'a' || line[0] > 'b' || line[1] < 'a' || line[1] > 'k'))
            Fail("a level line is not two letters");
        ++lines;
        start = end + 1;
    }
    if (lines != kLevels + 1 || start != saved.size()) Fail("the saved file is not 101 whole lines");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string text;
    if (!ReadThroughTheFile(input, &text)) return 0;

    ProgressRecord loaded = FreshCampaign(kStartScore);
    loaded.Parse(text);
    if (loaded.score < Score::kMinScore || loaded.score > Score::kMaxScore)
        Fail("a score out of range was loaded");
    const std::string saved = loaded.Format();
    CheckSavedShape(saved);

    ProgressRecord reloaded = FreshCampaign(-1);
    if (!reloaded.Parse(saved)) Fail("the saved file does not load as a complete file");
    if (!(reloaded.levels == loaded.levels) || reloaded.score != loaded.score)
        Fail("the state changed on the way");
    if (reloaded.Format() != saved) Fail("saving again gives another file");
    return 0;
}
