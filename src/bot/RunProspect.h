#pragma once

#include <vector>

#include "bot/BotBoard.h"
#include "bot/PipeCell.h"

// What the run of red or yellow pipe at a route's end is still worth. A run's bonus comes only with its third
// (sixth, ninth, twelfth) piece, so a planner that weighs one piece at a time never starts one, though three
// red pipes earn 12,000 points for the heat three blue passages take off again, and three yellow ones 2,700
// for none. A run the route can still finish counts for part of the bonus it would make, the more of it laid
// the more: where the route goes on, with room for the pieces still to come and the cooling their heat asks,
// none of it past the first warning, and with the queue's coming pieces of its colour laid before the
// coolant gets there. Only where one front runs.
class RunProspect {
public:
    // The pieces the queue shows after the one in hand, nearest first.
    void SetComing(const std::vector<PipeCell>& pieces) { coming = pieces; }

    // In points, for a front's route; `taken`: the cells of every route; `msToLeave`: from now until the
    // coolant leaves the route's last piece.
    int Points(const BotBoard& board, const BotBoard::Route& route, const BotBoard::Cells& taken,
               int msToLeave) const;

private:
    // The queue brings `count` pieces of `colour`, and they can be laid within `msLeft`.
    bool InViewInTime(int colour, int count, int msLeft) const;

    std::vector<PipeCell> coming;
};
