/*
 * Keeps a grid of tiles that own no links of their own making: each Put places a tile, stores it
 * and links it with its four neighbours. TickAll and RunUntilLeak then drive the tiles as frames
 * on the harness clock until one leaks. The two pixel-set functions let a test compare the coolant
 * drawn in a tile with an expected rectangle.
 */
#include "support/TestBoard.h"

#include "support/TestSupport.h"
#include "tiles/EmptyTile.h"
#include "tiles/TileFactory.h"

namespace testsupport {

TestBoard::TestBoard(int columnCount, int rowCount) : columns(columnCount), rows(rowCount) {
    // Sized before the first Put, because linking looks up neighbours that are still null; each of
    // those links back when its own tile is put.
    cells.resize(static_cast<std::size_t>(columns * rows));
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) Put(column, row, std::make_unique<EmptyTile>());
    }
}

Tile* TestBoard::Put(int column, int row, std::unique_ptr<Tile> tile) {
    if (!tile) return nullptr;
    // Cell (2, 3) lands at (128, 72).
    tile->SetPosition(80 + 24 * column, 24 * row);
    // With 7 rows, cell (2, 3) is entry 2 * 7 + 3 = 17. The assignment deletes the old tile.
    cells[static_cast<std::size_t>(column * rows + row)] = std::move(tile);
    // Must follow the store, since Link finds the tile through At; it also replaces the
    // neighbours' pointers to the deleted tile.
    Link(column, row);
    return At(column, row);
}

Tile* TestBoard::Put(int column, int row, const std::string& name) {
    return Put(column, row, TileFactory::Create(name));
}

Tile* TestBoard::At(int column, int row) const {
    if (column < 0 || row < 0 || column >= columns || row >= rows) return nullptr;
    return cells[static_cast<std::size_t>(column * rows + row)].get();
}

void TestBoard::Link(int column, int row) {
    Tile* tile = At(column, row);
    const struct { int side, dx, dy; } links[] = {{Up, 0, -1}, {Right, 1, 0}, {Down, 0, 1}, {Left, -1, 0}};
    for (const auto& link : links) {
        Tile* neighbour = At(column + link.dx, row + link.dy);
        // At gives null beyond the edge, so an edge tile's outer links are set to null.
        tile->SetNeighbour(link.side, neighbour);
        if (neighbour) neighbour->SetNeighbour(Opposite(link.side), tile);
    }
}

Tile* TestBoard::TickAll() {
    for (const auto& tile : cells) {
        if (!tile) continue;
        tile->Tick();
        if (tile->GetLeakSide() != 0) return tile.get();
    }
    return nullptr;
}

Tile* TestBoard::RunUntilLeak(unsigned int frameMs, unsigned int limitMs) {
    // Checked before each frame: with 20 ms frames and a limit of 50, frames run at 20, 40 and 60.
    // `frameMs` must be above 0, or the count never grows.
    for (unsigned int elapsed = 0; elapsed < limitMs; elapsed += frameMs) {
        SDL_Delay(frameMs);  // like the game's frame pause; it also tells the clock the loop is not spinning
        if (Tile* leaking = TickAll()) return leaking;
    }
    return nullptr;
}

std::set<std::pair<int, int>> CoolantPixels(Tile& tile) {
    std::set<std::pair<int, int>> pixels;
    SDL_Surface* picture = tile.GetSurface();
    if (!picture) return pixels;
    for (int y = 0; y < picture->h; ++y) {
        for (int x = 0; x < picture->w; ++x) {
            // SameRgb's tolerance accepts shades near the coolant's colour as well.
            if (SameRgb(SurfaceRgb(picture, x, y), 60, 120, 250)) pixels.insert({x, y});
        }
    }
    return pixels;
}

std::set<std::pair<int, int>> PixelsOf(int x0, int y0, int x1, int y1) {
    std::set<std::pair<int, int>> pixels;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) pixels.insert({x, y});
    }
    return pixels;
}

}  // namespace testsupport
