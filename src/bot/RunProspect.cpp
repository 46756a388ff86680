#include "bot/RunProspect.h"

#include "tiles/Rules.h"
#include "tiles/Side.h"

namespace {

// A red run is started only where its heat stays at the first warning or below, however it ends.
constexpr int kRunHeatLimit = rules::kFirstWarning;
// A piece laid takes the cursor a few steps and the lay itself, each 150 ms at the quickest.
constexpr int kMsPerPiece = 2000;
// The pieces dealt between a run's own go elsewhere, and a route wants twice the cells its cooling asks:
// room to spare. With 4 cells spare instead of 8, the one-front levels with red pipe were won at 4 fewer of
// 280 seeds for 8 % more points.
constexpr int kCellsPerCoolingCell = 2;
constexpr int kSpareCells = 8;
// The share of the bonus a run counts for, in hundredths: its pieces in view may still come in a shape the
// route's end cannot take. Counted for more, or for pieces not yet in view, the bot waited at its routes'
// ends for runs while the board filled with the pieces it threw away, and lost more levels than it scored.
constexpr int kShare = 30;

// The colour and length of the run the route ends in; the start tile's passage is no part of one.
int RunAtEnd(const BotBoard& board, const BotBoard::Route& route, int& colour) {
    const int count = static_cast<int>(route.steps.size());
    if (count < 2) return 0;
    colour = board.At(route.steps.back().x, route.steps.back().y).colour;
    int length = 0;
    for (int s = count - 1; s >= 1; --s) {
        const BotBoard::Step& step = route.steps[static_cast<std::size_t>(s)];
        if (board.At(step.x, step.y).colour != colour) break;
        ++length;
    }
    return length;
}

}  // namespace

bool RunProspect::InViewInTime(int colour, int count, int msLeft) const {
    int found = 0;
    int laid = 1;  // the piece in hand first
    for (const PipeCell& piece : coming) {
        ++laid;
        if (piece.colour == colour && ++found == count) return laid * kMsPerPiece <= msLeft;
    }
    return false;
}

int RunProspect::Points(const BotBoard& board, const BotBoard::Route& route, const BotBoard::Cells& taken,
                        int msToLeave) const {
    // With two fronts, a route's end kept waiting for a run's pieces held its front back while the other had
    // to be at 0 when the first leaked: campaigns that came to the two-front levels with 190,000 points or
    // more lost them 40 times over, where without runs there they went on to level 100.
    if (board.GetFronts().size() != 1 || !route.CanGoOn()) return 0;
    int colour = Blue;
    const int length = RunAtEnd(board, route, colour);
    if ((colour != Yellow && colour != Red) || length % 3 == 0) return 0;
    const int toGo = 3 - length % 3;
    const int heat = colour == Red ? toGo * -rules::ColouredCooling(Red, rules::kPassageCooling) : 0;
    const int temperature = route.FinalTemperature(board.GetInitialTemperature()) + heat;
    if (temperature > kRunHeatLimit || !InViewInTime(colour, toGo, msToLeave)) return 0;
    // Counting the room is most of the cost: last.
    const int cooling = (temperature + rules::kPassageCooling - 1) / rules::kPassageCooling;
    const int wanted = toGo + kCellsPerCoolingCell * cooling + kSpareCells;
    const int room = board.Room(route.nextX, route.nextY, taken, wanted) +
                     (route.end == BotBoard::Route::End::Replaceable ? 1 : 0);
    if (room < wanted) return 0;
    const int value = board.At(route.steps.back().x, route.steps.back().y).value;
    const int bonus = rules::RunMultiplier(colour, length + toGo) * value;
    return bonus * (length % 3) / 3 * kShare / 100;
}
