#pragma once

#include <vector>

#include "bot/BotBoard.h"

// Where the fronts' routes go on, weighed together: two routes that still have to cool and whose ends point
// at the same cell cannot both go on through it, unless they cross there.
class RouteEnds {
public:
    // The cells the routes pass through.
    static BotBoard::Cells CellsOn(const std::vector<BotBoard::Route>& routes);
    // What the board loses for route ends that meet, in thousandths of a degree, `shutIn` being a front's
    // loss that can go no further: of two fronts that meet head on one is as good as shut in.
    static long long MeetingCharge(const BotBoard& board, const std::vector<BotBoard::Route>& routes,
                                   long long shutIn);
};
