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

    // Where the bot means to lay the piece in hand, thought out over a few frames after each action: the
    // cells best for it now, then one frame for each of them weighing what the queue's next piece gains after
    // it.
    struct Plan {
        BotBoard
            board;  // as it was seen; the plan holds while its cells, the piece in hand and the cursor stay
        PipeCell piece;
        int cursorX = 0;  // where the cursor stood: the way to each cell is part of its worth
        int cursorY = 0;
        std::optional<PipeCell> next;
        std::vector<BotPlanner::Choice> shortlist;
        std::size_t weighed = 0;
        BotPlanner::Choice best;
        long long bestTotal = 0;
        bool Done() const { return weighed >= shortlist.size(); }
    };

    // The one action due now, if any.
    bool ChooseAction(const PlayScreen& screen, PlayIntent& action);
    // Starts a plan for what the screen shows, unless the plan there is still good; true when it started one.
    bool StartPlan(const BotBoard& board, const PipeCell& piece, const PlayScreen& screen);
    bool PlanHolds(const BotBoard& board, const PipeCell& piece, int cursorX, int cursorY) const;
    // One frame's part of the plan under way; false when there was none left to do.
    bool ThinkOn();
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
    std::optional<Plan> plan;
    bool lookedSinceAction = false;
};
