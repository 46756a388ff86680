#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "campaign/BotOptions.h"

// thermaze-bot --campaign: whole campaigns as a player lives them. Each starts from a fresh game's score,
// plays the levels in map order carrying the score from one to the next, and tries a lost level again at its
// next seed until it is won or the tries run out, which ends that campaign.
//
// Campaign c (from 0) tries each level first at seed first-seed + c * kSeedsPerCampaign, so that no two
// campaigns share a seed however many tries they take.
namespace campaignruns {

constexpr int kSeedsPerCampaign = 100000;

// Plays the campaigns that fall to `worker` of `workers`, a line per level into `partFile`.
void PlayShare(const BotOptions& options, int worker, int workers, const std::string& partFile);

// Reads the workers' lines, writes the CSV (a row per campaign and level) to `csv` and a summary line per
// campaign to `summary`.
void Report(const BotOptions& options, const std::vector<std::string>& partFiles, std::ostream& csv,
            std::ostream& summary);

}  // namespace campaignruns
