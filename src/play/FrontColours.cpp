#include "play/FrontColours.h"

namespace {

constexpr Uint32 kFirstNeedle = 0x123456FF;
// After the first front's cyan: colours that none of the scale's purple, red, orange and yellow is near.
constexpr SDL_Color kLaterFronts[] = {{0, 255, 0, 0}, {255, 255, 255, 0}, {255, 0, 255, 0}};
constexpr int kLaterCount = sizeof(kLaterFronts) / sizeof(kLaterFronts[0]);

}  // namespace

Uint32 FrontColours::Pixel(const SDL_PixelFormat* format, int front) {
    if (front <= 0 || !format) return kFirstNeedle;
    const SDL_Color colour = kLaterFronts[(front - 1) % kLaterCount];
    return SDL_MapRGB(const_cast<SDL_PixelFormat*>(format), colour.r, colour.g, colour.b);
}

SDL_Color FrontColours::Colour(const SDL_PixelFormat* format, int front) {
    if (front > 0) return kLaterFronts[(front - 1) % kLaterCount];
    SDL_Color colour{0, 0, 0, 0};
    if (format)
        SDL_GetRGB(kFirstNeedle, const_cast<SDL_PixelFormat*>(format), &colour.r, &colour.g, &colour.b);
    return colour;
}
