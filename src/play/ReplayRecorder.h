#pragma once

#include <SDL/SDL.h>

#include "play/Replay.h"

class PlayScreen;

// Keeps what a level's play needs to be played again: the level's seed and starting score, and each frame's
// intents at the frame's game time from the start of the laying time. The play screen's intent applier tells
// it of every intent it applied, whoever gave it (the player's input, the bot, a test), so the game's
// last.replay, thermaze-bot's recordings and the tests' all come from here.
class ReplayRecorder {
public:
    // A level's set-up is done; what was recorded before is dropped.
    void StartLevel(const PlayScreen& screen);
    // `intent` was applied now. A pause is not kept (the game clock stops, so the play is the same without
    // it); a "Leave game?" only when it was answered yes, which is all the applier passes on.
    void NoteApplied(const PlayIntent& intent);

    // The replay of the play since StartLevel, as level `level` of the campaign with `winsBefore` wins before
    // it, ended `won` or lost, with the score as it stands now. A play the window's close ended is kept as
    // left at that moment.
    Replay Finish(int level, int winsBefore, bool won) const;

private:
    Uint32 SinceStart() const;

    Replay replay;
    Uint32 levelStart = 0;  // game clock
};
