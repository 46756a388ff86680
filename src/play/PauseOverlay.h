#pragma once

#include <SDL/SDL.h>

#include "media/OwnedSurface.h"

// The sign that the game is paused: "PAUSED" in the LCD font on a dark, framed box over the middle of the
// board. Show keeps a copy of what the box covers and Hide puts it back, so the screen returns exactly as it
// was, whatever was drawn there.
class PauseOverlay {
public:
    // The box is centred on (centreX, centreY) of the display.
    PauseOverlay(int centreX, int centreY);

    // Draws the box and pushes it; nothing when it is already shown or there is no display. Without the font
    // the box is shown empty, with one logged line.
    void Show();
    // Restores what Show covered and pushes it; nothing when it is not shown.
    void Hide();
    bool IsShown() const { return underneath != nullptr; }
    // Where the box is (or was last); empty before the first Show.
    SDL_Rect GetRect() const { return area; }

private:
    void DrawBox(SDL_Surface* text);

    SDL_Surface* display = nullptr;  // borrowed
    int centreX = 0;
    int centreY = 0;
    SDL_Rect area{0, 0, 0, 0};
    OwnedSurface underneath;  // what the box covers; null while hidden
};
