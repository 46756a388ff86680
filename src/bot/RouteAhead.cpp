#include "bot/RouteAhead.h"

#include <algorithm>

#include "tiles/Rules.h"
#include "tiles/Side.h"

namespace {

constexpr long long kDegree = 1000;
// Less than a cooling piece laid on a route's end earns, more than a piece thrown away costs: the route's
// end is served first, and the next cells of the way before the far ones.
constexpr long long kFitsAhead = 15 * kDegree;
constexpr long long kPerCellAhead = 1 * kDegree;
// Farther on, the way is planned again as the pieces come, and a piece laid there for it would often be
// left aside: at 200,000 points brought in, one cell ahead won 5 plays of 600, two 1 and three 0.
constexpr int kFarthestAhead = 1;
constexpr long long kBarsTheWay = 40 * kDegree;  // a piece that does not fit laid on the way
// A piece thrown on an empty cell takes it from the ways for good, or until it is paid for again.
constexpr long long kTakesACell = 30 * kDegree;
constexpr long long kClosesTheRoute = 5000 * kDegree;
constexpr long long kPerStep = 2 * kDegree;  // the cursor's way, per cell, as the planner counts it
constexpr int kCarefreeScore = 100000;
// The least a cooling piece takes off a front: green pipe's.
constexpr int kLeastCooling = rules::ColouredCooling(Green, rules::kPassageCooling);

}  // namespace

bool RouteAhead::Carefree(const BotBoard& board, int scoreBroughtIn) {
    return scoreBroughtIn >= kCarefreeScore && board.GetInitialTemperature() >= rules::kSecondWarning;
}

bool RouteAhead::Wanted(const BotBoard& board, int scoreBroughtIn) {
    return Carefree(board, scoreBroughtIn) && board.GetInitialTemperature() > rules::kSecondWarning;
}

RouteAhead::RouteAhead(const BotBoard& board, const std::vector<BotBoard::Route>& routes, bool wanted)
    : board(&board) {
    if (!wanted) return;
    for (int x = 0; x < BotBoard::kSize; ++x) {
        for (int y = 0; y < BotBoard::kSize; ++y)
            empty.set(BotBoard::Index(x, y), board.At(x, y).state == PipeCell::State::Empty);
    }
    for (const BotBoard::Route& route : routes) {
        for (const BotBoard::Step& step : route.steps) barred.set(BotBoard::Index(step.x, step.y));
        if (route.CanGoOn()) barred.set(BotBoard::Index(route.nextX, route.nextY));
    }
    for (const BotBoard::Route& route : routes) {
        if (!route.CanGoOn()) continue;
        const int deficit = route.FinalTemperature(board.GetInitialTemperature());
        const int length = std::min(kFarthestAhead + 1, (deficit + kLeastCooling - 1) / kLeastCooling);
        Plan(route.nextX, route.nextY, route.nextEntry, length);
    }
}

const RouteAhead::Planned* RouteAhead::At(int x, int y) const {
    if (!BotBoard::OnBoard(x, y)) return nullptr;
    const Planned& cell = planned[BotBoard::Index(x, y)];
    return cell.entry == 0 ? nullptr : &cell;
}

long long RouteAhead::Weigh(const PipeCell& piece, int x, int y, int steps, long long judged) const {
    const Planned* cell = At(x, y);
    if (!cell && empty.test(BotBoard::Index(x, y))) return judged - kTakesACell;
    if (cell && cell->distance == 0 && ClosesTheRoute(piece, x, y, cell->entry)) return judged - kClosesTheRoute;
    if (!cell || cell->distance == 0) return judged;
    const bool fits = piece.Accepts(cell->entry) && piece.exitFrom[cell->entry] == cell->exit &&
                      piece.coolingFrom[cell->entry] > 0;
    if (cell->laid || !fits) return judged - kBarsTheWay;
    return kFitsAhead - cell->distance * kPerCellAhead - steps * kPerStep;
}

// Into the board's edge or a tile that stays and refuses it. The board's worth counts a piece laid on the
// way as no room to go on, as much as a closed route costs: with pieces laid on every side of a route's end,
// it took closing the route for no worse.
bool RouteAhead::ClosesTheRoute(const PipeCell& piece, int x, int y, int entry) const {
    if (!piece.Accepts(entry)) return false;
    const int exit = piece.exitFrom[entry];
    if (exit < Up) return true;
    const int nx = x + BotBoard::StepX(exit);
    const int ny = y + BotBoard::StepY(exit);
    if (!BotBoard::OnBoard(nx, ny)) return true;
    const PipeCell& next = board->At(nx, ny);
    return next.state == PipeCell::State::Fixed && !next.Accepts(Opposite(exit));
}

// A cell a way may take: empty, or holding a laid piece no route passes, followed as it lies where it takes the
// way and laid over where it refuses it.
bool RouteAhead::Free(int x, int y) const {
    if (!BotBoard::OnBoard(x, y) || barred.test(BotBoard::Index(x, y))) return false;
    const PipeCell& cell = board->At(x, y);
    return cell.state == PipeCell::State::Empty || (cell.state == PipeCell::State::Laid && !cell.entered);
}

int RouteAhead::Onward(int x, int y) const {
    int count = 0;
    for (int side : {Up, Right, Down, Left})
        count += Free(x + BotBoard::StepX(side), y + BotBoard::StepY(side));
    return count;
}

// The way grows a cell at a time from the route's end. A laid piece that takes the coolant from where the
// way comes is followed as it lies; from an empty cell the way goes on to the free neighbour with the fewest
// free neighbours of its own, straight on among equals.
void RouteAhead::Plan(int x, int y, int entry, int length) {
    for (int distance = 0; distance < length; ++distance) {
        const PipeCell& cell = board->At(x, y);
        // The route's own end is laid on, whatever lies there.
        // A laid piece that refuses the way is laid over, like an empty cell.
        const bool laid = distance > 0 && cell.state == PipeCell::State::Laid && cell.Accepts(entry);
        barred.set(BotBoard::Index(x, y));
        int exit = 0;
        if (laid) {
            exit = cell.exitFrom[entry];
            const int nx = x + BotBoard::StepX(exit);
            const int ny = y + BotBoard::StepY(exit);
            if (exit < Up || !Free(nx, ny)) exit = 0;
        } else {
            int fewest = 5;
            for (int side : {Opposite(entry), int{Up}, int{Right}, int{Down}, int{Left}}) {
                if (side == entry) continue;
                const int nx = x + BotBoard::StepX(side);
                const int ny = y + BotBoard::StepY(side);
                if (!Free(nx, ny)) continue;
                // A dead end only as the way's last cell.
                const int ways = Onward(nx, ny);
                const int onward = ways > 0 || distance + 2 >= length ? ways : 4;
                if (onward < fewest) {
                    fewest = onward;
                    exit = side;
                }
            }
        }
        if (exit == 0) return;
        planned[BotBoard::Index(x, y)] = Planned{entry, exit, distance, laid};
        x += BotBoard::StepX(exit);
        y += BotBoard::StepY(exit);
        entry = Opposite(exit);
    }
}
