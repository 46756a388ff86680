#pragma once

#include <string>

#include "levels/CampaignTable.h"

// What thermaze-bot was asked to play.
struct BotOptions {
    int firstLevel = 1;
    int lastLevel = kCampaignLevels;
    int seeds = 20;  // seeds a level, or campaigns with --campaign
    int firstSeed = 1;
    int jobs = 0;  // 0: one per processor
    std::string csv;
    bool show = false;
    int score = 0;  // on the panel before each level; with --campaign, before the first
    bool campaign = false;
    int tries = 40;  // with --campaign: a level lost this often ends the campaign
    std::string recordFolder;  // empty: no replays written
    bool reckless = false;     // the HeatSeeker plays instead of the bot, to lose by overheating
};
