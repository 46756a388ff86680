#pragma once

// Shared by the tiles' tests: where a tile's picture shows the coolant.

#include <set>
#include <utility>

#include "support/TestSupport.h"
#include "tiles/Tile.h"

namespace tiletest {

// The pixels of the tile's own picture in the coolant's colour, as (x, y).
inline std::set<std::pair<int, int>> CoolantPixels(Tile& tile) {
    std::set<std::pair<int, int>> pixels;
    SDL_Surface* picture = tile.GetSurface();
    if (!picture) return pixels;
    for (int y = 0; y < picture->h; ++y) {
        for (int x = 0; x < picture->w; ++x) {
            if (testsupport::SameRgb(testsupport::SurfaceRgb(picture, x, y), 60, 120, 250))
                pixels.insert({x, y});
        }
    }
    return pixels;
}

// Every (x, y) of the rectangle from (x0, y0) to (x1, y1), edges included.
inline std::set<std::pair<int, int>> PixelsOf(int x0, int y0, int x1, int y1) {
    std::set<std::pair<int, int>> pixels;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) pixels.insert({x, y});
    }
    return pixels;
}

}  // namespace tiletest
