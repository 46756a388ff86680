#pragma once

#include <SDL/SDL.h>

#include "media/OwnedSurface.h"

// The pixel work every drawing class shares: raw pixel access, the transparent colour of the game's pictures,
// copies in the display's format and pictures blitted centred on a point.

// Transparent colour of every picture: RGB (0, 255, 255).
constexpr Uint8 kColorKeyRed = 0;
constexpr Uint8 kColorKeyGreen = 255;
constexpr Uint8 kColorKeyBlue = 255;

// Raw pixel access for software surfaces the game made itself; neither locks the surface. The value is a
// pixel of the surface's own format, 1 to 4 bytes (3 bytes low byte first); other depths read 0 and write
// nothing.
Uint32 GetPixel(const SDL_Surface* surface, int x, int y);
void PutPixel(SDL_Surface* surface, int x, int y, Uint32 value);

// The transparent colour as a pixel of `format`.
Uint32 TransparentPixel(const SDL_PixelFormat* format);
// True when some pixel of `picture` is the transparent colour. Locks the surface, so encoded pictures read
// too.
bool HasTransparentPixels(SDL_Surface* picture);
// The same for the rows firstRow to firstRow + rows - 1 only (those inside the picture).
bool HasTransparentPixelsInRows(SDL_Surface* picture, int firstRow, int rows);

// The pixel value a keyed surface is keyed with. A browser's surfaces keep no key (their keyed pixels are
// transparent ones): there, the transparent colour's pixel.
Uint32 ColorKeyOf(const SDL_Surface* surface);
// Makes the transparent colour transparent on `picture` when it has a pixel of it, run-length encoded so that
// a blit skips whole runs. Art without one stays unkeyed: SDL then blits it as a plain copy instead of
// comparing every pixel with the key.
void ApplyColorKey(SDL_Surface* picture);

// A copy of `source` in the pixel format of `display`; a colour key (run-length encoded) and a surface alpha
// carry over. Null when either is null or SDL cannot make the copy.
OwnedSurface ConvertForDisplay(SDL_Surface* source, const SDL_Surface* display);

// The rectangle at (x, y) of w x h, in SDL's 16-bit fields.
SDL_Rect MakeRect(int x, int y, int w, int h);
// The smallest rectangle holding both.
SDL_Rect RectUnion(const SDL_Rect& a, const SDL_Rect& b);

// Where `picture` goes to be centred on (centreX, centreY), halves rounded down; width and height are the
// picture's.
SDL_Rect CentredPlacement(const SDL_Surface* picture, int centreX, int centreY);
// Blits the whole `picture` onto `target` centred on (centreX, centreY); returns the destination rectangle as
// SDL's clipping left it.
SDL_Rect BlitCentred(SDL_Surface* picture, SDL_Surface* target, int centreX, int centreY);
