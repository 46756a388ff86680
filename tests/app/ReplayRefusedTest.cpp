// thermaze --replay FILE with a file it cannot play: the real program says why on one line of standard error
// and ends with status 2, before anything opens, and writes nothing anywhere.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "play/ReplayFile.h"
#include "support/TestSupport.h"

namespace {

// The five lines that come before the frames, ending in a line end so that frame lines can be
// appended directly.
std::string Header(const std::string& firstLine = ReplayFile::FirstLine()) {
    return firstLine + "\nlevel 3\nwins 0\nseed 7\nscore 500\n";
}

// The sound replay from which most cases are made by spoiling one detail. Its two frame times
// rise, 160 then 310, and the closing line holds the outcome and the final score.
std::string Valid() { return Header() + "frame 160 MoveBy(1,0)\nframe 310 PointAt(4,5) Lay\nend won 640\n"; }

// Changes the first occurrence only, and returns the text unchanged when `from` is not in it. A
// change to Valid() must therefore keep the fragments the cases look for, or a case would hand
// over the valid file. With "\n" as `from`, just the end of the first line changes.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::string::size_type at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// `make` puts the thing to be refused at the path. It is a function and not a text because some
// cases need a FIFO, a folder or nothing there at all.
struct RefusedCase {
    const char* name;
    std::function<void(const std::string& path)> make;
};

void Write(const std::string& path, const std::string& text) { testsupport::WriteFile(path, text); }

// The text is captured by value, since the returned function runs in the test, long after this
// call has ended.
std::function<void(const std::string&)> Text(std::string text) {
    return [text](const std::string& path) { Write(path, text); };
}

// As 37 is odd, i * 37 % 256 goes through all 256 byte values before it repeats, so 4096 bytes
// hold each value 16 times, zero bytes and line ends included. For example, i = 7 gives 259 % 256
// = 3.
std::string Binary() {
    std::string bytes;
    for (int i = 0; i < 4096; ++i) bytes += static_cast<char>(i * 37 % 256);
    return bytes;
}

// Adds whole frame lines with rising times (100, 110, 120 ...) until the text is longer than
// kMaxBytes, so the size passes the limit without any line being cut.
std::string Oversized() {
    std::string text = Header();
    for (unsigned time = 100; text.size() <= ReplayFile::kMaxBytes; time += 10)
        text += "frame " + std::to_string(time) + " MoveBy(1,0)\n";
    return text + "end lost 500\n";
}

// Collects the paths of files and folders at every depth. Comparing two such sets shows what was
// created or removed, not what was changed inside a file.
std::set<std::string> Entries(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        names.insert(entry.path().string());
    return names;
}

class ReplayRefused : public testing::TestWithParam<RefusedCase> {};

// Guards the cases below: if Valid() itself were refused, each case made from it would pass
// without its own fault being tried.
TEST(ReplayRefused, TheValidFileTheCasesSpoilIsAccepted) {
    Replay replay;
    std::string reason;
    EXPECT_TRUE(ReplayFile::Parse(Valid(), &replay, &reason)) << reason;
}

TEST_P(ReplayRefused, EndsWithTwoAndOneLineAndWritesNothing) {
    const std::string scratch = testsupport::ScratchDir();
    std::filesystem::create_directories(scratch + "/home/data");
    std::filesystem::create_directories(scratch + "/run");
    const std::string path = scratch + "/run/given.replay";
    GetParam().make(path);
    // Taken after `make`, so that the given file, FIFO or folder counts as present before the
    // program runs.
    const std::set<std::string> before = Entries(scratch);

    // The program runs in a folder of its own, with its home and data folders inside the scratch
    // folder, so that a file it wrote to any of them would show up in the comparison. The dummy
    // drivers let SDL run without a display or sound device.
    const std::string command = "cd '" + scratch + "/run' && HOME='" + scratch + "/home' XDG_DATA_HOME='" +
                                scratch + "/home/data' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
                                THERMAZE_BINARY_LAUNCHER + " '" + THERMAZE_BINARY + "' --data-dir '" +
                                THERMAZE_DATA_DIR + "' --replay '" + path + "' >'" + scratch + "/out' 2>'" +
                                scratch + "/err'";
    // std::system returns a wait status, not an exit code, so it is taken apart with WIFEXITED and
    // WEXITSTATUS.
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    const std::vector<std::string> err = testsupport::SplitLines(testsupport::ReadFile(scratch + "/err"));
    ASSERT_EQ(err.size(), 1u) << testsupport::ReadFile(scratch + "/err");
    // rfind with position 0 looks at the start only, which makes this a prefix check. The reason
    // that follows the prefix is left open.
    EXPECT_EQ(err[0].rfind("thermaze: cannot replay '" + path + "': ", 0), 0u) << err[0];
    EXPECT_EQ(testsupport::ReadFile(scratch + "/out"), "");

    std::set<std::string> after = Entries(scratch);
    // The shell creates these two for the redirections, after the first listing was taken.
    after.erase(scratch + "/out");
    after.erase(scratch + "/err");
    EXPECT_EQ(after, before);
}

// Several numbers lie just past a limit: level 101 of 100, seed 4294967296 (2 to the power of 32),
// and 86400001, one millisecond more than a day. CutInALine drops the last five characters, which
// leaves "end won" with neither score nor line end. Opening a FIFO for reading normally waits for
// a writer, and none comes here, so a program that simply opened it would hang.
INSTANTIATE_TEST_SUITE_P(
    Files, ReplayRefused,
    testing::Values(
        RefusedCase{"Missing", [](const std::string&) {}}, RefusedCase{"Empty", Text("")},
        RefusedCase{"Binary", Text(Binary())}, RefusedCase{"Oversized", Text(Oversized())},
        RefusedCase{"CutInALine", Text(Valid().substr(0, Valid().size() - 5))},
        RefusedCase{"WithoutItsEnd", Text(Replaced(Valid(), "end won 640\n", ""))},
        RefusedCase{"AnotherFormat", Text(Replaced(Valid(), "thermaze-replay 1 ", "thermaze-replay 2 "))},
        RefusedCase{"AnotherGameVersion",
                    Text(Replaced(Valid(), ReplayFile::FirstLine(), "thermaze-replay 1 0.9"))},
        RefusedCase{"NoReplayAtAll", Text("ab\nab\n500\n")},
        RefusedCase{"AFifo", [](const std::string& path) { mkfifo(path.c_str(), 0600); }},
        RefusedCase{"AFolder", [](const std::string& path) { std::filesystem::create_directory(path); }},
        RefusedCase{"TimesGoingBack", Text(Replaced(Valid(), "frame 310", "frame 150"))},
        RefusedCase{"ATimeTwice", Text(Replaced(Valid(), "frame 310", "frame 160"))},
        RefusedCase{"ATimeBeyondADay", Text(Replaced(Valid(), "frame 310", "frame 86400001"))},
        RefusedCase{"AnUnknownIntent", Text(Replaced(Valid(), "Lay", "Jump"))},
        RefusedCase{"APause", Text(Replaced(Valid(), "Lay", "Pause"))},
        RefusedCase{"AFrameWithoutIntents", Text(Replaced(Valid(), "frame 160 MoveBy(1,0)", "frame 160"))},
        RefusedCase{"LevelZero", Text(Replaced(Valid(), "level 3", "level 0"))},
        RefusedCase{"LevelBeyondTheCampaign", Text(Replaced(Valid(), "level 3", "level 101"))},
        RefusedCase{"TenWinsBefore", Text(Replaced(Valid(), "wins 0", "wins 10"))},
        RefusedCase{"ASeedBeyond32Bits", Text(Replaced(Valid(), "seed 7", "seed 4294967296"))},
        RefusedCase{"ANegativeSeed", Text(Replaced(Valid(), "seed 7", "seed -7"))},
        RefusedCase{"AStartScoreBeyondItsLimits", Text(Replaced(Valid(), "score 500", "score 1000000000"))},
        RefusedCase{"AnEndScoreBeyondItsLimits",
                    Text(Replaced(Valid(), "end won 640", "end won -1000000000"))},
        RefusedCase{"AnOutcomeNeitherWonNorLost", Text(Replaced(Valid(), "end won", "end drawn"))},
        RefusedCase{"ACellOffTheBoard", Text(Replaced(Valid(), "PointAt(4,5)", "PointAt(10,5)"))},
        RefusedCase{"ANegativeCell", Text(Replaced(Valid(), "PointAt(4,5)", "PointAt(4,-1)"))},
        RefusedCase{"AStepBeyondTheBoard", Text(Replaced(Valid(), "MoveBy(1,0)", "MoveBy(0,-10)"))},
        RefusedCase{"AHalfWrittenCell", Text(Replaced(Valid(), "PointAt(4,5)", "PointAt(4,"))},
        RefusedCase{"WindowsLineEnds", Text(Replaced(Valid(), "\n", "\r\n"))},
        RefusedCase{"SomethingAfterTheEnd", Text(Valid() + "frame 500 Lay\n")},
        RefusedCase{"ALeadingPlus", Text(Replaced(Valid(), "seed 7", "seed +7"))},
        RefusedCase{"ADoubleSpace", Text(Replaced(Valid(), "PointAt(4,5) Lay", "PointAt(4,5)  Lay"))}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
