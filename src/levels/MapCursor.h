#pragma once

#include <SDL/SDL.h>

#include <memory>

#include "core/HeldDirections.h"

class Animation;

// The campaign map's cursor: an animated frame the size of a cell over the grid of levels, and the arrows,
// stick and pad the player holds to step it from cell to cell. It never steps past the grid's edges; a step
// that is due at an edge is spent all the same, and the cursor just stays.
class MapCursor {
public:
    // The picture the cursor is drawn on; the map's logo starts from it too.
    static constexpr const char* kImage = "images/pipes/cursor.png";

    // Over a grid of `columns` x `rows` cells whose left edge is `left` pixels from the screen's.
    MapCursor(int left, int columns, int rows);
    ~MapCursor();

    // Puts the cursor on the cell (column, row), counted from the grid's top-left cell.
    void PlaceOn(int column, int row);
    // Its top-left corner on the screen.
    int GetX() const;
    int GetY() const;

    // An arrow key holds or releases its direction; false, changing nothing, for any other key.
    bool OnKeyDown(SDLKey key);
    void OnKeyUp(SDLKey key);
    // The stick and the pad as they stand in this frame.
    void ReadControls();
    // Nothing held any more, as when the chooser starts.
    void ClearHeld() { held.Clear(); }
    bool AnyHeld() const { return held.AnyHeld(); }
    // Steps once for every held direction that is due now.
    void StepHeld();

    void Start();
    void Stop();
    void Animate();
    void Draw();

private:
    std::unique_ptr<Animation> animation;
    HeldDirections held;
    const int left;
    const int columns;
    const int rows;
};
