#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

class Animation;
class Ball;
class Level;
class StartTile;
class Tile;

// The 10 x 10 cells a level is played on, right of the instruments' strip. Every cell holds a tile, linked to
// the tiles of its four neighbouring cells, so coolant can pass from one to the next. The board also keeps
// what the level's preset pieces need during play: which of them are start tiles, and the shields over the
// fixed pipes.
class Board {
public:
    static constexpr int kColumns = 10;
    static constexpr int kRows = 10;
    static constexpr int kLeft = 80;  // the instruments' strip

    // 100 linked empty tiles.
    Board();
    ~Board();
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // Every cell an empty tile again, with no preset pieces, shields or start tiles.
    void Clear();

    // Null only off the board.
    Tile* At(int column, int row) const;
    // Puts `tile` in the cell, at the cell's place on the screen by the tile's own size, linked both ways to
    // its four neighbours; the old tile is deleted. Returns the tile; null, with nothing changed, for a null
    // tile or a cell off the board.
    Tile* Put(int column, int row, std::unique_ptr<Tile> tile);
    // TileFactory::Create(name) put in the cell; null, with nothing changed, when the factory refuses the
    // name.
    Tile* Put(int column, int row, const std::string& name);

    // Puts the level's preset pieces on random inner cells, never side by side, none replaceable; shields
    // the fixed pipes. Pieces that have blocked every such cell make it start again on a fresh board; after
    // 20 fresh starts, a piece that finds no cell apart goes to any free inner cell, with one logged line.
    void PlacePresetPieces(const Level& level);

    // One frame of the coolant: every tile ticked, column by column, even after one has leaked. Returns the
    // first tile in that walk that reports a leak; null when none does.
    Tile* Tick();

    // The preset pieces' part of a frame: the fixed pieces are blitted again and the shields drawn over them;
    // a shield falls once a ball's top-left corner is on its piece (`balls` borrowed for the call).
    void UpdatePresetPieces(const std::vector<std::unique_ptr<Ball>>& balls);
    // Every tile, column by column, then the shields still standing.
    void Draw();
    // The level's play is over: the shields go and the fixed pieces are no longer redrawn; the tiles stay.
    void DropShields();

    // The pieces the player laid that the coolant never entered, column by column.
    std::vector<const Tile*> UnenteredPieces() const;
    // The cell under the screen point (x, y), by the size of the tile in (0, 0); the divisions truncate
    // toward zero, so a point up to a cell's width left of the board counts as column 0. The cell may be off
    // the board. False when the tiles have no size (no pictures), so that no point falls in a cell.
    bool CellUnder(int x, int y, int& column, int& row) const;

    // Preset pieces other than rocks, start tiles included, in the order they were placed.
    const std::vector<Tile*>& GetFixedPieces() const { return fixedPieces; }
    // In the order they were placed.
    const std::vector<StartTile*>& GetStartTiles() const { return startTiles; }
    // The shields still standing over preset pieces.
    std::vector<const Animation*> GetShields() const;

private:
    bool TryPlacePresetPieces(const Level& level, bool crowdIfNeeded);
    bool ChooseApartCell(int& x, int& y) const;
    bool FindFreeInnerCell(int& x, int& y) const;
    void PlacePresetPiece(const std::string& name, int x, int y);
    void LinkCell(int column, int row);

    std::array<std::array<std::unique_ptr<Tile>, kRows>, kColumns> cells;  // [column][row]; never null
    std::vector<Tile*> fixedPieces;                                        // borrowed from cells
    std::vector<StartTile*> startTiles;                                    // borrowed from cells
    std::vector<std::unique_ptr<Animation>> shields;  // null once the coolant reached the piece
};
