/*
 * Makes a display-format copy of a decoded surface and describes in words how one surface differs
 * from another. PictureDifference stops at the first kind of mismatch it finds, and the pixel
 * comparison comes last because it relies on equal sizes and formats.
 */
#include "support/SamePicture.h"

#include <cstring>
#include <sstream>

#include "media/SurfaceTools.h"

namespace testsupport {

OwnedSurface DisplayFormatOf(SDL_Surface* decoded) {
    if (!decoded) return nullptr;
    OwnedSurface converted(SDL_DisplayFormat(decoded));
    // A failed conversion skips the key and comes back as null too.
    if (converted) ApplyColorKey(converted.get());
    return converted;
}

namespace {

int DifferingRows(SDL_Surface* actual, SDL_Surface* expected) {
    // SDL may hold a surface RLE-encoded or in video memory, so its pixels are only read between
    // lock and unlock.
    SDL_LockSurface(actual);
    SDL_LockSurface(expected);
    // The pitch can include padding after the visible pixels, which must not count: 3 pixels of 2
    // bytes compare 6 bytes even where the pitch is 8.
    const std::size_t rowBytes = static_cast<std::size_t>(actual->w) * actual->format->BytesPerPixel;
    int differing = 0;
    for (int y = 0; y < actual->h; ++y) {
        const auto* a = static_cast<const Uint8*>(actual->pixels) + y * actual->pitch;
        const auto* e = static_cast<const Uint8*>(expected->pixels) + y * expected->pitch;
        if (std::memcmp(a, e, rowBytes) != 0) ++differing;
    }
    SDL_UnlockSurface(expected);
    SDL_UnlockSurface(actual);
    return differing;
}

}  // namespace

std::string PictureDifference(SDL_Surface* actual, SDL_Surface* expected) {
    if (!actual || !expected) return actual ? "no expected picture" : "no picture";
    std::ostringstream difference;
    if (actual->w != expected->w || actual->h != expected->h) {
        difference << "size " << actual->w << "x" << actual->h << ", not " << expected->w << "x"
                   << expected->h;
        return difference.str();
    }
    const SDL_PixelFormat& a = *actual->format;
    const SDL_PixelFormat& e = *expected->format;
    if (a.BitsPerPixel != e.BitsPerPixel || a.Rmask != e.Rmask || a.Gmask != e.Gmask || a.Bmask != e.Bmask ||
        a.Amask != e.Amask) {
        return "another pixel format";
    }
    // Other flag bits are ignored.
    const Uint32 flags = SDL_SRCCOLORKEY | SDL_SRCALPHA | SDL_RLEACCEL | SDL_RLEACCELOK | SDL_HWSURFACE;
    if ((actual->flags & flags) != (expected->flags & flags)) {
        difference << std::hex << "flags 0x" << (actual->flags & flags) << ", not 0x"
                   << (expected->flags & flags);
        return difference.str();
    }
    // Compared even when the flags leave them switched off.
    if (a.colorkey != e.colorkey || a.alpha != e.alpha) return "another key or alpha";
    const int rows = DifferingRows(actual, expected);
    if (rows != 0) difference << rows << " rows differ";
    return difference.str();
}

}  // namespace testsupport
