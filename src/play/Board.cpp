/*
 * Keeps the grid of tiles and the bookkeeping for the level's preset pieces. Clear fills every
 * cell and links the grid; Put swaps one tile and links it again. Preset placement builds on both:
 * an attempt picks a cell per piece and calls Put, and a failed attempt is wiped by Clear. In
 * play, Tick advances the tiles, UpdatePresetPieces refreshes the fixed pieces and shields, and
 * Draw repaints everything. The start and fixed lists hold raw pointers into the cells, so they
 * may not outlive the tiles they name.
 */
#include "play/Board.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>

#include "core/Log.h"
#include "core/Random.h"
#include "levels/Level.h"
#include "media/Animation.h"
#include "media/ResourceManager.h"
#include "tiles/Ball.h"
#include "tiles/EmptyTile.h"
#include "tiles/Side.h"
#include "tiles/StartTile.h"
#include "tiles/Tile.h"
#include "tiles/TileFactory.h"

namespace {

constexpr int kShieldFrames = 17;

// Preset pieces go on random inner cells that keep them apart. A level whose pieces have blocked every such
// cell is placed again from scratch, and as a last resort a piece may stand next to another.
constexpr int kCellTries = 1000;
constexpr int kPlacementRestarts = 20;

// The shield swings back and forth: frames 1 to 17, then 16 down to 1.
std::unique_ptr<Animation> MakeShield(int x, int y) {
    auto shield = std::make_unique<Animation>(
        ResourceManager::Instance().GetImage("images/backgrounds/transparent.png"));
    shield->AddFrames("images/animations/shield-", 1, kShieldFrames);
    shield->AddFrames("images/animations/shield-", kShieldFrames - 1, 1);
    shield->SetPosition(x, y);
    shield->SetFrameRate(20);
    shield->Start(-1);
    return shield;
}

}  // namespace

Board::Board() { Clear(); }

Board::~Board() = default;

void Board::Clear() {
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            cells[column][row] = std::make_unique<EmptyTile>();
            Tile& tile = *cells[column][row];
            tile.SetPosition(kLeft + column * tile.GetWidth(), row * tile.GetHeight());
        }
    }
    // A second pass, so that each link joins two new tiles; during the first, later cells may
    // still hold old tiles about to be deleted.
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) LinkCell(column, row);
    }
    // They pointed into the old tiles.
    startTiles.clear();
    fixedPieces.clear();
    shields.clear();
}

Tile* Board::At(int column, int row) const {
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return nullptr;
    return cells[column][row].get();
}

Tile* Board::Put(int column, int row, std::unique_ptr<Tile> tile) {
    if (!tile || !At(column, row)) return nullptr;
    tile->SetPosition(kLeft + column * tile->GetWidth(), row * tile->GetHeight());
    // Deletes the old tile while its neighbours still point to it; LinkCell then overwrites those
    // links. The start and fixed lists are not updated, so a piece named there must stay in its
    // cell while they hold it.
    cells[column][row] = std::move(tile);
    LinkCell(column, row);
    return At(column, row);
}

Tile* Board::Put(int column, int row, const std::string& name) {
    return Put(column, row, TileFactory::Create(name));
}

// Needs a cell on the board, as the tile is used unchecked. Off the edge the neighbour is null, so
// the tile in (0, 0) gets null for Up and Left.
void Board::LinkCell(int column, int row) {
    Tile* tile = At(column, row);
    struct Link {
        int side, dx, dy;
    };
    for (const Link link : {Link{Up, 0, -1}, Link{Right, 1, 0}, Link{Down, 0, 1}, Link{Left, -1, 0}}) {
        Tile* neighbour = At(column + link.dx, row + link.dy);
        tile->SetNeighbour(link.side, neighbour);
        if (neighbour) neighbour->SetNeighbour(Opposite(link.side), tile);
    }
}

// ---- Preset pieces ----

void Board::PlacePresetPieces(const Level& level) {
    // Restarts 0 to 20 make 21 attempts. The last one may crowd and so cannot fail, which means
    // the Clear below runs only between attempts. The first attempt takes the board as it stands.
    for (int restart = 0; restart <= kPlacementRestarts; ++restart) {
        if (TryPlacePresetPieces(level, restart == kPlacementRestarts)) return;
        Clear();
    }
}

bool Board::TryPlacePresetPieces(const Level& level, bool crowdIfNeeded) {
    for (const std::string& name : level.GetBoardPieces()) {
        int x = 0;
        int y = 0;
        if (!ChooseApartCell(x, y)) {
            if (!crowdIfNeeded) return false;
            if (!FindFreeInnerCell(x, y)) {
                Log(0) << "ERROR: no free inner cell left for the preset piece " << name << std::endl;
                // Only this piece is dropped; the rest of the list is still placed, and the
                // attempt counts as a success.
                continue;
            }
            Log(0) << "ERROR: no cell keeps the preset piece " << name
                   << " apart from the others; it goes to " << x << ":" << y << std::endl;
        }
        PlacePresetPiece(name, x, y);
    }
    return true;
}

// Each try draws two numbers from the Level stream, column first, so changing the count or order
// of draws changes the layout that the same stream gives.
bool Board::ChooseApartCell(int& x, int& y) const {
    for (int tries = 0; tries < kCellTries; ++tries) {
        x = Random::Of(Random::Stream::Level).Below(8) + 1;
        y = Random::Of(Random::Stream::Level).Below(8) + 1;
        const Tile& tile = *cells[x][y];
        if (tile.GetValue() == 0 && !tile.HasValuedNeighbour()) return true;
    }
    return false;
}

bool Board::FindFreeInnerCell(int& x, int& y) const {
    // The caller's x and y are the loop counters themselves: on success they name the free cell,
    // on failure both are left at 9.
    for (x = 1; x < kColumns - 1; ++x) {
        for (y = 1; y < kRows - 1; ++y) {
            if (cells[x][y]->GetValue() == 0) return true;
        }
    }
    return false;
}

void Board::PlacePresetPiece(const std::string& name, int x, int y) {
    Tile* placed = Put(x, y, name);
    if (!placed) {
        Log(0) << "ERROR: TileFactory couldn't create " << name << std::endl;
        return;
    }
    placed->SetReplaceable(false);
    // A rock enters neither list, a start tile only this one, and other pieces get a shield too.
    // An index into one list therefore does not fit the other.
    if (name != "rock") fixedPieces.push_back(placed);
    if (name != "rock" && name != "start") shields.push_back(MakeShield(placed->GetX(), placed->GetY()));
    if (name == "start") {
        if (auto* start = dynamic_cast<StartTile*>(placed)) startTiles.push_back(start);
    }
}

std::vector<const Animation*> Board::GetShields() const {
    std::vector<const Animation*> standing;
    for (const std::unique_ptr<Animation>& shield : shields) {
        if (shield) standing.push_back(shield.get());
    }
    return standing;
}

// ---- Frames ----

// A leak does not cut the walk short: a front further on in it may reach its end in the same frame, and the
// level is judged on every front as this frame leaves it.
Tile* Board::Tick() {
    Tile* leaking = nullptr;
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            Tile& tile = *cells[column][row];
            tile.Tick();
            // The test of `leaking` keeps the first leak in walk order when several tiles leak in
            // one frame.
            if (!leaking && tile.GetLeakSide() != 0) leaking = &tile;
        }
    }
    return leaking;
}

void Board::UpdatePresetPieces(const std::vector<std::unique_ptr<Ball>>& balls) {
    for (Tile* piece : fixedPieces) piece->Blit();
    for (std::unique_ptr<Animation>& shield : shields) {
        if (!shield) continue;
        const bool reached =
            std::any_of(balls.begin(), balls.end(), [&shield](const std::unique_ptr<Ball>& ball) {
                return shield->Contains(ball->GetX(), ball->GetY());
            });
        if (reached) {
            // Emptied, not erased, because erasing would upset the loop over the vector. Whoever
            // walks the shields has to skip null entries.
            shield.reset();
        } else {
            shield->Animate();
        }
    }
}

void Board::Draw() {
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) cells[column][row]->Draw();
    }
    // A pass of its own after all the tiles, so that no tile is painted over a shield.
    for (const std::unique_ptr<Animation>& shield : shields) {
        if (shield) shield->Draw();
    }
}

void Board::DropShields() {
    shields.clear();
    // The start tiles stay listed, since their tiles remain in the cells.
    fixedPieces.clear();
}

std::vector<const Tile*> Board::UnenteredPieces() const {
    std::vector<const Tile*> unentered;
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            const Tile& tile = *cells[column][row];
            // Value 0 leaves out the empty cells, and the replaceable flag leaves out the preset
            // pieces, which PlacePresetPiece marked. The pointers hold only until their cells are
            // filled anew.
            if (tile.IsReplaceable() && tile.GetValue() != 0) unentered.push_back(&tile);
        }
    }
    return unentered;
}

bool Board::CellUnder(int x, int y, int& column, int& row) const {
    const Tile& reference = *cells[0][0];
    // Guards the divisions below against a zero size.
    if (reference.GetWidth() == 0 || reference.GetHeight() == 0) return false;
    // With tiles 40 pixels wide, x = 200 would give (200 - 80) / 40 = 3, and x = 79 would give -1
    // / 40 = 0. At returns null for a result off the board.
    column = (x - kLeft) / reference.GetWidth();
    row = y / reference.GetHeight();
    return true;
}
