#pragma once

#include <memory>
#include <string>

#include "tiles/Tile.h"

// Builds pieces by the names the level data uses: a kind ("cross"), or a group ("straight", "oneways",
// "corners") from which one kind is drawn at random, optionally after a colour and a dash ("red-corners").
class TileFactory {
public:
    // Null, with one logged line, for a name that is neither a kind nor a group.
    static std::unique_ptr<Tile> Create(const std::string& name);
};
