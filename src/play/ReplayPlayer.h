#pragma once

#include <SDL/SDL.h>

#include <cstddef>
#include <vector>

#include "play/PlayIntentSource.h"
#include "play/Replay.h"
#include "play/ShowWatcher.h"

// Plays a recorded level again on the play screen, through the same intents a player gives: each recorded
// frame's intents are handed in at the first frame whose game time has reached the recorded one. Any key,
// click or pad button (or closing the window) ends the show, as the demo's does; the level is then left.
class ReplayPlayer : public PlayIntentSource {
public:
    // `replay` is borrowed and must outlive the play.
    explicit ReplayPlayer(const Replay& replay);

    void StartLevel(const PlayScreen& screen) override;
    std::vector<PlayIntent> ReadFrame(const PlayScreen& screen) override;

    // Whether the watcher ended the show.
    bool WasStopped() const { return stopped; }

private:
    const Replay& replay;
    std::size_t nextFrame = 0;
    Uint32 levelStart = 0;  // game clock
    ShowWatcher watcher;
    bool stopped = false;
    bool left = false;  // the recorded play left the level
};
