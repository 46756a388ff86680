#include "bot/BotPlayer.h"

#include "bot/BotBoard.h"
#include "core/GameClock.h"
#include "play/PieceQueue.h"
#include "play/PlayScreen.h"
#include "tiles/Rules.h"
#include "tiles/Tile.h"

namespace {

bool SameFront(const BotBoard::Front& a, const BotBoard::Front& b) {
    return a.x == b.x && a.y == b.y && a.outlet == b.outlet && a.temperature == b.temperature &&
           a.step == b.step && a.progress == b.progress && a.launchCooling == b.launchCooling &&
           a.launchDuration == b.launchDuration;
}

// How many of the cells best for the piece in hand are weighed against the queue's next piece.
constexpr int kShortlist = 2;

bool SameCells(const BotBoard& a, const BotBoard& b) {
    if (a.GetScore() != b.GetScore()) return false;
    for (int x = 0; x < BotBoard::kSize; ++x) {
        for (int y = 0; y < BotBoard::kSize; ++y) {
            if (a.At(x, y) != b.At(x, y)) return false;
        }
    }
    return true;
}

// The same board, fronts and score, whatever the time left before the coolant runs.
bool SamePosition(const BotBoard& a, const BotBoard& b) {
    if (a.CoolantRuns() != b.CoolantRuns() || a.GetScore() != b.GetScore() ||
        a.GetInitialTemperature() != b.GetInitialTemperature() ||
        a.GetFronts().size() != b.GetFronts().size())
        return false;
    for (std::size_t i = 0; i < a.GetFronts().size(); ++i) {
        if (!SameFront(a.GetFronts()[i], b.GetFronts()[i])) return false;
    }
    for (int x = 0; x < BotBoard::kSize; ++x) {
        for (int y = 0; y < BotBoard::kSize; ++y) {
            if (a.At(x, y) != b.At(x, y)) return false;
        }
    }
    return true;
}

// The pieces the queue shows after the one in hand, nearest first.
std::vector<PipeCell> Coming(const PieceQueue* queue) {
    std::vector<PipeCell> pieces;
    for (int place = 1; queue && place <= queue->GetCount(); ++place) {
        if (const Tile* tile = queue->GetPiece(place)) pieces.push_back(PipeCell::Read(*tile));
    }
    return pieces;
}

}  // namespace

BotPlayer::BotPlayer(int temperature) : initialTemperature(temperature) {}

void BotPlayer::StartLevel(const PlayScreen& screen) {
    planner.SetScoreBroughtIn(BotBoard::Read(screen, initialTemperature).GetScore());
    actedYet = false;
    hurried = false;
    gaveUp = false;
    actions = 0;
    idle.reset();
    plan.reset();
    lookedSinceAction = false;
    levelStart = GameClock::Now();
}

std::vector<PlayIntent> BotPlayer::ReadFrame(const PlayScreen& screen) {
    const Uint32 now = GameClock::Now();
    // A frame thinks one part of a plan at most, so that no frame takes long.
    if (ThinkOn()) return {};
    if (actedYet && now - lastActionAt < static_cast<Uint32>(rules::kBotStepMs)) {
        // The first frame after an action starts thinking about the next one.
        if (!lookedSinceAction && !hurried) {
            lookedSinceAction = true;
            const Tile* tile = screen.GetCurrentPiece();
            if (tile) StartPlan(BotBoard::Read(screen, initialTemperature), PipeCell::Read(*tile), screen);
        }
        return {};
    }
    if (giveUpAfter != 0 && now - levelStart >= giveUpAfter) {
        gaveUp = true;
        return {PlayIntent::AskToLeave()};
    }
    PlayIntent action;
    if (!ChooseAction(screen, action)) return {};
    actedYet = true;
    lastActionAt = now;
    lookedSinceAction = false;
    ++actions;
    return {action};
}

bool BotPlayer::ChooseAction(const PlayScreen& screen, PlayIntent& action) {
    if (hurried) return false;
    const BotBoard board = BotBoard::Read(screen, initialTemperature);
    if (board.CoolantRuns() && planner.WinsAsIs(board, true)) {
        hurried = true;
        action = PlayIntent::Hurry();
        return true;
    }
    const Tile* tile = screen.GetCurrentPiece();
    if (!tile) return false;
    const PipeCell piece = PipeCell::Read(*tile);
    const int cursorX = screen.GetCursorX();
    const int cursorY = screen.GetCursorY();
    if (StillIdle(board, piece, cursorX, cursorY)) return false;
    idle.reset();
    if (StartPlan(board, piece, screen) || !plan->Done()) return false;
    const BotPlanner::Choice choice = plan->best;
    // Nothing to gain: a board that wins as it lies keeps its pieces in hand.
    if (!choice.lay || (choice.gain <= 0 && planner.WinsAsIs(board, false))) {
        if (!board.CoolantRuns()) idle = IdleSight{board, piece, cursorX, cursorY};
        return false;
    }
    if (choice.x != cursorX) {
        action = PlayIntent::MoveBy(choice.x > cursorX ? 1 : -1, 0);
    } else if (choice.y != cursorY) {
        action = PlayIntent::MoveBy(0, choice.y > cursorY ? 1 : -1);
    } else {
        action = PlayIntent::Lay();
    }
    return true;
}

bool BotPlayer::PlanHolds(const BotBoard& board, const PipeCell& piece, int cursorX, int cursorY) const {
    return plan && plan->piece == piece && plan->cursorX == cursorX && plan->cursorY == cursorY &&
           SameCells(plan->board, board);
}

bool BotPlayer::StartPlan(const BotBoard& board, const PipeCell& piece, const PlayScreen& screen) {
    const int cursorX = screen.GetCursorX();
    const int cursorY = screen.GetCursorY();
    if (PlanHolds(board, piece, cursorX, cursorY)) return false;
    const std::vector<PipeCell> coming = Coming(screen.GetQueue());
    plan = Plan{board, piece, cursorX, cursorY, std::nullopt, {}, 0, {}, 0};
    if (!coming.empty()) plan->next = coming.front();
    planner.SetComing(coming);
    if (plan->next) {
        plan->shortlist = planner.Shortlist(board, piece, cursorX, cursorY, kShortlist);
    } else {
        plan->best = planner.Choose(board, piece, cursorX, cursorY);
    }
    return true;
}

bool BotPlayer::ThinkOn() {
    if (!plan || plan->Done()) return false;
    const BotPlanner::Choice& choice = plan->shortlist[plan->weighed++];
    const long long total = choice.gain + planner.GainAfter(plan->board, plan->piece, choice, *plan->next);
    if (!plan->best.lay || total > plan->bestTotal) {
        plan->best = choice;
        plan->bestTotal = total;
    }
    return true;
}

// Once a board that waits for its coolant holds nothing worth doing, the bot would find the same every frame
// until something it sees changes: the planner judges a board the same however long the coolant still waits
// (every front's clock moves alike), and less time only puts more cells out of the cursor's reach in time,
// which can make the best gain smaller, never larger. So the search, the whole cost of a frame while the bot
// waits for the timer, is made once.
bool BotPlayer::StillIdle(const BotBoard& board, const PipeCell& piece, int cursorX, int cursorY) const {
    return idle && !board.CoolantRuns() && board.MsBeforeCoolant() <= idle->board.MsBeforeCoolant() &&
           cursorX == idle->cursorX && cursorY == idle->cursorY && piece == idle->piece &&
           SamePosition(board, idle->board);
}
