#pragma once

#include <SDL/SDL.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/HeldDirections.h"
#include "media/Sprite.h"

class Animation;
class Ball;
class Level;
class LevelTimer;
class PieceQueue;
class StartTile;
class TempMeter;
class Tile;

// The screen a level is played on: the 10 x 10 board at the right with the cursor and the preview of the
// piece about to be laid, and the instruments in the 80-pixel strip at the left (score, temperature meter,
// level timer, piece queue). One object serves every level; Play runs one level from set-up to its end.
class PlayScreen : public Sprite {
public:
    static constexpr int kColumns = 10;
    static constexpr int kRows = 10;

    PlayScreen();
    ~PlayScreen() override;

    // Plays `level` (borrowed) to its end. 1 when it was played out (won or lost after a leak) or won with
    // Backspace; 0 when the player left or a front overheated. The outcome that counts is the level's
    // completion count, one higher after a win.
    int Play(Level* level);
    // The first part of Play: a fresh board with the level's preset pieces, a new queue and meter, the
    // level's help pages, the cursor on (0, 0), and the timer started.
    void SetUpLevel(Level* level);

    // 100 linked empty tiles, with no preset pieces, shields or start tiles; the cursor goes to (0, 0).
    void BuildBoard();
    // Puts the level's preset pieces on random inner cells, never side by side. Pieces that have blocked
    // every such cell make it start again on a fresh board; after 20 fresh starts, a piece that finds no cell
    // apart goes to any free inner cell, with one logged line.
    void PlaceBoardPieces(const Level* level);
    // False, without moving, for a cell off the board; false, having moved, when there is no piece to lay.
    bool MoveCursor(int x, int y);
    // Lays the current piece on the cursor's cell, or refuses with a sound.
    void PlacePiece();
    // The per-frame work; false as soon as a board tile reports a leak (the rest of the frame is skipped).
    bool UpdateFrame();
    // The full redraw, ending with a flip of the display.
    void Draw() override;
    // Drops what belongs to one level's play: the coolant fronts, the shields and the meter.
    void ClearLevelState();

    // Lets one coolant front out of every start tile, at the level's initial temperature.
    void StartFlow(const Level* level);
    // Asks "Leave game?" and redraws the screen; true means leave.
    bool ConfirmLeave();
    // Charges half the value of every laid piece the coolant never entered, with a 3-second show of it.
    void PenalizeUnused();
    void ShowOverheated();
    void ShowGameOver();

    // Null only outside the board.
    Tile* GetTile(int column, int row) const;
    int GetCursorX() const { return cursorX; }
    int GetCursorY() const { return cursorY; }
    const Tile* GetCurrentPiece() const { return currentPiece.get(); }
    const Tile* GetPreview() const { return preview.get(); }
    const Animation* GetCursor() const { return cursor.get(); }
    const Animation* GetQueueCursor() const { return queueCursor.get(); }
    const PieceQueue* GetQueue() const { return queue.get(); }
    const TempMeter* GetTempMeter() const { return tempMeter.get(); }
    const std::vector<std::unique_ptr<Ball>>& GetBalls() const { return balls; }
    const std::vector<Tile*>& GetFixedPieces() const { return fixedPieces; }
    const std::vector<StartTile*>& GetStartTiles() const { return startTiles; }
    // The shields still standing over preset pieces.
    std::vector<const Animation*> GetShields() const;

private:
    // What the input of one frame decided.
    enum class Verdict { Play, Leave, Won };

    bool TryPlaceBoardPieces(const Level& level, bool crowdIfNeeded);
    bool ChooseApartCell(int& x, int& y) const;
    bool FindFreeInnerCell(int& x, int& y) const;
    void PlaceBoardPiece(const std::string& name, int x, int y);
    std::unique_ptr<Animation> MakeShield(int x, int y) const;
    // The empty tile that shows a small copy of the current piece under the cursor.
    std::unique_ptr<Tile> MakePreview() const;
    // Gives the cell a new tile, linked both ways to its four neighbours; the old tile is deleted.
    void PutTile(int column, int row, std::unique_ptr<Tile> tile);
    void LinkCell(int column, int row);

    void ReadAxes();
    void ReadButtons();
    Verdict HandleEvents(Level* level, bool& keepGoing, bool& paused);
    Verdict HandleKey(SDLKey key, Level* level, bool& keepGoing, bool& paused);
    void HandlePointer(const SDL_Event& event);
    // Drains the events of a paused frame; true when "p" ended the pause.
    bool ResumeRequested();
    void StepHeldDirections();
    bool AnyFrontOverheated() const;
    int Leave();
    int EndLevel(Level* level);

    SDL_Surface* display = nullptr;                                        // borrowed
    std::array<std::array<std::unique_ptr<Tile>, kRows>, kColumns> board;  // [column][row]; owned
    std::unique_ptr<Tile> currentPiece;
    std::unique_ptr<Tile> preview;
    std::unique_ptr<Animation> cursor;       // 70 % of full size, on the board
    std::unique_ptr<Animation> queueCursor;  // full size, framing the current piece under the queue
    std::unique_ptr<PieceQueue> queue;
    int cursorX = 0;
    int cursorY = 0;
    std::vector<std::unique_ptr<Animation>> shields;  // null once the coolant reached the piece
    std::vector<Tile*> fixedPieces;                   // preset pieces other than rocks; borrowed from board
    std::vector<StartTile*> startTiles;               // in the order they were placed; borrowed from board
    std::unique_ptr<LevelTimer> timer;
    std::vector<std::unique_ptr<Ball>> balls;
    std::unique_ptr<TempMeter> tempMeter;
    int fastForwardLatch = 0;
    int placeLatch = 0;
    HeldDirections heldDirections;
};
