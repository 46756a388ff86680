// thermaze-bot: the bot plays campaign levels headless, on the test harness's clock, input and random
// numbers, and writes a row per level: how often it won over a fixed set of seeds, the median score of the
// wins and why the losses were lost. Levels (or campaigns) are shared among worker processes (each a game of
// its own, singletons and all), one per processor unless told otherwise.
//
//   thermaze-bot [--level all|N] [--seeds K] [--first-seed S] [--jobs J] [--csv FILE] [--score S] [--show]
//                [--record DIR] [--reckless]
//   thermaze-bot --campaign [--seeds K] [--tries T] [--first-seed S] [--jobs J] [--csv FILE] [--score S]
//
// --score puts S points on the panel before each level, as a player brings from the levels before: they pay
// for replacing pieces. --show writes each level's last board to standard error, with the fronts' routes: why
// the bot lost. --record writes each play's replay to DIR/level-N-seed-S.replay, for `thermaze --replay`.
// --campaign plays K whole campaigns instead, from a fresh game's 500 points (or --score's) through the
// levels in map order, the score carried, a lost level tried again at its next seed up to T times (40 unless
// told); a row per campaign and level, and a line per campaign saying how far it got.
// --reckless has the HeatSeeker play instead of the bot (not with --campaign): it heats the first front until
// it overheats, for the replay corpus's plays lost that way, which the bot never makes.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "campaign/BotOptions.h"
#include "campaign/CampaignRuns.h"
#include "core/Score.h"
#include "levels/CampaignTable.h"
#include "levels/Level.h"
#include "levels/LevelMap.h"
#include "play/PlayScreen.h"
#include "play/ReplayFile.h"
#include "play/ReplayRecorder.h"
#include "support/BotRun.h"
#include "support/HeadlessGame.h"
#include "support/TestSupport.h"

namespace {

using Options = BotOptions;

int Usage() {
    std::cerr
        << "usage: thermaze-bot [--level all|N] [--seeds K] [--first-seed S] [--jobs J] [--csv FILE] "
           "[--score S] [--show] [--record DIR] [--reckless]\n"
           "       thermaze-bot --campaign [--seeds K] [--tries T] [--first-seed S] [--jobs J] [--csv FILE] "
           "[--score S]\n";
    return 2;
}

bool ReadNumber(const char* text, int low, int high, int& value) {
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || number < low || number > high) return false;
    value = static_cast<int>(number);
    return true;
}

bool ReadOptions(int argc, char** argv, Options& options) {
    bool scoreGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--show") {
            options.show = true;
            continue;
        }
        if (option == "--reckless") {
            options.reckless = true;
            continue;
        }
        if (option == "--campaign") {
            options.campaign = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        if (option == "--level") {
            if (std::string(value) == "all") continue;
            if (!ReadNumber(value, 1, kCampaignLevels, options.firstLevel)) return false;
            options.lastLevel = options.firstLevel;
        } else if (option == "--seeds") {
            if (!ReadNumber(value, 1, 100000, options.seeds)) return false;
        } else if (option == "--first-seed") {
            if (!ReadNumber(value, 0, 1000000000, options.firstSeed)) return false;
        } else if (option == "--jobs") {
            if (!ReadNumber(value, 1, 64, options.jobs)) return false;
        } else if (option == "--score") {
            if (!ReadNumber(value, Score::kMinScore, Score::kMaxScore, options.score)) return false;
            scoreGiven = true;
        } else if (option == "--tries") {
            if (!ReadNumber(value, 1, 100000, options.tries)) return false;
        } else if (option == "--csv") {
            options.csv = value;
        } else if (option == "--record") {
            options.recordFolder = value;
        } else {
            return false;
        }
    }
    if (options.campaign && !scoreGiven) options.score = Score::Instance().GetValue();  // a fresh game's
    return true;
}

void Record(const Options& options, const Replay& replay, int seed) {
    const std::string path = options.recordFolder + "/level-" + std::to_string(replay.level) + "-seed-" +
                             std::to_string(seed) + ".replay";
    std::string reason;
    if (!ReplayFile::Write(path, replay, &reason))
        std::cerr << "cannot write " << path << ": " << reason << "\n";
}

// One (level, seed) play: "level seed won points loss" on a line.
void PlayShare(const Options& options, int worker, int workers, const std::string& partFile) {
    std::ofstream out(partFile);
    if (!testsupport::StartHeadlessGame()) std::exit(1);
    LevelMap map;
    map.BuildCampaign();
    PlayScreen screen;
    int index = 0;
    for (int level = options.firstLevel; level <= options.lastLevel; ++level) {
        for (int s = 0; s < options.seeds; ++s, ++index) {
            if (index % workers != worker) continue;
            const int seed = options.firstSeed + s;
            Level& played = *testsupport::CampaignLevel(map, level);
            ReplayRecorder recorder;
            const testsupport::BotOutcome outcome = testsupport::PlayWithBot(
                screen, played, static_cast<unsigned>(seed), options.score, &recorder,
                options.reckless ? testsupport::BotKind::Reckless : testsupport::BotKind::Careful);
            if (!options.recordFolder.empty()) Record(options, recorder.Finish(level, 0, outcome.won), seed);
            if (options.show) {
                std::cerr << "level " << level << " seed " << seed << ": "
                          << (outcome.won ? "won" : outcome.loss) << "\n"
                          << testsupport::DrawBotBoard(screen, played.GetInitialTemperature());
            }
            out << level << ' ' << seed << ' ' << outcome.won << ' ' << outcome.points << ' '
                << (outcome.loss.empty() ? "-" : outcome.loss) << '\n';
            out.flush();
        }
    }
    testsupport::StopHeadlessGame();
}

struct LevelRow {
    int played = 0;
    std::vector<int> winPoints;
    std::vector<int> winSeeds;
    std::map<std::string, int> losses;
};

int Median(std::vector<int> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void WriteCsv(std::ostream& out, const Options& options, std::map<int, LevelRow>& rows) {
    out << "level,cell,seeds,wins,median_score,overheat,warm,time,first_winning_seed\n";
    const std::vector<CampaignRow>& table = CampaignTable();
    for (int level = options.firstLevel; level <= options.lastLevel; ++level) {
        LevelRow& row = rows[level];
        const CampaignRow& campaign = table[static_cast<std::size_t>(level - 1)];
        std::sort(row.winSeeds.begin(), row.winSeeds.end());
        out << level << ",\"" << campaign.x << " " << campaign.y << "\"," << row.played << ','
            << row.winPoints.size() << ',' << Median(row.winPoints) << ',' << row.losses["overheat"] << ','
            << row.losses["warm"] << ',' << row.losses["time"] << ','
            << (row.winSeeds.empty() ? std::string() : std::to_string(row.winSeeds.front())) << '\n';
    }
}

// The CSV to `path`, or to standard output when none was given.
bool WriteOut(const std::string& path, const std::string& text) {
    if (path.empty()) {
        std::cout << text;
        return true;
    }
    std::ofstream out(path);
    out << text;
    if (!out) std::cerr << "cannot write " << path << "\n";
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ReadOptions(argc, argv, options)) return Usage();
    if (!options.csv.empty()) options.csv = std::filesystem::absolute(options.csv).string();
    if (!options.recordFolder.empty()) {
        options.recordFolder = std::filesystem::absolute(options.recordFolder).string();
        std::error_code made;
        std::filesystem::create_directories(options.recordFolder, made);
    }
    const auto begun = std::chrono::steady_clock::now();
    int workers =
        options.jobs > 0 ? options.jobs : static_cast<int>(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));

    // The harness's data entries, as the tests have them, in a play folder of our own; the harness empties
    // that folder before every level, so the workers' results go beside it.
    char pattern[] = "/tmp/thermaze-bot-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) return 1;
    const std::filesystem::path scratch(made);
    const std::filesystem::path playFolder = scratch / "play";
    std::error_code error;
    std::filesystem::create_directory(playFolder, error);
    for (const char* entry : {"images", "sounds", "fonts", "music"}) {
        std::filesystem::create_directory_symlink(std::filesystem::path(THERMAZE_DATA_DIR) / entry,
                                                  playFolder / entry, error);
    }
    if (chdir(playFolder.c_str()) != 0) return 1;
    auto partFile = [&scratch](int worker) {
        return (scratch / ("part-" + std::to_string(worker))).string();
    };

    // A campaign is played in order: no more workers than campaigns.
    if (options.campaign) workers = std::min(workers, options.seeds);
    std::vector<pid_t> children;
    for (int worker = 0; worker < workers; ++worker) {
        const pid_t child = fork();
        if (child == 0) {
            if (options.campaign) {
                campaignruns::PlayShare(options, worker, workers, partFile(worker));
            } else {
                PlayShare(options, worker, workers, partFile(worker));
            }
            std::_Exit(0);
        }
        children.push_back(child);
    }
    bool failed = false;
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        failed = failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }

    if (options.campaign) {
        std::vector<std::string> parts;
        for (int worker = 0; worker < workers; ++worker) parts.push_back(partFile(worker));
        std::ostringstream csv, summary;
        campaignruns::Report(options, parts, csv, summary);
        if (chdir("/") != 0) return 1;
        std::filesystem::remove_all(scratch, error);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
        std::cout << summary.str();
        std::fprintf(stdout, "%d campaigns in %.1f s on %d workers\n", options.seeds, seconds, workers);
        return WriteOut(options.csv, csv.str()) && !failed ? 0 : 1;
    }

    std::map<int, LevelRow> rows;
    for (int worker = 0; worker < workers; ++worker) {
        std::ifstream in(partFile(worker));
        int level = 0, seed = 0, won = 0, points = 0;
        std::string loss;
        while (in >> level >> seed >> won >> points >> loss) {
            LevelRow& row = rows[level];
            ++row.played;
            if (won) {
                row.winPoints.push_back(points);
                row.winSeeds.push_back(seed);
            } else {
                ++row.losses[loss];
            }
        }
    }
    if (chdir("/") != 0) return 1;
    std::filesystem::remove_all(scratch, error);

    std::ostringstream csv;
    WriteCsv(csv, options, rows);
    if (!WriteOut(options.csv, csv.str())) return 1;
    int levels = 0, wonEvery = 0, neverWon = 0;
    for (auto& [level, row] : rows) {
        ++levels;
        wonEvery += static_cast<int>(row.winPoints.size()) == row.played;
        neverWon += row.winPoints.empty();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    std::fprintf(stderr, "%d levels x %d seeds in %.1f s on %d workers: %d won at every seed, %d never won\n",
                 levels, options.seeds, seconds, workers, wonEvery, neverWon);
    return failed ? 1 : 0;
}
