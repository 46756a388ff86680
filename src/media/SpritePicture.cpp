/*
 * Keeps `shown` in step with whichever surface is on view: each function that replaces or frees
 * `copy` sets `shown` again, because the old pointer would dangle.
 */
#include "media/SpritePicture.h"

#include "media/ResourceManager.h"
#include "media/SurfaceTools.h"

namespace {

bool SameFormat(const SDL_PixelFormat* a, const SDL_PixelFormat* b) {
    return a->BitsPerPixel == b->BitsPerPixel && a->Rmask == b->Rmask && a->Gmask == b->Gmask &&
           a->Bmask == b->Bmask && a->Amask == b->Amask;
}

}  // namespace

SpritePicture::SpritePicture(SDL_Surface* source, const SDL_Surface* display) {
    if (!source || !display) return;
    if (ResourceManager::Instance().IsCachedImage(source) && SameFormat(source->format, display->format)) {
        shared = source;
        shown = source;
        return;
    }
    copy = ConvertForDisplay(source, display);
    shown = copy.get();
}

// `shown` may read `copy` here because members are initialised in declaration order, and `copy` is
// declared first.
SpritePicture::SpritePicture(OwnedSurface own) : copy(std::move(own)), shown(copy.get()) {}

SDL_Surface* SpritePicture::Editable(const SDL_Surface* display) {
    if (!copy && shared) {
        copy = ConvertForDisplay(shared, display);
        shown = copy.get();
    }
    return copy.get();
}

void SpritePicture::DropCopy() {
    // Without a shared picture to fall back on, freeing the copy would leave nothing to show.
    if (!shared) return;
    copy.reset();
    shown = shared;
}
