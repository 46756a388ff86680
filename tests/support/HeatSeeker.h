#pragma once

#include <SDL/SDL.h>

#include <vector>

#include "bot/BotBoard.h"
#include "bot/PipeCell.h"
#include "play/PlayIntentSource.h"

// A reckless player, for recording plays lost by overheating (thermaze-bot --reckless): the bot itself
// never lets a front get that hot. It lays the pieces that do not cool (red and yellow) on where the first
// front's route goes on, gives the other fronts pipes enough that none of them leaks before the first one
// overheats, throws every other piece away out of the routes' way, and hurries the coolant on once the first
// front's route heats it past 2000 and the others outlast it. It sees what a player sees and acts at the
// bot's pace.
class HeatSeeker : public PlayIntentSource {
public:
    explicit HeatSeeker(int initialTemperature);

    void StartLevel(const PlayScreen& screen) override;
    std::vector<PlayIntent> ReadFrame(const PlayScreen& screen) override;

private:
    // The cell the piece in hand goes to; false when there is nothing worth laying.
    static bool ChooseCell(const BotBoard& board, const PipeCell& piece, int cursorX, int cursorY, int& x,
                           int& y);
    // Whether `piece`, laid where front `index`'s route goes on, keeps that route going (or, for the first
    // front, heats it too hot); `heating`: only a piece that does not cool will do.
    static bool Extends(const BotBoard& board, std::size_t index, const PipeCell& piece, bool heating);
    // Whether the first front's route overheats, and every other front's lasts longer than it.
    static bool Overheats(const BotBoard& board, bool othersOutlastIt);

    int initialTemperature;
    Uint32 lastActionAt = 0;
    bool actedYet = false;
    bool hurried = false;
};
