#include "bot/RouteEnds.h"

#include "tiles/Side.h"

namespace {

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
