#pragma once

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tiles/Tile.h"

namespace testsupport {

// A board of tiles for tests and benchmarks, laid out and linked like the play screen's: cell (c, r) at
// (80 + 24c, 24r), every tile linked to its four neighbours (null at the edge). Cells start as empty tiles.
class TestBoard {
public:
    TestBoard(int columns, int rows);

    // Puts the tile in the cell (the old one is deleted) and links it both ways; returns it.
    Tile* Put(int column, int row, std::unique_ptr<Tile> tile);
    // TileFactory::Create(name) put in the cell; null (and nothing changed) when the factory refuses the
    // name.
    Tile* Put(int column, int row, const std::string& name);
    Tile* At(int column, int row) const;

    // One frame as the play screen runs it: every tile ticked column by column; returns the first tile that
    // reports a leak, the rest of the frame skipped, or null.
    Tile* TickAll();
    // Frames `frameMs` apart (an SDL_Delay before each) until a leak or `limitMs` of game time; returns
    // the leaking tile or null.
    Tile* RunUntilLeak(unsigned int frameMs, unsigned int limitMs);

private:
    void Link(int column, int row);

    int columns;
    int rows;
    std::vector<std::unique_ptr<Tile>> cells;  // column-major, like the play screen's walk
};

// The pixels of the tile's own picture in the coolant's colour, as (x, y).
std::set<std::pair<int, int>> CoolantPixels(Tile& tile);
// Every (x, y) of the rectangle from (x0, y0) to (x1, y1), edges included.
std::set<std::pair<int, int>> PixelsOf(int x0, int y0, int x1, int y1);

}  // namespace testsupport
