#include "bot/BotPlayer.h"

#include "bot/BotBoard.h"
#include "core/GameClock.h"
#include "play/PlayScreen.h"
#include "tiles/Tile.h"

BotPlayer::BotPlayer(int temperature) : initialTemperature(temperature) {}

void BotPlayer::StartLevel(const PlayScreen&) {
    actedYet = false;
    hurried = false;
    gaveUp = false;
    actions = 0;
    levelStart = GameClock::Now();
}

std::vector<PlayIntent> BotPlayer::ReadFrame(const PlayScreen& screen) {
    const Uint32 now = GameClock::Now();
    if (actedYet && now - lastActionAt < kActionMs) return {};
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
    const Tile* piece = screen.GetCurrentPiece();
    if (!piece) return false;
    const BotPlanner::Choice choice =
        planner.Choose(board, PipeCell::Read(*piece), screen.GetCursorX(), screen.GetCursorY());
    // Nothing to gain: a board that wins as it lies keeps its pieces in hand.
    if (!choice.lay || (choice.gain <= 0 && planner.WinsAsIs(board, false))) return false;
    const int cursorX = screen.GetCursorX();
    const int cursorY = screen.GetCursorY();
    if (choice.x != cursorX) {
        action = PlayIntent::MoveBy(choice.x > cursorX ? 1 : -1, 0);
    } else if (choice.y != cursorY) {
        action = PlayIntent::MoveBy(0, choice.y > cursorY ? 1 : -1);
    } else {
        action = PlayIntent::Lay();
    }
    return true;
}
