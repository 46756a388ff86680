#include <algorithm>

#include "bot/BotBoard.h"
#include "play/Board.h"
#include "play/LevelTimer.h"
#include "play/PlayScreen.h"
#include "play/ScorePanel.h"
#include "tiles/Ball.h"
#include "tiles/FlowSegment.h"
#include "tiles/Rules.h"
#include "tiles/Side.h"
#include "tiles/StartTile.h"
#include "tiles/Tile.h"

// The board read off the play screen, apart from the tracing: what each tile shows, the score on the panel,
// the time before the coolant runs and where each front's ball is.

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
    view.msBeforeCoolant = view.coolantRuns ? 0 : rules::kLayingMs - static_cast<int>(timer.Elapsed());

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
