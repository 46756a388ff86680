/*
 * Makes single board cells from factory tiles and sets up start cells with their coolant fronts.
 * AddBotStart takes its cell from BotPiece and then narrows its entries.
 */
#include "support/BotPositions.h"

#include <memory>

#include "tiles/Side.h"
#include "tiles/Tile.h"
#include "tiles/TileFactory.h"

namespace testsupport {

PipeCell BotPiece(const std::string& name, bool fixed) {
    const std::unique_ptr<Tile> tile = TileFactory::Create(name);
    PipeCell cell = PipeCell::Read(*tile);
    cell.state = fixed ? PipeCell::State::Fixed : PipeCell::State::Laid;
    return cell;
}

void AddBotStart(BotBoard& board, int x, int y, int outlet) {
    PipeCell start = BotPiece("start", true);
    // With every entry refused first, the outlet's side is the one way in left; `outlet` must be a
    // valid index of exitFrom.
    start.exitFrom.fill(PipeCell::kRefuses);
    start.exitFrom[outlet] = None;  // coolant that comes back ends in the middle
    board.Put(x, y, start);
    BotBoard::Front front;
    front.x = x;
    front.y = y;
    front.outlet = outlet;
    front.temperature = board.GetInitialTemperature();
    front.launchCooling = 100;
    front.launchDuration = 1500;
    board.AddFront(front);
}

}  // namespace testsupport
