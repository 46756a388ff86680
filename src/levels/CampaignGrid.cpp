/*
 * Holds the campaign's levels by map cell and converts between cells and screen points. PlaceLevel
 * is the way in for each level; the first one placed lends its icon size to PointerCell, whose
 * result OpenLevelIn then checks against the grid and the unlock state. BuildCampaign runs the
 * table through PlaceLevel row by row.
 */
#include "levels/CampaignGrid.h"

#include <vector>

#include "levels/CampaignTable.h"

void CampaignGrid::PlaceLevel(int x, int y, std::unique_ptr<Level> level) {
    std::unique_ptr<Level>& cell = grid[x][y];
    // The cell size must not be read off a level that is gone.
    if (cell && firstLevel == cell.get()) firstLevel = level.get();
    cell = std::move(level);
    if (!cell) return;
    // The icon's own size spaces the cells: 24 pixels wide in column 2 gives 80 + 48 = 128.
    cell->SetPosition(kLeft + x * cell->GetWidth(), y * cell->GetHeight());
    if (!firstLevel) firstLevel = cell.get();
}

Level* CampaignGrid::GetLevel(int x, int y) const {
    // As unsigned, a negative coordinate becomes huge, so one comparison rejects both ends.
    if (static_cast<unsigned>(x) > kColumns - 1 || static_cast<unsigned>(y) > kRows - 1) return nullptr;
    return grid[x][y].get();
}

void CampaignGrid::BuildCampaign() {
    const std::vector<CampaignRow>& rows = CampaignTable();
    auto level = std::make_unique<Level>();
    ApplyCampaignRow(rows.front(), '\0', level.get());
    level->SetNumber(1);
    for (std::size_t n = 1; n < rows.size(); ++n) {
        const CampaignRow& previous = rows[n - 1];
        // Each level is on the grid before the next one is made from it.
        PlaceLevel(previous.x, previous.y, std::move(level));
        // The move above emptied `level`, so the predecessor is fetched back from the grid that
        // now owns it.
        Level* predecessor = GetLevel(previous.x, previous.y);
        level = std::make_unique<Level>(predecessor);
        // The copy brought along the predecessor's own prerequisites; without this they would pile
        // up along the chain.
        level->ClearPrerequisites();
        level->AddPrerequisite(predecessor);
        ApplyCampaignRow(rows[n], previous.mixStage, level.get());
        level->SetNumber(static_cast<int>(n) + 1);
    }
    // The loop places row n - 1 on each pass, which leaves the last level still to be placed.
    PlaceLevel(rows.back().x, rows.back().y, std::move(level));
}

void CampaignGrid::ForEachLevel(const std::function<void(Level& level, int x, int y)>& visit) const {
    for (int x = 0; x < kColumns; ++x) {
        for (int y = 0; y < kRows; ++y) {
            if (grid[x][y]) visit(*grid[x][y], x, y);
        }
    }
}

bool CampaignGrid::IsValid(const Cell& cell) {
    return cell.x >= 0 && cell.x < kColumns && cell.y >= 0 && cell.y < kRows;
}

CampaignGrid::Cell CampaignGrid::PointerCell(int x, int y) const {
    const int width = firstLevel ? firstLevel->GetWidth() : 0;
    const int height = firstLevel ? firstLevel->GetHeight() : 0;
    if (width == 0 || height == 0) return {-1, -1};
    return {(x - kLeft) / width, y / height};
}

Level* CampaignGrid::OpenLevelIn(const Cell& cell) const {
    Level* level = IsValid(cell) ? grid[cell.x][cell.y].get() : nullptr;
    return level && level->IsUnlocked() ? level : nullptr;
}
