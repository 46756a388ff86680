#pragma once

#include <deque>
#include <memory>

#include "media/Sprite.h"

class Level;
class Tile;

// The column of upcoming pieces beside the board: five pieces dealt at random from the level's mix, stacked
// upwards from the bottom of the queue picture. Taking the bottom piece slides it out below the queue while
// the others slide one place down and a new one appears on top. The same kind never comes twice in a row.
class PieceQueue : public Sprite {
public:
    static constexpr const char* kPicture = "images/queue.png";

    // Borrows the level for as long as the queue lives.
    explicit PieceQueue(const Level* level);
    ~PieceQueue() override;

    // The bottom piece, now the caller's; null when the queue is empty (a mix that deals nothing).
    std::unique_ptr<Tile> Take();
    // Deals pieces until one may follow the current top piece and puts it on top; returns it (still owned by
    // the queue). A mix of one kind cannot satisfy that, so after a bounded number of deals the last piece
    // is kept as it is. Null, with nothing added, when the level deals no piece at all.
    Tile* AddRandomPiece();
    // Whether `piece` may follow the top piece: its kind name differs. A null piece is never accepted.
    bool Accepts(const Tile* piece) const;

    void Tick();
    // The queue picture, then every piece from the top down.
    void Draw() override;

    int GetCount() const { return static_cast<int>(pieces.size()); }
    // Place 1 is the bottom one, 5 the top; null past the end.
    const Tile* GetPiece(int place) const;

private:
    // Top-left corner of place `place` (1 bottom to 5 top; 0 is the exit just below the queue) for a piece of
    // `piece`'s size.
    SDL_Rect PlaceOf(int place, const Tile& piece) const;

    std::deque<std::unique_ptr<Tile>> pieces;  // front: the next to be taken
    const Level* level;                        // borrowed
};
