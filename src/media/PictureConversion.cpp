#include "media/PictureConversion.h"

#include <algorithm>
#include <utility>

#include "media/SurfaceTools.h"

namespace {

bool SameFormat(const SDL_PixelFormat& a, const SDL_PixelFormat& b) {
    return a.BitsPerPixel == b.BitsPerPixel && a.Rmask == b.Rmask && a.Gmask == b.Gmask &&
           a.Bmask == b.Bmask && a.Amask == b.Amask;
}

// SDL_ConvertSurface treats a key or an alpha of the picture's own in steps of its own; those pictures
// (none of the help pages) are left to it whole.
bool ConvertsInBands(const SDL_Surface& picture) {
    return !(picture.flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA));
}

}  // namespace

PictureConversion::PictureConversion(OwnedSurface decoded) : decoded(std::move(decoded)) {}

bool PictureConversion::InDisplayFormat() const {
    const SDL_Surface* display = SDL_GetVideoSurface();
    return converted && display && SameFormat(*converted->format, *display->format);
}

// The surface SDL_DisplayFormat makes for a picture of no key nor alpha, on a display in system memory.
void PictureConversion::Start() {
    rowsDone = 0;
    keyed = false;
    converted.reset();
    SDL_Surface* display = SDL_GetVideoSurface();
    // A display in video memory or with a palette is not the game's: its pictures load on the spot.
    if (!display || (display->flags & SDL_HWSURFACE) || display->format->palette) {
        failed = true;
        return;
    }
    if (!ConvertsInBands(*decoded)) {
        converted.reset(SDL_DisplayFormat(decoded.get()));
        if (converted) ApplyColorKey(converted.get());
        failed = !converted;
        rowsDone = decoded->h;
        return;
    }
    const SDL_PixelFormat& format = *display->format;
    converted.reset(SDL_CreateRGBSurface(SDL_SWSURFACE | (decoded->flags & SDL_RLEACCELOK), decoded->w,
                                         decoded->h, format.BitsPerPixel, format.Rmask, format.Gmask,
                                         format.Bmask, format.Amask));
    failed = !converted;
    if (converted) SDL_SetClipRect(converted.get(), &decoded->clip_rect);
}

void PictureConversion::Step(int rows) {
    if (failed || !decoded) return;
    if (!InDisplayFormat()) Start();
    if (failed || rowsDone >= decoded->h) return;
    const int band = std::min(rows, decoded->h - rowsDone);
    SDL_Rect area = MakeRect(0, rowsDone, decoded->w, band);
    SDL_Rect same = area;
    if (SDL_LowerBlit(decoded.get(), &area, converted.get(), &same) != 0) {
        failed = true;
        return;
    }
    keyed = keyed || HasTransparentPixelsInRows(converted.get(), rowsDone, band);
    rowsDone += band;
}

OwnedSurface PictureConversion::Finish() {
    if (decoded) Step(decoded->h);
    if (failed || !InDisplayFormat()) return nullptr;
    if (keyed)
        SDL_SetColorKey(converted.get(), SDL_SRCCOLORKEY | SDL_RLEACCEL, TransparentPixel(converted->format));
    decoded.reset();
    return std::move(converted);
}
