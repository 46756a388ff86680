/*
 * Builds an obstacle without flows, so entering coolant is refused unscored.
 */
#include "tiles/RockTile.h"

RockTile::RockTile() {
    SetReplaceable(false);
    LoadTileImage("images/pipes/rock.png");
}
