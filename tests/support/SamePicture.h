#pragma once

#include <SDL/SDL.h>

#include <string>

#include "media/OwnedSurface.h"

namespace testsupport {

// The picture ResourceManager::GetImage makes of `decoded` when it loads on the spot: SDL_DisplayFormat's
// copy, keyed where it has the transparent colour. Null when `decoded` is.
OwnedSurface DisplayFormatOf(SDL_Surface* decoded);

// How `actual` differs from `expected` ("" when it is the same picture exactly: size, pixel format, the key
// and alpha flags and values, and every pixel's bytes), for EXPECT_EQ(..., "").
std::string PictureDifference(SDL_Surface* actual, SDL_Surface* expected);

}  // namespace testsupport
