#include <iostream>
#include <memory>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/GameFolders.h"
#include "app/ReplayShow.h"
#include "app/SaveGuard.h"

namespace {

constexpr int kNoDataStatus = 1;

}  // namespace

int main(int argc, char** argv) {
    const CommandLine commandLine(argc, argv);
    if (const auto status = commandLine.AnswerWithoutPlaying(std::cout, std::cerr)) return *status;
    const LaunchOptions& options = commandLine.GetOptions();
    // A replay the game cannot play is refused before anything opens or is written.
    ReplayShow replay;
    const bool replaying = !options.replayFile.empty();
    if (replaying && !replay.Load(options.replayFile, std::cerr)) return ReplayShow::kRefusedStatus;

    // The progress file's place (and the settings file's) is settled (as an absolute path) before the data
    // folder becomes the working folder, so that every picture, sound and font keeps the relative name the
    // game has always used.
    const GameFolders folders = GameFolders::Choose(GameFolders::Gather(options.dataDir));
    if (!folders.HasData()) {
        std::cerr << folders.GetProblem() << std::endl;
        return kNoDataStatus;
    }
    if (!folders.EnterDataFolder()) return kNoDataStatus;

    std::cerr << "=== Thermaze by Varnok ===" << std::endl;
    const int demoLevel = options.demoLevel;
    // A demo or a replay neither reads nor writes the progress: it takes no lock and gives way to nobody.
    const std::unique_ptr<SaveGuard> saveGuard =
        demoLevel != 0 || replaying ? nullptr : std::make_unique<SaveGuard>(folders.GetProgressFile());
    int result = 0;
    {
        Application application;
        application.SetProgressFile(folders.GetProgressFile());
        application.SetSettingsFile(folders.GetSettingsFile());
        application.Start(options);
        // Before any screen could save: the other copy's progress and settings stay as it wrote them.
        if (saveGuard && saveGuard->AnotherCopyPlays()) {
            result = saveGuard->GiveWay();
            application.Shutdown();
            return result;
        }
        if (replaying) {
            result = replay.Run(application, std::cout);
        } else {
            result = demoLevel != 0 ? application.RunDemo(demoLevel, commandLine.GetOptions().demoScore) : application.Run();
        }
    }
    return result;
}
