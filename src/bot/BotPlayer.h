#pragma once

#include <SDL/SDL.h>

#include <optional>
#include <vector>

#include "bot/BotBoard.h"
#include "bot/BotPlanner.h"
#include "bot/PipeCell.h"
#include "play/PlayIntentSource.h"

// A player that plays a level by itself, through the intents a person's keys give: the cursor one cell at a
// time, a piece laid where the cursor stands, the coolant hurried on. It looks at the screen as a player
// does (the board, the piece in hand, the timer, the temperatures, the score) and acts no faster than a quick
// player: at most one action every 150 ms of game time.
class BotPlayer : public PlayIntentSource {
public:
    // `initialTemperature`: the level's, which its fronts start with.
    explicit BotPlayer(int initialTemperature);

    void StartLevel(const PlayScreen& screen) override;
    std::vector<PlayIntent> ReadFrame(const PlayScreen& screen) override;

    // After `ms` of game time from the level's start it asks to leave the level, and goes on asking.
    void SetGiveUpAfter(Uint32 ms) { giveUpAfter = ms; }
    bool GaveUp() const { return gaveUp; }
    // How many actions it has taken in this level.
    int GetActions() const { return actions; }

private:
    // What the bot saw when it last found nothing worth doing before the coolant ran.
    struct IdleSight {
        BotBoard board;
        PipeCell piece;
        int cursorX = 0;
        int cursorY = 0;
    };

    // The one action due now, if any.
    bool ChooseAction(const PlayScreen& screen, PlayIntent& action);
    bool StillIdle(const BotBoard& board, const PipeCell& piece, int cursorX, int cursorY) const;

    int initialTemperature;
    BotPlanner planner;
    Uint32 levelStart = 0;
    Uint32 giveUpAfter = 0;  // 0: never
    bool gaveUp = false;
    Uint32 lastActionAt = 0;
    bool actedYet = false;
    bool hurried = false;
    int actions = 0;
    std::optional<IdleSight> idle;
};
