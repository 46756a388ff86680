#pragma once

#include <SDL/SDL.h>

#include <memory>

// Frees an SDL surface when its owner drops it: the pictures a class makes for itself (converted or scaled
// copies, rendered text), as opposed to the shared ones the ResourceManager keeps.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using OwnedSurface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
