#pragma once

#include <SDL/SDL.h>

// The colour that tells the coolant fronts of a level apart: each front's needle on the meter, its number
// beside the meter and the mark on the start tile it came from share it. Fronts are counted in the order
// their start tiles were placed.
class FrontColours {
public:
    // As a pixel of `format`. The first front keeps the needle's long-standing value, of which a 16-bit
    // display keeps the low 16 bits.
    static Uint32 Pixel(const SDL_PixelFormat* format, int front);
    // The same colour as the display shows it.
    static SDL_Color Colour(const SDL_PixelFormat* format, int front);
};
