#pragma once

#include "tiles/Tile.h"

// A free cell of the board: no pipe, no value; coolant that reaches it leaks. Also the small tile whose
// picture previews the next piece.
class EmptyTile : public Tile {
public:
    EmptyTile();
};
