/*
 * Flattens a tile's state and its flow from each side into plain values, which the bot can copy
 * and compare without the tile.
 */
#include "bot/PipeCell.h"

#include "tiles/FlowSegment.h"
#include "tiles/Side.h"
#include "tiles/Tile.h"

PipeCell PipeCell::Read(const Tile& tile) {
    PipeCell cell;
    cell.value = tile.GetValue();
    cell.colour = tile.GetColour();
    cell.entered = tile.HasFlowed();
    if (!tile.IsReplaceable()) {
        cell.state = State::Fixed;
    } else {
        cell.state = tile.GetValue() == 0 ? State::Empty : State::Laid;
    }
    for (int side : {Up, Right, Down, Left}) {
        const FlowSegment* flow = tile.GetFlow(side);
        if (!flow) continue;
        const int accepted = flow->GetAcceptedEntry();
        // A flow that takes coolant only from another side leaves this one at kRefuses, so Accepts
        // turns it down.
        if (accepted != Any && accepted != side) continue;
        cell.exitFrom[side] = flow->GetExitSide();
        cell.coolingFrom[side] = flow->GetCooling();
        cell.durationFrom[side] = flow->GetDuration();
    }
    return cell;
}
