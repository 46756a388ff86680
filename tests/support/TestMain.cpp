#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "core/GameClock.h"
#include "support/HeadlessGame.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Every test runs in a scratch folder whose data entries lead to the game's data, so written files stay out
// of the repository.
std::string MakeScratchFolder() {
    char pattern[] = "/tmp/thermaze-test-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) return {};
    for (const char* entry : {"images", "sounds", "fonts", "music"}) {
        std::error_code error;
        fs::create_directory_symlink(fs::path(THERMAZE_DATA_DIR) / entry, fs::path(dir) / entry, error);
    }
    return dir;
}

class ResetBeforeEachTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        testsupport::Reset();
        GameClock::Resume();  // a test that failed inside a pause must not hold the next one's clock
    }
};

}  // namespace

TEST(Harness, TheGameCallsReachTheWrappedClockRandomnessAndFolderReads) {
    EXPECT_EQ(testsupport::UnwrappedCalls(), "");
    testsupport::SetTime(777);
    EXPECT_EQ(time(nullptr), 777);
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);

    const std::string scratch = MakeScratchFolder();
    if (scratch.empty() || chdir(scratch.c_str()) != 0) {
        std::fprintf(stderr, "cannot make a scratch folder for the tests\n");
        return 1;
    }
    testsupport::ScratchDir();  // remembers the folder

    // Every test relies on the wraps; one that no longer catches the game's calls must stop the run, not let
    // the tests read the real clock and pass or fail by chance.
    const std::string missed = testsupport::UnwrappedCalls();
    if (!missed.empty()) {
        std::fprintf(stderr, "the link-time wraps do not catch these calls:%s (renamed by a header?)\n",
                     missed.c_str());
        return 1;
    }

    if (!testsupport::StartHeadlessGame()) return 1;

    testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachTest);
    const int result = RUN_ALL_TESTS();

    std::error_code error;
    fs::remove_all(scratch, error);
    testsupport::StopHeadlessGame();
    return result;
}
