#include "bot/BotPlayer.h"

#include "bot/BotBoard.h"
#include "core/GameClock.h"
#include "play/PlayScreen.h"
#include "tiles/Rules.h"
#include "tiles/Tile.h"

namespace {

bool SameFront(const BotBoard::Front& a, const BotBoard::Front& b) {
    return a.x == b.x && a.y == b.y && a.outlet == b.outlet && a.temperature == b.temperature &&
           a.step == b.step && a.progress == b.progress && a.launchCooling == b.launchCooling &&
           a.launchDuration == b.launchDuration;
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

}  // namespace

BotPlayer::BotPlayer(int temperature) : initialTemperature(temperature) {}

void BotPlayer::StartLevel(const PlayScreen&) {
    actedYet = false;
    hurried = false;
    gaveUp = false;
    actions = 0;
    idle.reset();
    levelStart = GameClock::Now();
}

std::vector<PlayIntent> BotPlayer::ReadFrame(const PlayScreen& screen) {
    const Uint32 now = GameClock::Now();
    if (actedYet && now - lastActionAt < static_cast<Uint32>(rules::kBotStepMs)) return {};
    if (giveUpAfter != 0 && now - levelStart >= giveUpAfter) {
        gaveUp = true;
        return {PlayIntent::AskToLeave()};
    }
    PlayIntent action;
    if (!ChooseAction(screen, action)) return {};
    actedYet = true;
    lastActionAt = now;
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
    const BotPlanner::Choice choice = planner.Choose(board, piece, cursorX, cursorY);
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
