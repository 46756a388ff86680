/*
 * Plays to lose by heat: each ReadFrame call reads the screen into a fresh BotBoard and answers
 * with at most one action: a hurry, a one-cell cursor move or a lay. ChooseCell picks the target
 * anew each time, by trial laying in Extends and, failing that, by searching for a spot to discard
 * on. Overheats decides both when the first front needs no more pieces and when to hurry. The
 * pacing time and two flags carry over between calls, so StartLevel has to run before each level.
 */
#include "support/HeatSeeker.h"

#include <cstdlib>

#include "core/GameClock.h"
#include "play/PlayScreen.h"
#include "tiles/Rules.h"
#include "tiles/Tile.h"

namespace {

// A piece thrown away lies at least this many steps from every route's next cell, out of the way of the few
// pieces the routes need.
constexpr int kOutOfTheWay = 4;

int Steps(int x0, int y0, int x1, int y1) { return std::abs(x1 - x0) + std::abs(y1 - y0); }

// The game time the route takes up to the passage that first reaches `temperature`, or all of it.
int MsUntil(const BotBoard::Route& route, int temperature) {
    // The passage that reaches the temperature counts in full: with durations of 300 each and
    // temperatures 900, 1500 and 1700 after them, 1500 is reached at 600 ms.
    int ms = 0;
    for (std::size_t s = 0; s < route.steps.size(); ++s) {
        ms += route.steps[s].duration;
        if (route.temperatureAfter[s] >= temperature) break;
    }
    return ms;
}

}  // namespace

HeatSeeker::HeatSeeker(int temperature) : initialTemperature(temperature) {}

// Without this reset a hurry in one level would keep ReadFrame silent in the next. lastActionAt
// can stay, as it is not read until actedYet is set again.
void HeatSeeker::StartLevel(const PlayScreen&) {
    actedYet = false;
    hurried = false;
}

std::vector<PlayIntent> HeatSeeker::ReadFrame(const PlayScreen& screen) {
    const Uint32 now = GameClock::Now();
    if (hurried || (actedYet && now - lastActionAt < static_cast<Uint32>(rules::kBotStepMs))) return {};
    const BotBoard board = BotBoard::Read(screen, initialTemperature);
    if (board.GetFronts().empty()) return {};
    PlayIntent action;
    const Tile* tile = screen.GetCurrentPiece();
    int x = 0, y = 0;
    const int cursorX = screen.GetCursorX();
    const int cursorY = screen.GetCursorY();
    if (board.CoolantRuns() && Overheats(board, true)) {
        hurried = true;
        action = PlayIntent::Hurry();
    } else if (tile && ChooseCell(board, PipeCell::Read(*tile), cursorX, cursorY, x, y)) {
        // One cell per action, x first: going from (2, 3) to (4, 2) takes two moves in x, one in
        // y, then the lay.
        if (x != cursorX) {
            action = PlayIntent::MoveBy(x > cursorX ? 1 : -1, 0);
        } else if (y != cursorY) {
            action = PlayIntent::MoveBy(0, y > cursorY ? 1 : -1);
        } else {
            action = PlayIntent::Lay();
        }
    } else {
        return {};
    }
    actedYet = true;
    lastActionAt = now;
    return {action};
}

bool HeatSeeker::Overheats(const BotBoard& board, bool othersOutlastIt) {
    const std::vector<BotBoard::Route> routes = board.TraceAll();
    if (routes.empty() || routes.front().peak < rules::kOverheated) return false;
    if (!othersOutlastIt) return true;
    // A passage to spare: a front leaking first loses the level warm.
    const int hot = MsUntil(routes.front(), rules::kOverheated) + rules::kPassageMs;
    for (std::size_t i = 1; i < routes.size(); ++i) {
        if (MsUntil(routes[i], rules::kOverheated + 1) < hot) return false;
    }
    return true;
}

bool HeatSeeker::Extends(const BotBoard& board, std::size_t index, const PipeCell& piece, bool heating) {
    const BotBoard::Route route = board.Trace(board.GetFronts()[index]);
    if (route.end != BotBoard::Route::End::Open || !piece.Accepts(route.nextEntry) ||
        (heating && piece.coolingFrom[route.nextEntry] > 0))
        return false;
    // The piece is tried on a copy, so the caller's board stays as read.
    BotBoard after = board;
    PipeCell laid = piece;
    laid.state = PipeCell::State::Laid;
    after.Put(route.nextX, route.nextY, laid);
    const BotBoard::Route longer = after.Trace(after.GetFronts()[index]);
    // A dead end will do for the first front alone, and only if its route overheats before
    // stopping.
    return longer.CanGoOn() || (index == 0 && longer.peak >= rules::kOverheated);
}

bool HeatSeeker::ChooseCell(const BotBoard& board, const PipeCell& piece, int cursorX, int cursorY, int& x,
                            int& y) {
    const std::size_t fronts = board.GetFronts().size();
    const bool hotEnough = Overheats(board, false);
    // Once the first front's route is hot enough it gets no more pieces; the fronts are served in
    // index order.
    for (std::size_t i = hotEnough ? 1 : 0; i < fronts; ++i) {
        if (!Extends(board, i, piece, i == 0)) continue;
        const BotBoard::Route route = board.Trace(board.GetFronts()[i]);
        x = route.nextX;
        y = route.nextY;
        return true;
    }
    // A piece that no other front can use is then held, not discarded, and ReadFrame does nothing
    // this frame.
    if (hotEnough) return false;
    // Thrown away on the empty cell nearest the cursor of those out of every route's way.
    std::vector<BotBoard::Route> routes;
    for (const BotBoard::Front& front : board.GetFronts()) routes.push_back(board.Trace(front));
    int nearest = -1;
    for (int cx = 0; cx < BotBoard::kSize; ++cx) {
        for (int cy = 0; cy < BotBoard::kSize; ++cy) {
            if (board.At(cx, cy).state != PipeCell::State::Empty) continue;
            bool inTheWay = false;
            for (const BotBoard::Route& route : routes)
                inTheWay =
                    inTheWay || (route.CanGoOn() && Steps(cx, cy, route.nextX, route.nextY) < kOutOfTheWay);
            const int steps = Steps(cx, cy, cursorX, cursorY);
            // Ties go to the cell met first, lower x and then lower y. A step towards the target
            // brings it one nearer and no other cell by more than one, so the target holds while
            // the board does not change.
            if (inTheWay || (nearest >= 0 && steps >= nearest)) continue;
            nearest = steps;
            x = cx;
            y = cy;
        }
    }
    return nearest >= 0;
}
