#include "bot/RouteEnds.h"

#include <array>
#include <bitset>

#include "tiles/Side.h"

namespace {

constexpr int kSides = 7;  // entry sides by their numbers, as PipeCell keeps them

bool StillWarm(const BotBoard& board, const BotBoard::Route& route) {
    return route.CanGoOn() && route.FinalTemperature(board.GetInitialTemperature()) > 0;
}

}  // namespace

BotBoard::Cells RouteEnds::CellsOn(const std::vector<BotBoard::Route>& routes) {
    BotBoard::Cells taken;
    for (const BotBoard::Route& route : routes) {
        for (const BotBoard::Step& step : route.steps) taken.set(BotBoard::Index(step.x, step.y));
    }
    return taken;
}

long long RouteEnds::MeetingCharge(const BotBoard& board, const std::vector<BotBoard::Route>& routes,
                                   long long shutIn) {
    long long charge = 0;
    for (std::size_t i = 0; i < routes.size(); ++i) {
        for (std::size_t j = i + 1; j < routes.size(); ++j) {
            const BotBoard::Route& a = routes[i];
            const BotBoard::Route& b = routes[j];
            if (!StillWarm(board, a) || !StillWarm(board, b) || a.nextX != b.nextX || a.nextY != b.nextY)
                continue;
            // Coming in from sides at right angles, a cross takes both straight on; head on, nothing does.
            const bool across = a.nextEntry != b.nextEntry && a.nextEntry != Opposite(b.nextEntry);
            charge += across ? shutIn / 4 : shutIn;
        }
    }
    return charge;
}

int RouteEnds::Reach(const BotBoard& board, const BotBoard::Route& route, const BotBoard::Cells& taken,
                     int enough) {
    if (!BotBoard::OnBoard(route.nextX, route.nextY)) return 0;
    // Weighed thousands of times an action: no allocation, and only the ways that lead somewhere are kept.
    struct Way {
        int x, y, entry;
    };
    std::array<Way, BotBoard::kSize * BotBoard::kSize * kSides> open;
    int openCount = 0;
    // An empty cell is gone into once, from whichever side comes first, as a piece laid there may turn any
    // way; a pipe once from each side. So `open` never overflows.
    BotBoard::Cells seen;
    std::bitset<BotBoard::kSize * BotBoard::kSize * kSides> entered;
    auto enter = [&](int x, int y, int entry) {
        const int index = BotBoard::Index(x, y);
        if (taken.test(index)) return;
        const PipeCell& cell = board.At(x, y);
        if (cell.state == PipeCell::State::Empty) {
            if (seen.test(index)) return;
            seen.set(index);
        } else {
            const bool passes =
                cell.state == PipeCell::State::Fixed && cell.Accepts(entry) && cell.exitFrom[entry] >= Up;
            if (!passes || entered.test(index * kSides + entry)) return;
            entered.set(index * kSides + entry);
        }
        open[openCount++] = Way{x, y, entry};
    };
    auto goOut = [&](const Way& way, int side) {
        const int nx = way.x + BotBoard::StepX(side);
        const int ny = way.y + BotBoard::StepY(side);
        if (BotBoard::OnBoard(nx, ny)) enter(nx, ny, Opposite(side));
    };
    enter(route.nextX, route.nextY, route.nextEntry);
    BotBoard::Cells counted;
    int count = 0;
    while (openCount > 0 && count < enough) {
        const Way way = open[--openCount];
        const int index = BotBoard::Index(way.x, way.y);
        if (!counted.test(index)) {
            counted.set(index);
            ++count;
        }
        const PipeCell& cell = board.At(way.x, way.y);
        if (cell.state != PipeCell::State::Empty) {
            goOut(way, cell.exitFrom[way.entry]);
            continue;
        }
        for (int side : {Up, Right, Down, Left}) {
            if (side != way.entry) goOut(way, side);
        }
    }
    return count;
}
