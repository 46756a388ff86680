#include "bot/BotPlanner.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "tiles/Rules.h"
#include "tiles/Side.h"

namespace {

constexpr int kFrameMs = 10;  // one passage while hurried
// Worth is counted in thousandths of a degree the fronts still have to lose, in whole numbers: the handheld
// has no floating-point unit.
constexpr long long kDegree = 1000;
constexpr long long kDeadEnd = 5000 * kDegree;  // a front that cannot reach 0 any more
constexpr long long kOverheat = 10000000 * kDegree;
constexpr long long kNoRoom = 300 * kDegree;  // per cell of pipe a front needs and has no room for
constexpr long long kTight = 30 * kDegree;    // per cell of a route's spare space taken
// A piece no route takes is best thrown away in a corner or beside others, where it splits no space.
constexpr long long kLoose = 10 * kDegree;  // per empty cell beside it
// A front still warm when another leaks loses the level: weighed above its own way to 0.
constexpr long long kWarmAtFirstLeak = 4 * kDegree;  // per degree
constexpr long long kPerStep = 2 * kDegree;          // the cursor's way, per cell
constexpr long long kPointWorth = 2;                 // points only break near ties
constexpr long long kReplacing = 20 * kDegree;       // replacing throws a piece away and costs points

BotBoard::Cells CellsOnRoutes(const std::vector<BotBoard::Route>& routes) {
    BotBoard::Cells taken;
    for (const BotBoard::Route& route : routes) {
        for (const BotBoard::Step& step : route.steps) taken.set(BotBoard::Index(step.x, step.y));
    }
    return taken;
}

int EmptyNeighbours(const BotBoard& board, int x, int y) {
    int count = 0;
    for (int side : {Up, Right, Down, Left}) {
        const int nx = x + BotBoard::StepX(side);
        const int ny = y + BotBoard::StepY(side);
        count += BotBoard::OnBoard(nx, ny) && board.At(nx, ny).state == PipeCell::State::Empty;
    }
    return count;
}

}  // namespace

int BotPlanner::TemperatureIn(const BotBoard& board, const BotBoard::Front& front,
                              const BotBoard::Route& route, int ms, bool hurried, int& leakMs) {
    const int count = static_cast<int>(route.steps.size());
    int temperature =
        front.step == 0 ? board.GetInitialTemperature() : route.temperatureAfter[front.step - 1];
    int clock = board.MsBeforeCoolant();
    int reached = -1;
    for (int s = front.step; s < count; ++s) {
        const BotBoard::Step& step = route.steps[s];
        const int left = hurried ? kFrameMs : step.duration - (s == front.step ? front.progress : 0);
        if (reached < 0 && clock + left > ms) {
            // Part of the way through this passage.
            const int done = std::max(0, ms - clock) + (hurried || s != front.step ? 0 : front.progress);
            const int duration = hurried ? kFrameMs : std::max(1, step.duration);
            reached = std::max(rules::kCold, temperature - (std::min(done, duration) * step.cooling) / duration);
        }
        clock += left;
        temperature = route.temperatureAfter[s];
    }
    leakMs = clock;
    return reached < 0 ? temperature : reached;
}

bool BotPlanner::WinsAsIs(const BotBoard& board, bool hurried) const {
    const auto& fronts = board.GetFronts();
    if (fronts.empty()) return false;
    const std::vector<BotBoard::Route> routes = board.TraceAll(hurried ? kFrameMs : 0);
    int firstLeak = INT_MAX;
    for (std::size_t i = 0; i < fronts.size(); ++i) {
        if (routes[i].peak >= rules::kOverheated || routes[i].end == BotBoard::Route::End::Cycle) return false;
        int leakMs = 0;
        TemperatureIn(board, fronts[i], routes[i], 0, hurried, leakMs);
        firstLeak = std::min(firstLeak, leakMs);
    }
    for (std::size_t i = 0; i < fronts.size(); ++i) {
        int leakMs = 0;
        if (TemperatureIn(board, fronts[i], routes[i], firstLeak, hurried, leakMs) != 0) return false;
    }
    return true;
}

long long BotPlanner::Judge(const BotBoard& board) const {
    const auto& fronts = board.GetFronts();
    const std::vector<BotBoard::Route> routes = board.TraceAll();
    const BotBoard::Cells taken = CellsOnRoutes(routes);

    long long worth = 0;
    int firstLeak = INT_MAX;
    int allWanted = 0;
    std::vector<int> routeEnds;
    for (std::size_t i = 0; i < fronts.size(); ++i) {
        const BotBoard::Route& route = routes[i];
        if (route.peak >= rules::kOverheated) worth -= kOverheat;
        if (route.end == BotBoard::Route::End::Cycle) worth -= kOverheat;
        const int deficit = route.FinalTemperature(board.GetInitialTemperature());
        worth += route.points * kPointWorth;
        const int needed = (deficit + 99) / 100;
        worth -= deficit * kDegree;
        if (deficit > 0 && !route.CanGoOn()) {
            worth -= kDeadEnd;
        } else if (needed > 0) {
            // Pieces seldom fit perfectly: a route wants about twice the cells its cooling needs, so space
            // up to that is worth keeping free, and a piece thrown away is best laid where no route goes.
            const int wanted = 2 * needed + 4;
            const int room = board.Room(route.nextX, route.nextY, taken, wanted) +
                             (route.end == BotBoard::Route::End::Replaceable ? 1 : 0);
            worth -= std::max(0, needed + 1 - room) * kNoRoom;
            worth -= std::max(0, wanted - room) * kTight;
            allWanted += wanted;
            routeEnds.push_back(BotBoard::Index(route.nextX, route.nextY));
        }
        int leakMs = 0;
        TemperatureIn(board, fronts[i], route, 0, false, leakMs);
        firstLeak = std::min(firstLeak, leakMs);
    }
    // Two routes that grow into the same space share it.
    if (routeEnds.size() > 1)
        worth -= std::max(0, allWanted - board.Room(routeEnds, taken, allWanted)) * kTight;
    // Every front must be at 0 when the first leaks.
    if (fronts.size() > 1) {
        for (std::size_t i = 0; i < fronts.size(); ++i) {
            int leakMs = 0;
            worth -= kWarmAtFirstLeak * TemperatureIn(board, fronts[i], routes[i], firstLeak, false, leakMs);
        }
    }
    return worth;
}

BotPlanner::Choice BotPlanner::Choose(const BotBoard& board, const PipeCell& piece, int cursorX,
                                      int cursorY) const {
    const long long asItLies = Judge(board);
    // How long before each front reaches the cell where it would leak: a piece laid there later is too late.
    std::vector<std::pair<int, int>> urgentCells;
    std::vector<int> urgentMs;
    std::vector<int> urgentEntries;
    for (const BotBoard::Front& front : board.GetFronts()) {
        const BotBoard::Route route = board.Trace(front);
        if (!route.CanGoOn()) continue;
        int leakMs = 0;
        TemperatureIn(board, front, route, 0, false, leakMs);
        urgentCells.emplace_back(route.nextX, route.nextY);
        urgentMs.push_back(leakMs);
        urgentEntries.push_back(route.nextEntry);
    }
    // A piece laid on an empty cell joins a route only where that route goes on, and only if it takes the
    // coolant from there.
    auto joinsARoute = [&](int x, int y) {
        for (std::size_t i = 0; i < urgentCells.size(); ++i) {
            if (urgentCells[i] == std::make_pair(x, y) && piece.Accepts(urgentEntries[i])) return true;
        }
        return false;
    };

    Choice best;
    BotBoard trial = board;
    for (int x = 0; x < BotBoard::kSize; ++x) {
        for (int y = 0; y < BotBoard::kSize; ++y) {
            const PipeCell& there = board.At(x, y);
            const bool replacing = there.state == PipeCell::State::Laid;
            if (there.state == PipeCell::State::Fixed || there.entered) continue;
            if (replacing && !board.CanReplace(there)) continue;
            const int steps = std::abs(x - cursorX) + std::abs(y - cursorY);
            bool tooLate = false;
            for (std::size_t i = 0; i < urgentCells.size(); ++i) {
                tooLate = tooLate ||
                          (urgentCells[i] == std::make_pair(x, y) && (steps + 1) * rules::kBotStepMs >= urgentMs[i]);
            }
            if (tooLate) continue;
            PipeCell laid = piece;
            laid.state = PipeCell::State::Laid;
            laid.entered = false;
            trial.Put(x, y, laid);
            long long gain = Judge(trial) - asItLies - steps * kPerStep;
            if (!replacing && !joinsARoute(x, y)) gain -= kLoose * EmptyNeighbours(board, x, y);
            if (replacing) gain -= kReplacing + rules::ReplacingCost(there.value) * kPointWorth;
            trial.Put(x, y, there);
            if (!best.lay || gain > best.gain) best = Choice{true, x, y, gain};
        }
    }
    return best;
}
