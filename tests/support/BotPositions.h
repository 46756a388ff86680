#pragma once

// Small hand-made boards for the bot's planner: pieces as the factory makes them, start tiles with their
// fronts. A tile is made with its picture, so these are called once the game has started.

#include <string>

#include "bot/BotBoard.h"
#include "bot/PipeCell.h"

namespace testsupport {

// A cell made as the factory makes the piece of that name; laid by the player unless `fixed`.
PipeCell BotPiece(const std::string& name, bool fixed = false);

struct LaidPiece {
    int x, y;
    const char* name;
    bool fixed = false;
};

// A start tile at (x, y) whose coolant leaves by `outlet`, and its front at the board's temperature; its own
// passage cools by 100 in 1500 ms.
void AddBotStart(BotBoard& board, int x, int y, int outlet);

}  // namespace testsupport
