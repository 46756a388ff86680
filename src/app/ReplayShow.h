#pragma once

#include <ostream>
#include <string>

#include "play/Replay.h"

class Application;

// thermaze --replay FILE: a recorded level played again on screen at its own pace, through the same play
// screen and intents as the player's play, then its outcome on standard output. Nothing of the player's
// progress is read or written.
class ReplayShow {
public:
    static constexpr int kRefusedStatus = 2;
    static constexpr int kDiffersStatus = 3;

    // Reads the replay at `path`; false, after one line on `error`, for a missing, special, oversized,
    // damaged or other version's file.
    bool Load(const std::string& path, std::ostream& error);

    // Plays the loaded replay on `application` (after its Start) until the level's end or any key, click or
    // pad button; then "replay: level N, won|lost, score S" on `out`. 0 when that is the recorded outcome, 3
    // when it differs; after a failed start, Run's status.
    int Run(Application& application, std::ostream& out) const;

    const Replay& GetReplay() const { return replay; }

private:
    Replay replay;
};
