#include "bot/BotPlanner.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <vector>

#include "bot/RouteAhead.h"
#include "bot/RouteEnds.h"
#include "tiles/Rules.h"
#include "tiles/Side.h"

namespace {

constexpr int kFrameMs = 10;  // a frame: hurried, no passage takes longer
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
// Points weigh enough that a route through pieces the player has to lay anyway earns its way: red pipe on the
// way pays for the heat it brings, and a win that scores beats one that costs.
constexpr long long kPointWorth = 100;          // per point, a tenth of a degree
// Fronts that start past the second warning have no heat to spare for the pieces that pay: brought into such
// a level, a score that bears the cost of throwing away whatever stands in the shortest way to 0 makes points
// only break near ties.
constexpr long long kPointWorthWhenCarefree = 2;
// The share of the level end's charge for unused pieces a board's worth counts. In full, the bot takes red
// pipe onto its routes to spare it and wins less (20 seeds a level from 0: 1,407 wins of 2,000 and 81 levels
// whose median win scores; 1,461 and 83 at half; 1,462 and 82 before it counted).
constexpr long long kUnusedShare = 2;
constexpr long long kReplacing = 20 * kDegree;  // replacing throws a piece away and costs points
// A front at 0 must go on flowing until the others are at 0 too: per passage it would still have to wait.
constexpr long long kWaitingPassage = 50 * kDegree;
constexpr int kPassageMs = 3000;  // a blue passage; enough to count passages by
// A piece no route takes is thrown away as far from where the routes go on as it can be.
constexpr long long kNearRouteEnd = 5 * kDegree;  // per cell nearer than kFarEnough
constexpr int kFarEnough = 6;
// A score that pays for throwing many unwanted pieces on each other: more than a level's pieces are worth.
constexpr int kAmpleScore = 20000;

int EmptyNeighbours(const BotBoard& board, int x, int y) {
    int count = 0;
    for (int side : {Up, Right, Down, Left}) {
        const int nx = x + BotBoard::StepX(side);
        const int ny = y + BotBoard::StepY(side);
        count += BotBoard::OnBoard(nx, ny) && board.At(nx, ny).state == PipeCell::State::Empty;
    }
    return count;
}

// Steps through empty cells from the nearest of `from` (by Index) to every cell, `cap` at most: a piece
// thrown away far from where the routes go on leaves their way free.
std::array<int, BotBoard::kSize * BotBoard::kSize> DistancesFrom(const BotBoard& board,
                                                                 const std::vector<int>& from, int cap) {
    std::array<int, BotBoard::kSize * BotBoard::kSize> distance;
    distance.fill(cap);
    std::array<int, BotBoard::kSize * BotBoard::kSize> queue{};
    int head = 0, tail = 0;
    for (int index : from) {
        if (distance[index] == 0) continue;
        distance[index] = 0;
        queue[tail++] = index;
    }
    while (head < tail) {
        const int index = queue[head++];
        const int x = index / BotBoard::kSize;
        const int y = index % BotBoard::kSize;
        if (distance[index] + 1 >= cap) continue;
        for (int side : {Up, Right, Down, Left}) {
            const int nx = x + BotBoard::StepX(side);
            const int ny = y + BotBoard::StepY(side);
            if (!BotBoard::OnBoard(nx, ny) || board.At(nx, ny).state != PipeCell::State::Empty) continue;
            const int next = BotBoard::Index(nx, ny);
            if (distance[next] <= distance[index] + 1) continue;
            distance[next] = distance[index] + 1;
            queue[tail++] = next;
        }
    }
    return distance;
}

// What the level's end will charge for the laid pieces no route takes, half their value: a piece the coolant
// passes earns its value instead, so one it can still pass is worth more there than anywhere else.
int UnusedCharge(const BotBoard& board, const BotBoard::Cells& onRoutes) {
    int charge = 0;
    for (int x = 0; x < BotBoard::kSize; ++x) {
        for (int y = 0; y < BotBoard::kSize; ++y) {
            const PipeCell& cell = board.At(x, y);
            if (cell.state == PipeCell::State::Laid && !cell.entered && !onRoutes.test(BotBoard::Index(x, y)))
                charge += rules::ReplacingCost(cell.value);
        }
    }
    return charge;
}

// The piece in hand as it will lie once laid: one the player may still lay over, unless it is a rock, which
// stays and refuses the coolant for good. Taken for one to lay over, a rock across a route's way looked like
// a passing hindrance wherever the score paid half a pipe's value.
PipeCell AsLaid(const PipeCell& piece) {
    PipeCell laid = piece;
    laid.state = piece.state == PipeCell::State::Fixed ? PipeCell::State::Fixed : PipeCell::State::Laid;
    laid.entered = false;
    return laid;
}

}  // namespace

long long BotPlanner::PointWorth(const BotBoard& board) const {
    return RouteAhead::Carefree(board, scoreBroughtIn) ? kPointWorthWhenCarefree : kPointWorth;
}

int BotPlanner::TemperatureIn(const BotBoard& board, const BotBoard::Front& front,
                              const BotBoard::Route& route, int ms, bool hurried, int& leakMs) {
    const int count = static_cast<int>(route.steps.size());
    int temperature =
        front.step == 0 ? board.GetInitialTemperature() : route.temperatureAfter[front.step - 1];
    int clock = board.MsBeforeCoolant();
    int reached = -1;
    for (int s = front.step; s < count; ++s) {
        const BotBoard::Step& step = route.steps[s];
        const int left = BotBoard::PassageMs(front, route, s, hurried ? kFrameMs : 0);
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
    const BotBoard::Cells taken = RouteEnds::CellsOn(routes);

    long long worth = 0;
    int firstLeak = INT_MAX;
    int allWanted = 0;
    std::vector<int> routeEnds;
    std::vector<int> leaks(fronts.size(), 0);
    std::vector<int> finishes(fronts.size(), 0);
    for (std::size_t i = 0; i < fronts.size(); ++i) {
        const BotBoard::Route& route = routes[i];
        if (route.peak >= rules::kOverheated) worth -= kOverheat;
        if (route.end == BotBoard::Route::End::Cycle) worth -= kOverheat;
        const int deficit = route.FinalTemperature(board.GetInitialTemperature());
        int leakMs = 0;
        TemperatureIn(board, fronts[i], route, 0, false, leakMs);
        worth += (route.points + runs.Points(board, route, taken, leakMs)) * PointWorth(board);
        const int needed = (deficit + 99) / 100;
        worth -= deficit * kDegree;
        if (deficit > 0 && !route.CanGoOn()) {
            worth -= kDeadEnd;
        } else if (needed > 0) {
            // Pieces seldom fit perfectly: a route wants about twice the cells its cooling needs, so space
            // up to that is worth keeping free, and a piece thrown away is best laid where no route goes.
            const int wanted = 2 * needed + 4;
            const int room = RouteEnds::Reach(board, route, taken, wanted) +
                             (route.end == BotBoard::Route::End::Replaceable ? 1 : 0);
            worth -= std::max(0, needed + 1 - room) * kNoRoom;
            worth -= std::max(0, wanted - room) * kTight;
            allWanted += wanted;
            routeEnds.push_back(BotBoard::Index(route.nextX, route.nextY));
        }
        firstLeak = std::min(firstLeak, leakMs);
        leaks[i] = leakMs;
        finishes[i] = deficit > 0 ? leakMs + needed * kPassageMs : 0;
    }
    // A front at 0 must go on flowing until every other one is at 0 too: pipe that keeps it going, wanted
    // as much as the cooling of the others.
    if (fronts.size() > 1) {
        const int lastFinish = *std::max_element(finishes.begin(), finishes.end());
        for (std::size_t i = 0; i < fronts.size(); ++i) {
            if (finishes[i] != 0 || lastFinish <= leaks[i]) continue;
            const int waiting = (lastFinish - leaks[i] + kPassageMs - 1) / kPassageMs;
            const BotBoard::Route& route = routes[i];
            if (!route.CanGoOn()) {
                worth -= waiting * kWaitingPassage * 4;
                continue;
            }
            const int room = board.Room(route.nextX, route.nextY, taken, waiting + 2);
            worth -= waiting * kWaitingPassage + std::max(0, waiting + 1 - room) * kNoRoom;
        }
    }
    worth -= UnusedCharge(board, taken) * PointWorth(board) / kUnusedShare;
    worth -= RouteEnds::MeetingCharge(board, routes, kDeadEnd);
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
    Choice best;
    for (const Choice& choice : Rank(board, piece, cursorX, cursorY)) {
        if (!best.lay || choice.gain > best.gain) best = choice;
    }
    return best;
}

BotPlanner::Choice BotPlanner::ChooseAhead(const BotBoard& board, const PipeCell& piece, const PipeCell& next,
                                           int cursorX, int cursorY, int breadth) const {
    Choice best;
    long long bestTotal = 0;
    for (const Choice& choice : Shortlist(board, piece, cursorX, cursorY, breadth)) {
        const long long total = choice.gain + GainAfter(board, piece, choice, next);
        if (!best.lay || total > bestTotal) {
            best = choice;
            bestTotal = total;
        }
    }
    return best;
}

std::vector<BotPlanner::Choice> BotPlanner::Shortlist(const BotBoard& board, const PipeCell& piece,
                                                      int cursorX, int cursorY, int breadth) const {
    std::vector<Choice> choices = Rank(board, piece, cursorX, cursorY);
    const std::size_t kept = std::min(choices.size(), static_cast<std::size_t>(std::max(1, breadth)));
    std::partial_sort(choices.begin(), choices.begin() + static_cast<long>(kept), choices.end(),
                      [](const Choice& a, const Choice& b) { return a.gain > b.gain; });
    choices.resize(kept);
    return choices;
}

long long BotPlanner::GainAfter(const BotBoard& board, const PipeCell& piece, const Choice& choice,
                                const PipeCell& next) const {
    BotBoard trial = board;
    trial.Put(choice.x, choice.y, AsLaid(piece));
    const Choice then = Choose(trial, next, choice.x, choice.y);
    return then.lay ? then.gain : 0;
}

std::vector<BotPlanner::Choice> BotPlanner::Rank(const BotBoard& board, const PipeCell& piece, int cursorX,
                                                 int cursorY) const {
    const long long asItLies = Judge(board);
    // How long before each front reaches the cell where it would leak: a piece laid there later is too late.
    std::vector<std::pair<int, int>> urgentCells;
    std::vector<int> urgentMs;
    std::vector<int> urgentEntries;
    const std::vector<BotBoard::Route> allRoutes = board.TraceAll();
    for (std::size_t f = 0; f < board.GetFronts().size(); ++f) {
        const BotBoard::Front& front = board.GetFronts()[f];
        const BotBoard::Route& route = allRoutes[f];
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

    std::vector<int> ends;
    for (const auto& [x, y] : urgentCells) {
        if (BotBoard::OnBoard(x, y)) ends.push_back(BotBoard::Index(x, y));
    }
    const auto distance = DistancesFrom(board, ends, kFarEnough);
    const BotBoard::Cells onRoutes = RouteEnds::CellsOn(allRoutes);
    const RouteAhead ahead(board, allRoutes, RouteAhead::Wanted(board, scoreBroughtIn));

    std::vector<Choice> choices;
    choices.reserve(BotBoard::kSize * BotBoard::kSize);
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
            trial.Put(x, y, AsLaid(piece));
            long long gain = Judge(trial) - asItLies - steps * kPerStep;
            if (!replacing && !joinsARoute(x, y)) {
                gain -= kLoose * EmptyNeighbours(board, x, y);
                gain -= kNearRouteEnd * (kFarEnough - distance[BotBoard::Index(x, y)]);
            }
            if (replacing) {
                // A piece no route takes is charged half its value at the end anyway: thrown away now, it
                // costs no more and frees its cell, as long as the score can bear it. The board's worth
                // counts part of that charge and gains it back as the piece goes: the rest is paid here.
                const bool junk = !onRoutes.test(BotBoard::Index(x, y));
                const bool ample = board.GetScore() >= kAmpleScore;
                const long long paid = rules::ReplacingCost(there.value) * PointWorth(board);
                gain -= kReplacing + (junk && ample ? paid / kUnusedShare : paid);
            }
            gain = ahead.Weigh(piece, x, y, steps, gain);
            trial.Put(x, y, there);
            choices.push_back(Choice{true, x, y, gain});
        }
    }
    return choices;
}
