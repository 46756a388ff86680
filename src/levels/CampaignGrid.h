#pragma once

#include <functional>
#include <memory>

#include "levels/Level.h"

// The campaign's levels on their 10 x 10 grid, which stands right of the map's 80-pixel instrument strip: it
// owns them, puts each at its cell on the screen, tells which cell a point of the screen falls in, and builds
// the campaign from its table, each level chained to the one before it.
class CampaignGrid {
public:
    static constexpr int kColumns = 10;
    static constexpr int kRows = 10;
    static constexpr int kLeft = 80;  // the grid's left edge on the screen

    struct Cell {
        int x, y;
    };

    CampaignGrid() = default;
    CampaignGrid(const CampaignGrid&) = delete;
    CampaignGrid& operator=(const CampaignGrid&) = delete;

    // Takes the level into cell (x, y), both 0 to 9, destroying a level that stood there.
    void PlaceLevel(int x, int y, std::unique_ptr<Level> level);
    // Null outside the grid and for an empty cell.
    Level* GetLevel(int x, int y) const;
    // The first level ever placed; its icon's size is the cell size. Null while the grid is empty.
    Level* GetFirstLevel() const { return firstLevel; }

    // Fills the empty grid with the levels of the campaign, each chained to the one made before it.
    void BuildCampaign();

    // Every level on the grid in column order (x, then y), the order of the progress file's lines.
    void ForEachLevel(const std::function<void(Level& level, int x, int y)>& visit) const;

    static bool IsValid(const Cell& cell);
    // The cell under the screen point (x, y), valid or not. Without an icon for the first level there is no
    // cell size; no point then falls into a cell.
    Cell PointerCell(int x, int y) const;
    // The unlocked level in `cell`; null for a locked or empty cell and outside the grid.
    Level* OpenLevelIn(const Cell& cell) const;

private:
    Level* firstLevel = nullptr;  // borrowed from the grid
    std::unique_ptr<Level> grid[kColumns][kRows];
};
