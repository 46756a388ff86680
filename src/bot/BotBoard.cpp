#include "bot/BotBoard.h"

#include <algorithm>

#include "play/Board.h"
#include "play/LevelTimer.h"
#include "play/PlayScreen.h"
#include "play/ScorePanel.h"
#include "tiles/Ball.h"
#include "tiles/FlowSegment.h"
#include "tiles/Side.h"
#include "tiles/StartTile.h"
#include "tiles/Tile.h"

namespace {

constexpr int kLayingMs = 25000;

// The bonus of a run of one colour, by its length, as a multiple of the tile's value; 0 for no bonus.
int RunMultiple(int colour, int length) {
    static const int multiples[4][4] = {{0, 0, 0, 0}, {3, 9, 12, 20}, {6, 18, 24, 40}, {9, 27, 36, 60}};
    if (colour <= Blue || colour > Red || length % 3 != 0 || length < 3 || length > 12) return 0;
    return multiples[colour][length / 3 - 1];
}

int LengthBonus(int chainLength) {
    switch (chainLength) {
        case 30:
            return 5000;
        case 50:
            return 12000;
        case 66:
            return 20000;
        default:
            return 0;
    }
}

}  // namespace

int BotBoard::StepX(int side) { return side == Right ? 1 : side == Left ? -1 : 0; }
int BotBoard::StepY(int side) { return side == Down ? 1 : side == Up ? -1 : 0; }

BotBoard::BotBoard(int temperature, int msBefore)
    : initialTemperature(temperature), coolantRuns(false), msBeforeCoolant(msBefore) {}

BotBoard BotBoard::Read(const PlayScreen& screen, int initialTemperature) {
    BotBoard view(initialTemperature);
    const Board& board = screen.GetBoard();
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) {
            if (const Tile* tile = board.At(x, y)) view.Put(x, y, PipeCell::Read(*tile));
        }
    }
    view.score = ScorePanel::Instance().GetScore();
    const auto& balls = screen.GetBalls();
    view.coolantRuns = !balls.empty();
    const LevelTimer& timer = screen.GetTimer();
    view.msBeforeCoolant = view.coolantRuns ? 0 : kLayingMs - static_cast<int>(timer.Elapsed());

    const std::vector<StartTile*>& starts = board.GetStartTiles();
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const StartTile& start = *starts[i];
        Front front;
        front.x = (start.GetX() - Board::kLeft) / std::max(1, start.GetWidth());
        front.y = start.GetY() / std::max(1, start.GetHeight());
        front.outlet = start.GetOutlet();
        front.temperature = initialTemperature;
        if (const FlowSegment* launch = start.GetFlow(Centre)) {
            front.launchCooling = launch->GetCooling();
            front.launchDuration = launch->GetDuration();
        }
        view.fronts.push_back(front);
    }
    // Where each ball is: the passage that carries it, as the screen shows it moving through that tile.
    for (std::size_t i = 0; i < view.fronts.size() && i < balls.size(); ++i) {
        Front& front = view.fronts[i];
        const Ball* ball = balls[i].get();
        front.temperature = ball->GetTemperature();
        const Route route = view.Trace(front);
        front.step = static_cast<int>(route.steps.size());
        for (std::size_t s = 0; s < route.steps.size(); ++s) {
            const Step& step = route.steps[s];
            const FlowSegment* flow = board.At(step.x, step.y)->GetFlow(s == 0 ? Centre : step.entry);
            if (flow && flow->IsRunning() && flow->GetBall() == ball) {
                front.step = static_cast<int>(s);
                front.progress = flow->GetProgress();
                break;
            }
        }
    }
    return view;
}

BotBoard::Route BotBoard::Trace(const Front& front) const {
    Route route;
    int temperature = initialTemperature;
    int runColour = -1;
    int runLength = 0;
    auto pass = [&](const Step& step, const PipeCell& cell) {
        temperature = std::max(0, temperature - step.cooling);
        route.peak = std::max(route.peak, temperature);
        route.temperatureAfter.push_back(temperature);
        route.steps.push_back(step);
        route.points += cell.value + (step.crossing ? 5 * cell.value : 0);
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
        const std::size_t passage = static_cast<std::size_t>(Index(nextX, nextY) * 7 + entry);
        if (passed.test(passage)) {
            route.end = Route::End::Cycle;
            return route;
        }
        passed.set(passage);
        const bool crossing = visited.test(Index(nextX, nextY)) || cell.entered;
        visited.set(Index(nextX, nextY));
        pass(Step{nextX, nextY, entry, cell.exitFrom[entry], cell.coolingFrom[entry],
                  cell.durationFrom[entry], crossing},
             cell);
        AddRunBonus(route, cell, runColour, runLength);
        x = nextX;
        y = nextY;
        exit = cell.exitFrom[entry];
    }
}

void BotBoard::AddRunBonus(Route& route, const PipeCell& cell, int& runColour, int& runLength) const {
    runLength = cell.colour == runColour ? runLength + 1 : 1;
    runColour = cell.colour;
    route.points += RunMultiple(cell.colour, runLength) * cell.value;
    if (cell.colour != Blue) route.points += LengthBonus(static_cast<int>(route.steps.size()));
}

int BotBoard::Room(int x, int y, const Cells& taken, int enough) const {
    if (!OnBoard(x, y) || taken.test(Index(x, y)) || At(x, y).state != PipeCell::State::Empty) return 0;
    Cells seen(taken);
    std::array<int, kSize * kSize> open{};
    int openCount = 0;
    open[openCount++] = Index(x, y);
    seen.set(Index(x, y));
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
            seen.set(Index(nx, ny));
            open[openCount++] = Index(nx, ny);
        }
    }
    return count;
}
