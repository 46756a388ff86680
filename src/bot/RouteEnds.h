#pragma once

#include <vector>

#include "bot/BotBoard.h"

// Where the fronts' routes go on and how far they still can: a route goes on through empty cells and
// through preset pipe that takes its coolant, and two routes that still have to cool and whose ends
// point at the same cell cannot both go on through it, unless they cross there.
class RouteEnds {
public:
    // The cells the routes pass through.
    static BotBoard::Cells CellsOn(const std::vector<BotBoard::Route>& routes);
    // What the board loses for route ends that meet, in thousandths of a degree, `shutIn` being a front's
    // loss that can go no further: of two fronts that meet head on one is as good as shut in.
    static long long MeetingCharge(const BotBoard& board, const std::vector<BotBoard::Route>& routes,
                                   long long shutIn);
    // The cells a route can still go through from its next cell, counting stops at `enough`: empty ones, each
    // once, and preset pipe that takes the coolant in from the side it comes by, which it then follows; pipe
    // that refuses, rocks, the edge and the cells in `taken` are walls. The pieces the player laid count as
    // walls too: counted as ways on, the bot kept no space free beside them and lost more of the one-front
    // levels with red and yellow pipe (67, 74 and 81 at 75, 63 and 63 seeds of 100 instead of 85, 73, 80).
    static int Reach(const BotBoard& board, const BotBoard::Route& route, const BotBoard::Cells& taken,
                     int enough);
};
