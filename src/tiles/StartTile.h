#pragma once

#include "tiles/Tile.h"

class Ball;

// Where a coolant front comes from: it flows from the tile's middle out through one side, drawn at random
// when the tile is built. Coolant that later comes back in through that side runs to the middle and ends
// there.
class StartTile : public Tile {
public:
    StartTile();

    // Lets the coolant of `ball` out; false when the tile refuses it (its flow is still running).
    bool Launch(Ball* ball);
    // The side the coolant leaves through: Up, Right, Down or Left.
    int GetOutlet() const { return outlet; }

private:
    int outlet;
};
