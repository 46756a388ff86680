#pragma once

#include <SDL/SDL.h>

#include "media/OwnedSurface.h"

// The picture a sprite or an animation frame shows. A picture the ResourceManager keeps for the whole run is
// shared as it is, already in the display's format, so a screen full of sprites holds no second copy of its
// art; any other picture is copied. A sprite that changes its picture (paints coolant into it, fades it)
// works on a private copy, made on its first change, so the shared picture never changes.
class SpritePicture {
public:
    SpritePicture() = default;
    // Shares `source` when the ResourceManager lends it in the format of `display`; copies it otherwise. A
    // null source leaves no picture.
    SpritePicture(SDL_Surface* source, const SDL_Surface* display);
    // Takes over a picture made for this sprite alone.
    explicit SpritePicture(OwnedSurface own);

    SpritePicture(SpritePicture&&) = default;
    SpritePicture& operator=(SpritePicture&&) = default;

    SDL_Surface* Get() const { return shown; }
    // The picture to change: the private copy, made now from the shared picture when there is none yet. Null
    // without a picture or when the copy cannot be made.
    SDL_Surface* Editable(const SDL_Surface* display);
    // Back to the shared picture, freeing the private copy and whatever was changed in it. A picture that was
    // never shared keeps its copy.
    void DropCopy();

private:
    SDL_Surface* shared = nullptr;  // borrowed from the ResourceManager's cache
    OwnedSurface copy;
    SDL_Surface* shown = nullptr;  // `shared` or `copy`
};
