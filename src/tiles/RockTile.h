#pragma once

#include "tiles/Tile.h"

// A preset obstacle: no pipe, and the player may not lay a piece over it.
class RockTile : public Tile {
public:
    RockTile();
};
