#pragma once

#include "levels/CampaignTable.h"

// The first seed at which the campaign command saw the bot win each level (the last with 100,000 points on the
// panel): `thermaze-bot --level all --seeds 20`, then seeds 21 to 600 for the levels not yet won; 0 for a level
// won at none. tools/record-seeds.sh finds them all again and rewrites this table. They are the game's own
// seeds: `thermaze --demo N --seed S` deals level N as the bot is dealt it in the campaign test.
inline constexpr int kFirstWinningSeed[kCampaignLevels] = {
    1, 1,  1,  1,  1,  1,  1,  1,  1,  1,  // levels 1 to 10
    1, 1,  1,  1,  1,  1,  1,  1,  1,  1,  // levels 11 to 20
    1, 1,  1,  1,  1,  1,  1,  1,  1,  1,  // levels 21 to 30
    1, 1,  1,  1,  1,  1,  1,  1,  1,  1,  // levels 31 to 40
    1, 1,  1,  1,  1,  5,  5,  5,  5,  1,  // levels 41 to 50
    1, 1,  1,  1,  1,  1,  1,  1,  1,  1,  // levels 51 to 60
    1, 1,  1,  1,  1,  1,  1,  1,  1,  2,  // levels 61 to 70
    2, 2,  2,  1,  1,  27, 15, 1,  1,  1,  // levels 71 to 80
    1, 1,  1,  1,  15, 15, 7,  7,  42, 9,  // levels 81 to 90
    9, 10, 10, 10, 10, 10, 10, 10, 26, 5,  // levels 91 to 100
};
