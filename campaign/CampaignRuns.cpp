/*
 * Worker processes play whole campaigns with the bot, and the parent process then turns their
 * results into a table and a summary. The two sides share no memory: PlayShare writes a text line
 * per finished level to its own part file, and Report reads those files back, so it must run after
 * the workers have ended. LevelLine and its two stream operators are the format between them.
 */
#include "campaign/CampaignRuns.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "levels/Level.h"
#include "levels/LevelMap.h"
#include "play/PlayScreen.h"
#include "support/BotRun.h"
#include "support/HeadlessGame.h"

namespace campaignruns {

namespace {

// The field order is a contract: PlayShare fills the struct by position, and both stream operators
// follow the same order. A new field has to go into all of these, and into the CSV header and row.
struct LevelLine {
    int campaign = 0;
    int level = 0;
    int tries = 0;
    int won = 0;
    int scoreBefore = 0;
    int scoreAfter = 0;
    int overheat = 0;
    int warm = 0;
    int time = 0;
};

// Whitespace separates the numbers, so an incomplete line at the end of a file fails the read and
// ends Report's loop without being stored.
std::istream& operator>>(std::istream& in, LevelLine& line) {
    return in >> line.campaign >> line.level >> line.tries >> line.won >> line.scoreBefore >>
           line.scoreAfter >> line.overheat >> line.warm >> line.time;
}

std::ostream& operator<<(std::ostream& out, const LevelLine& line) {
    return out << line.campaign << ' ' << line.level << ' ' << line.tries << ' ' << line.won << ' '
               << line.scoreBefore << ' ' << line.scoreAfter << ' ' << line.overheat << ' ' << line.warm
               << ' ' << line.time;
}

// A reason that never occurred has no entry in the map and counts as 0.
int LossesOf(const testsupport::CampaignStep& step, const char* why) {
    const auto found = step.losses.find(why);
    return found == step.losses.end() ? 0 : found->second;
}

}  // namespace

void PlayShare(const BotOptions& options, int worker, int workers, const std::string& partFile) {
    std::ofstream out(partFile);
    // The non-zero exit status is how the parent learns that this share was not played.
    if (!testsupport::StartHeadlessGame()) std::exit(1);
    LevelMap map;
    map.BuildCampaign();
    PlayScreen screen;
    // Striding by the number of workers deals the campaigns out without overlap: with 3 workers
    // and 8 campaigns, worker 1 plays 1, 4 and 7.
    for (int campaign = worker; campaign < options.seeds; campaign += workers) {
        // With a first seed of 1, campaign 2 begins each of its levels at seed 200001.
        const unsigned firstSeed = static_cast<unsigned>(options.firstSeed + campaign * kSeedsPerCampaign);
        int score = options.score;
        for (int level = options.firstLevel; level <= options.lastLevel; ++level) {
            Level& played = *testsupport::CampaignLevel(map, level);
            const testsupport::CampaignStep step =
                testsupport::PlayUntilWon(screen, played, firstSeed, options.tries, score);
            if (options.show) {
                std::cerr << "campaign " << campaign + 1 << " level " << level << " after " << step.tries
                          << " tries: " << (step.won ? "won" : "lost") << "\n"
                          << testsupport::DrawBotBoard(screen, played.GetInitialTemperature());
            }
            // Campaigns count from 0 in the loop but from 1 in the file and in the reports.
            const LevelLine line{campaign + 1,
                                 level,
                                 step.tries,
                                 step.won ? 1 : 0,
                                 step.scoreBefore,
                                 step.scoreAfter,
                                 LossesOf(step, "overheat"),
                                 LossesOf(step, "warm"),
                                 LossesOf(step, "time")};
            out << line << '\n';
            // Flushed per level, so that finished levels survive if the worker dies later.
            out.flush();
            score = step.scoreAfter;
            if (!step.won) break;
        }
    }
    testsupport::StopHeadlessGame();
}

void Report(const BotOptions& options, const std::vector<std::string>& partFiles, std::ostream& csv,
            std::ostream& summary) {
    // A campaign gets an entry only with its first line, so the vectors are never empty and
    // lines.back() below is valid.
    std::map<int, std::vector<LevelLine>> campaigns;
    for (const std::string& file : partFiles) {
        std::ifstream in(file);
        LevelLine line;
        while (in >> line) campaigns[line.campaign].push_back(line);
    }
    csv << "campaign,level,tries,won,score_before,score_after,overheat,warm,time\n";
    int wonLast = 0;
    for (auto& [campaign, lines] : campaigns) {
        // The last line must be the highest level reached, since the summary is judged by it.
        std::sort(lines.begin(), lines.end(),
                  [](const LevelLine& a, const LevelLine& b) { return a.level < b.level; });
        for (const LevelLine& line : lines) {
            csv << line.campaign << ',' << line.level << ',' << line.tries << ',' << line.won << ','
                << line.scoreBefore << ',' << line.scoreAfter << ',' << line.overheat << ',' << line.warm
                << ',' << line.time << '\n';
        }
        const LevelLine& last = lines.back();
        int tries = 0;
        for (const LevelLine& line : lines) tries += line.tries;
        summary << "campaign " << campaign << ": ";
        if (last.won && last.level == options.lastLevel) {
            ++wonLast;
            summary << "won level " << last.level << " with a score of " << last.scoreAfter;
        } else if (last.won) {
            // PlayShare goes on after a win, so a won last line below lastLevel means the worker
            // ended before it recorded the next level.
            summary << "stopped after level " << last.level << " with a score of " << last.scoreAfter;
        } else {
            summary << "reached level " << last.level << " with a score of " << last.scoreBefore
                    << " and lost it " << last.tries << " times";
        }
        summary << " (" << tries << " plays)\n";
    }
    // The total counts only campaigns that left at least one line, so it can be lower than the
    // number asked for.
    summary << wonLast << " of " << campaigns.size() << " campaigns won level " << options.lastLevel << "\n";
}

}  // namespace campaignruns
