#pragma once

#include <vector>

#include "play/PlayIntent.h"

class PlayScreen;

// Someone other than the player's input who plays a level: a bot, a demo. Each frame, after the frame's
// update, the play screen asks it for that frame's intents and applies them by the same rules as a player's.
class PlayIntentSource {
public:
    virtual ~PlayIntentSource() = default;

    // A level's set-up is done: the board, the queue and the current piece stand; the timer has started.
    virtual void StartLevel(const PlayScreen& screen) = 0;
    // The intents of one frame, looking at `screen` as the player sees it now.
    virtual std::vector<PlayIntent> ReadFrame(const PlayScreen& screen) = 0;
    // Whether a lost level's picture waits for a confirm, as the player and the demo's watcher give it; a
    // replay shows it for a moment and goes on by itself.
    virtual bool EndPicturesWait() const { return true; }
};
