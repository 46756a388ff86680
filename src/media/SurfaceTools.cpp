/*
 * Reads and writes raw pixels and builds on them the colour keying, display conversion and
 * rectangle arithmetic used for drawing. ApplyColorKey first scans the picture through
 * HasTransparentPixels, which holds the lock while GetPixel reads, and then sets the key that
 * TransparentPixel maps to the picture's format. Nothing is remembered between calls. GetPixel and
 * PutPixel check no bounds, so callers keep the coordinates inside the surface and its pixels
 * accessible.
 */
#include "media/SurfaceTools.h"

#include <algorithm>

Uint32 GetPixel(const SDL_Surface* surface, int x, int y) {
    const int bytesPerPixel = surface->format->BytesPerPixel;
    // Rows lie `pitch` bytes apart, which can be more than width times pixel size because of
    // padding. With a pitch of 32 and 2-byte pixels, (3, 2) is at byte 2 * 32 + 3 * 2 = 70.
    const Uint8* pixel = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * bytesPerPixel;
    switch (bytesPerPixel) {
        case 1:
            return *pixel;
        case 2:
            return *reinterpret_cast<const Uint16*>(pixel);
        case 3:
            return pixel[0] | pixel[1] << 8 | pixel[2] << 16;
        case 4:
            return *reinterpret_cast<const Uint32*>(pixel);
        default:
            return 0;
    }
}

void PutPixel(SDL_Surface* surface, int x, int y, Uint32 value) {
    const int bytesPerPixel = surface->format->BytesPerPixel;
    Uint8* pixel = static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * bytesPerPixel;
    switch (bytesPerPixel) {
        case 1:
            *pixel = static_cast<Uint8>(value);
            break;
        case 2:
            *reinterpret_cast<Uint16*>(pixel) = static_cast<Uint16>(value);
            break;
        case 3:
            // Same byte order as GetPixel, so a value survives the round trip: 0x332211 is stored
            // as 0x11, 0x22, 0x33.
            pixel[0] = static_cast<Uint8>(value);
            pixel[1] = static_cast<Uint8>(value >> 8);
            pixel[2] = static_cast<Uint8>(value >> 16);
            break;
        case 4:
            *reinterpret_cast<Uint32*>(pixel) = value;
            break;
        default:
            break;
    }
}

Uint32 TransparentPixel(const SDL_PixelFormat* format) {
    return SDL_MapRGB(const_cast<SDL_PixelFormat*>(format), kColorKeyRed, kColorKeyGreen, kColorKeyBlue);
}

bool HasTransparentPixels(SDL_Surface* picture) { return HasTransparentPixelsInRows(picture, 0, picture->h); }

bool HasTransparentPixelsInRows(SDL_Surface* picture, int firstRow, int rows) {
    // Locking turns a run-length encoded picture back into plain pixels. When it fails the answer
    // is false, and ApplyColorKey then leaves the picture unkeyed.
    if (SDL_LockSurface(picture) != 0) return false;
    const Uint32 transparent = TransparentPixel(picture->format);
    bool found = false;
    // Of a 10-row picture, firstRow 8 with 4 rows scans rows 8 and 9; firstRow -2 with 4 rows
    // scans 0 and 1, as the end is counted from the unclamped start.
    const int end = std::min(picture->h, firstRow + rows);
    for (int y = std::max(firstRow, 0); y < end && !found; ++y) {
        for (int x = 0; x < picture->w && !found; ++x) found = GetPixel(picture, x, y) == transparent;
    }
    SDL_UnlockSurface(picture);
    return found;
}

Uint32 ColorKeyOf(const SDL_Surface* surface) {
#ifdef __EMSCRIPTEN__
    return TransparentPixel(surface->format);
#else
    return surface->format->colorkey;
#endif
}

void ApplyColorKey(SDL_Surface* picture) {
    if (HasTransparentPixels(picture)) {
        SDL_SetColorKey(picture, SDL_SRCCOLORKEY | SDL_RLEACCEL, TransparentPixel(picture->format));
    }
}

OwnedSurface ConvertForDisplay(SDL_Surface* source, const SDL_Surface* display) {
    if (!source || !display) return nullptr;
    OwnedSurface copy(SDL_ConvertSurface(source, display->format, SDL_SRCALPHA));
    // The conversion keeps the key but not its encoding. A browser's surfaces have neither: their keyed
    // pixels are transparent ones, which the conversion copies.
#ifndef __EMSCRIPTEN__
    if (copy && (copy->flags & SDL_SRCCOLORKEY)) {
        // The key is read back from the copy, not the source, because its pixel value depends on
        // the format.
        SDL_SetColorKey(copy.get(), SDL_SRCCOLORKEY | SDL_RLEACCEL, ColorKeyOf(copy.get()));
    }
#endif
    return copy;
}

SDL_Rect CentredPlacement(const SDL_Surface* picture, int centreX, int centreY) {
    // A picture 5 wide centred on 100 starts at 100 - 2 = 98 and covers 98 to 102.
    return SDL_Rect{static_cast<Sint16>(centreX - picture->w / 2),
                    static_cast<Sint16>(centreY - picture->h / 2), static_cast<Uint16>(picture->w),
                    static_cast<Uint16>(picture->h)};
}

SDL_Rect BlitCentred(SDL_Surface* picture, SDL_Surface* target, int centreX, int centreY) {
    SDL_Rect destination = CentredPlacement(picture, centreX, centreY);
    SDL_BlitSurface(picture, nullptr, target, &destination);
    return destination;
}

SDL_Rect MakeRect(int x, int y, int w, int h) {
    return SDL_Rect{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w),
                    static_cast<Uint16>(h)};
}

SDL_Rect RectUnion(const SDL_Rect& a, const SDL_Rect& b) {
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    // Far edges are compared, not widths: x 10, w 5 and x 12, w 10 give right 22 and width 12. An
    // empty rectangle still counts by its position and can stretch the union.
    const int right = std::max(a.x + a.w, b.x + b.w);
    const int bottom = std::max(a.y + a.h, b.y + b.h);
    return SDL_Rect{static_cast<Sint16>(left), static_cast<Sint16>(top), static_cast<Uint16>(right - left),
                    static_cast<Uint16>(bottom - top)};
}
