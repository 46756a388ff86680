#pragma once

#include <cstdint>
#include <vector>

#include "play/PlayIntent.h"

// One level as it was played: what it started from, the intents each frame applied, and how it ended. The
// level's seed and the game clock are all a play depends on, so these give the same play again.
struct Replay {
    // A frame that applied intents, at its game time from the start of the level's laying time.
    struct Frame {
        std::uint32_t time = 0;
        std::vector<PlayIntent> intents;

        bool operator==(const Frame& other) const { return time == other.time && intents == other.intents; }
    };

    int level = 1;              // the campaign's number, 1 to kCampaignLevels
    int wins = 0;               // the level's wins before the play, which set the points' multiplier
    std::uint32_t seed = 0;     // the level's deal
    int startScore = 0;         // the panel's score when the level started
    std::vector<Frame> frames;  // in increasing time
    bool won = false;
    int score = 0;  // the panel's score after the level

    bool operator==(const Replay& other) const {
        return level == other.level && wins == other.wins && seed == other.seed &&
               startScore == other.startScore && frames == other.frames && won == other.won &&
               score == other.score;
    }
};
