#pragma once

#include <SDL/SDL.h>

#include <string>

// A black plate with a one-pixel frame on the display and short lines of text on it: the small readouts of
// the play screen and the campaign map. Everything drawn on it is cut at the plate's edge, so a text wider
// than the plate (a longer number, a wider face) never spills onto what lies beside it.
class TextPlate {
public:
    TextPlate(const SDL_Rect& area, SDL_Color frame);

    // Paints the empty plate over whatever was there; nothing without a display.
    void Clear() const;
    // `text` in the named font and `ink`, centred on the plate's middle column with its line centred on
    // `centreY`. Nothing when the font or the display is missing.
    void DrawLine(const std::string& text, const char* fontName, SDL_Color ink, int centreY) const;
    // The whole `picture` with its top-left corner at (x, y), cut at the plate's edge.
    void DrawPicture(SDL_Surface* picture, int x, int y) const;
    // Pushes the plate's rectangle to the display at the frame's end.
    void Push() const;

    const SDL_Rect& GetArea() const { return area; }

private:
    void BlitInside(SDL_Surface* picture, int x, int y) const;

    SDL_Surface* display = nullptr;  // borrowed
    SDL_Rect area;
    SDL_Color frame;
};
