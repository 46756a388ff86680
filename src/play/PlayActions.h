#pragma once

class PlayScreen;

// What a level in play lets its intents do, and the little the intents need to know of it. The play screen
// offers it; what applies the intents works through it alone.
class PlayActions {
public:
    // False, without moving, for a cell off the board; false, having moved, when there is no piece to lay.
    virtual bool MoveCursor(int x, int y) = 0;
    // Lays the current piece on the cursor's cell, or refuses with a sound.
    virtual void PlacePiece() = 0;
    virtual int GetCursorX() const = 0;
    virtual int GetCursorY() const = 0;
    // True once the coolant has left the start tiles: only then may the player hurry it.
    virtual bool CoolantRuns() const = 0;
    // The full redraw, as after a question box covered the board.
    virtual void Draw() = 0;
    // The screen as the player sees it, for a bot or a demo that plays in the player's place to look at.
    virtual const PlayScreen& Shown() const = 0;

protected:
    ~PlayActions() = default;
};
