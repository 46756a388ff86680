/*
 * Predicts how the coolant will run from each front and how much empty room a place offers. Trace
 * follows the pipes of one front, summing temperature and points until the route ends. TraceAll
 * does so for every front, times the steps with PassageMs and cuts routes where two balls would
 * meet. Room is a separate flood fill over empty cells. None of these queries changes the board.
 */
#include "bot/BotBoard.h"

#include <algorithm>

#include "tiles/Rules.h"
#include "tiles/Side.h"

// y grows downwards. A side that doesn't lie along the asked axis, Centre included, gives 0.
int BotBoard::StepX(int side) { return side == Right ? 1 : side == Left ? -1 : 0; }
int BotBoard::StepY(int side) { return side == Down ? 1 : side == Up ? -1 : 0; }

BotBoard::BotBoard(int temperature, int msBefore)
    : initialTemperature(temperature), coolantRuns(false), msBeforeCoolant(msBefore) {}

// The walk must end: it goes on only through a cell and entry side not yet passed, and the board
// has a limited number of those.
BotBoard::Route BotBoard::Trace(const Front& front) const {
    Route route;
    // Traced thousands of times an action: growing these step by step was a fifth of the bot's thinking.
    route.steps.reserve(64);
    route.temperatureAfter.reserve(64);
    int temperature = initialTemperature;
    int runColour = -1;
    int runLength = 0;
    // Temperature stops falling at kCold, while a negative cooling raises it and may set a new
    // peak. Each call adds one entry to both lists, so temperatureAfter[s] belongs to steps[s].
    auto pass = [&](const Step& step, const PipeCell& cell) {
        temperature = std::max(rules::kCold, temperature - step.cooling);
        route.peak = std::max(route.peak, temperature);
        route.temperatureAfter.push_back(temperature);
        route.steps.push_back(step);
        route.points += cell.value + (step.crossing ? rules::kCrossingFactor * cell.value : 0);
    };
    route.peak = temperature;
    const PipeCell& startCell = At(front.x, front.y);
    pass(Step{front.x, front.y, Centre, front.outlet, front.launchCooling, front.launchDuration, false},
         startCell);
    route.points += startCell.value;  // the start tile scores once more when the coolant leaves it

    std::bitset<kSize * kSize * 7> passed;  // by cell and entry side
    Cells visited;
    visited.set(Index(front.x, front.y));
    int x = front.x;
    int y = front.y;
    int exit = front.outlet;
    for (;;) {
        if (exit == None) {
            route.end = Route::End::Closed;
            return route;
        }
        const int nextX = x + StepX(exit);
        const int nextY = y + StepY(exit);
        const int entry = Opposite(exit);
        if (!OnBoard(nextX, nextY)) {
            route.end = Route::End::Closed;
            return route;
        }
        const PipeCell& cell = At(nextX, nextY);
        // Set before the checks below, so an open, replaceable or cyclic end names the cell the
        // coolant would enter next. When the walk stops at a missing exit or the board's edge,
        // these keep their earlier values.
        route.nextX = nextX;
        route.nextY = nextY;
        route.nextEntry = entry;
        if (!cell.Accepts(entry)) {
            if (cell.state == PipeCell::State::Empty) {
                route.end = Route::End::Open;
            } else if (CanReplace(cell)) {
                route.end = Route::End::Replaceable;
            } else {
                route.end = Route::End::Closed;
            }
            return route;
        }
        // One number for each cell and entry side: cell 12 entered from side 3 is 12 * 7 + 3 = 87.
        // A cell may thus be passed again from another side without counting as a cycle.
        const std::size_t passage = static_cast<std::size_t>(Index(nextX, nextY) * 7 + entry);
        if (passed.test(passage)) {
            route.end = Route::End::Cycle;
            return route;
        }
        passed.set(passage);
        // A crossing is a cell this route has already been through or one already entered on the
        // board. It must be tested before the cell is marked visited, or every step would look
        // like a crossing.
        const bool crossing = visited.test(Index(nextX, nextY)) || cell.entered;
        visited.set(Index(nextX, nextY));
        pass(Step{nextX, nextY, entry, cell.exitFrom[entry], cell.coolingFrom[entry],
                  cell.durationFrom[entry], crossing},
             cell);
        // Comes after `pass`, so the step count used for the chain bonus already includes this
        // tile. The start tile takes no part in colour runs.
        AddRunBonus(route, cell, runColour, runLength);
        x = nextX;
        y = nextY;
        exit = cell.exitFrom[entry];
    }
}

namespace {

// When each step of a route still to come begins and ends, in ms from now.
struct Span {
    int begin;
    int end;
};

// Steps already behind the ball keep -1. Example without hurry: 1000 ms before the coolant, the
// current step lasting 800 with 200 done, then another of 800, gives 1000 to 1600 and 1600 to
// 2400.
std::vector<Span> FutureSpans(const BotBoard::Front& front, const BotBoard::Route& route, int msBeforeCoolant,
                              int hurriedStepMs) {
    std::vector<Span> spans(route.steps.size(), Span{-1, -1});
    int clock = msBeforeCoolant;
    for (std::size_t s = static_cast<std::size_t>(front.step); s < route.steps.size(); ++s) {
        const int left = BotBoard::PassageMs(front, route, static_cast<int>(s), hurriedStepMs);
        spans[s] = Span{clock, clock + left};
        clock += left;
    }
    return spans;
}

// The first step of `route` (after the one its ball is in) that enters a tile while `other` passes through
// it or is just leaving it, and when; -1 for none.
int FirstCollision(const BotBoard::Front& front, const BotBoard::Route& route, const std::vector<Span>& spans,
                   const BotBoard::Front& otherFront, const BotBoard::Route& other,
                   const std::vector<Span>& otherSpans, int& when) {
    // The own ball is already inside its current tile, so only later steps can enter one; the
    // other's current tile does count, since its ball is in it.
    for (std::size_t s = static_cast<std::size_t>(front.step) + 1; s < route.steps.size(); ++s) {
        for (std::size_t t = static_cast<std::size_t>(otherFront.step); t < other.steps.size(); ++t) {
            if (route.steps[s].x != other.steps[t].x || route.steps[s].y != other.steps[t].y) continue;
            // Coming in just as the other leaves counts too: two balls that would swap tiles in one frame
            // meet, since one of them is handed on first and finds the other still there.
            if (otherSpans[t].begin <= spans[s].begin && spans[s].begin <= otherSpans[t].end) {
                when = spans[s].begin;
                return static_cast<int>(s);
            }
        }
    }
    return -1;
}

// Removes the colliding step and all after it. The peak is worked out anew because it may have
// lain in the removed part, and -1 says that no next cell is left to build on.
void CutAt(BotBoard::Route& route, std::size_t step, int initialTemperature) {
    route.steps.resize(step);
    route.temperatureAfter.resize(step);
    route.end = BotBoard::Route::End::Closed;
    route.nextX = route.nextY = -1;
    route.peak = initialTemperature;
    for (int temperature : route.temperatureAfter) route.peak = std::max(route.peak, temperature);
}

}  // namespace

std::vector<BotBoard::Route> BotBoard::TraceAll(int hurriedStepMs) const {
    std::vector<Route> routes;
    for (const Front& front : fronts) routes.push_back(Trace(front));
    const std::size_t count = routes.size();
    // A cut can only shorten a route and so clear a later collision: cut the earliest one, then look again.
    for (std::size_t round = 0; round < count; ++round) {
        // Worked out again each round, since the last cut changed the length of a route.
        std::vector<std::vector<Span>> spans;
        for (std::size_t i = 0; i < count; ++i)
            spans.push_back(FutureSpans(fronts[i], routes[i], msBeforeCoolant, hurriedStepMs));
        int earliest = -1;
        std::size_t cutRoute = 0;
        int cutStep = -1;
        for (std::size_t i = 0; i < count; ++i) {
            for (std::size_t j = 0; j < count; ++j) {
                if (i == j) continue;
                int when = 0;
                const int step =
                    FirstCollision(fronts[i], routes[i], spans[i], fronts[j], routes[j], spans[j], when);
                // Strictly earlier, so of two collisions at the same moment the one found first,
                // that of the lower front, is cut.
                if (step >= 0 && (earliest < 0 || when < earliest)) {
                    earliest = when;
                    cutRoute = i;
                    cutStep = step;
                }
            }
        }
        if (cutStep < 0) break;
        CutAt(routes[cutRoute], static_cast<std::size_t>(cutStep), initialTemperature);
    }
    return routes;
}

// How long a step still takes. Unhurried, only the front's current step has its progress taken
// off. Hurried, moving to a cell of higher index, that is right or down, takes no time, while left
// or up takes a full step. With 20 ms, the current step, one to the right and one to the left take
// 20, 0 and 20.
int BotBoard::PassageMs(const Front& front, const Route& route, int step, int hurriedStepMs) {
    const Step& now = route.steps[static_cast<std::size_t>(step)];
    if (hurriedStepMs <= 0) return now.duration - (step == front.step ? front.progress : 0);
    if (step <= front.step) return hurriedStepMs;
    const Step& before = route.steps[static_cast<std::size_t>(step - 1)];
    return Index(now.x, now.y) > Index(before.x, before.y) ? 0 : hurriedStepMs;
}

void BotBoard::AddRunBonus(Route& route, const PipeCell& cell, int& runColour, int& runLength) const {
    // Red, red, blue gives run lengths 1, 2, 1: a change of colour starts again at 1, not 0.
    runLength = cell.colour == runColour ? runLength + 1 : 1;
    runColour = cell.colour;
    route.points += rules::RunMultiplier(cell.colour, runLength) * cell.value;
    if (cell.colour != Blue) route.points += rules::ChainBonus(static_cast<int>(route.steps.size()));
}

int BotBoard::Room(int x, int y, const Cells& taken, int enough) const {
    const int from = Index(x, y);
    // The board check can't be left to RoomFrom, which sees only the index: a y of kSize in column
    // 0 has the same index as the top cell of column 1.
    return OnBoard(x, y) ? RoomFrom(&from, 1, taken, enough) : 0;
}

int BotBoard::Room(const std::vector<int>& from, const Cells& taken, int enough) const {
    return RoomFrom(from.data(), static_cast<int>(from.size()), taken, enough);
}

// Counts the empty cells joined to the starting ones, with `taken` cells acting as walls. It stops
// at `enough`, so a result equal to that means "at least": 5 asked in an area of 30 returns 5.
// Starting cells in the same area share one count, and unusable ones are skipped.
int BotBoard::RoomFrom(const int* from, int fromCount, const Cells& taken, int enough) const {
    Cells seen(taken);
    std::array<int, kSize * kSize> open;  // every cell is put in once at most
    int openCount = 0;
    for (int f = 0; f < fromCount; ++f) {
        const int index = from[f];
        if (index < 0 || index >= kSize * kSize || seen.test(index) ||
            cells[index].state != PipeCell::State::Empty)
            continue;
        seen.set(index);
        open[openCount++] = index;
    }
    int count = 0;
    while (openCount > 0 && count < enough) {
        const int index = open[--openCount];
        ++count;
        const int cx = index / kSize;
        const int cy = index % kSize;
        for (int side : {Up, Right, Down, Left}) {
            const int nx = cx + StepX(side);
            const int ny = cy + StepY(side);
            if (!OnBoard(nx, ny) || seen.test(Index(nx, ny)) || At(nx, ny).state != PipeCell::State::Empty)
                continue;
            // Marked when put in, not when taken out; otherwise two neighbours could both add the
            // cell, counting it twice and overrunning `open`.
            seen.set(Index(nx, ny));
            open[openCount++] = Index(nx, ny);
        }
    }
    return count;
}
