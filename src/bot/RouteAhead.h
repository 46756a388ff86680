#pragma once

#include <array>
#include <vector>

#include "bot/BotBoard.h"
#include "bot/PipeCell.h"

// Where each front's route is meant to go beyond its end, cell by cell, for a level whose fronts need nearly
// every free cell: there a cooling piece that fits no route's end now, thrown away, is one fewer for later,
// and each one dealt again costs the pieces thrown to find it. Laid where the planned way will pass, it waits
// for the route to reach it. The way runs through the empty cells and the laid pieces no route passes,
// hugging walls and pipe so that it leaves no cell it cannot come back to, and straight where it can: a
// straight cell is fitted by twice the pieces a corner is. Where it is planned, a route's end is never closed
// against the board's edge or a rock while its front is warm, and an unwanted piece is thrown on one thrown
// before rather than on a cell a way could take.
class RouteAhead {
public:
    // Fronts that start past the second warning, with 100,000 points or more brought in: a score that bears
    // throwing away whatever stands in the shortest way to 0, so that points only break near ties.
    static bool Carefree(const BotBoard& board, int scoreBroughtIn);
    // Of those, the fronts that start hotter than the second warning, where a single piece that heats
    // before the first that cools overheats them: the levels where the ways are planned. Elsewhere
    // `wanted` is false and none is. (At 1900, with blue pipe dealt, the bot won fewer plays with the ways
    // planned than without.)
    static bool Wanted(const BotBoard& board, int scoreBroughtIn);
    // `board` is borrowed and must outlive the plan.
    RouteAhead(const BotBoard& board, const std::vector<BotBoard::Route>& routes, bool wanted);

    // What laying `piece` on (x, y), `steps` of the cursor away, is worth with the planned ways, given
    // `judged`, its worth without them (in thousandths of a degree): where it cools the coolant the way
    // goes, a gain of its own; where it bars the way, closes a route or takes an empty cell off the way,
    // less than judged; elsewhere judged.
    long long Weigh(const PipeCell& piece, int x, int y, int steps, long long judged) const;
    // The planned cell (x, y), or null: its entry and exit side and how many cells beyond the route's end.
    struct Planned {
        int entry = 0;
        int exit = 0;
        int distance = 0;
        bool laid = false;  // a laid piece the way follows as it lies
    };
    const Planned* At(int x, int y) const;

private:
    bool ClosesTheRoute(const PipeCell& piece, int x, int y, int entry) const;
    void Plan(int x, int y, int entry, int length);
    bool Free(int x, int y) const;
    int Onward(int x, int y) const;

    std::array<Planned, BotBoard::kSize * BotBoard::kSize> planned{};  // entry 0: not on a planned way
    const BotBoard* board;  // borrowed: the board the ways are planned on
    BotBoard::Cells empty;
    BotBoard::Cells barred;  // on a route, a route's end or a planned way
};
