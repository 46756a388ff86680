#pragma once

#include <SDL/SDL.h>

#include "media/OwnedSurface.h"

// A decoded picture made into what ResourceManager::GetImage hands out (SDL_DisplayFormat's copy in the
// display's format, keyed where it has the transparent colour), a band of rows at a time: a help page's
// conversion takes some 5 M instructions on the handheld's CPU, a frame's worth, and is spread over the
// frames of the screens that idle before it. The result is the same whatever the bands.
class PictureConversion {
public:
    explicit PictureConversion(OwnedSurface decoded);

    // Converts up to `rows` more rows in the display's current format, starting again if that format has
    // changed since the last band. A picture with a key or an alpha of its own is converted whole at once.
    void Step(int rows);
    // Every row converted (or the conversion failed): Finish only hands over, unless the display's format
    // changes first.
    bool IsDone() const { return failed || !decoded || rowsDone >= decoded->h; }
    // Converts what is left and hands the picture over; null when there is no display or the conversion
    // failed (SDL's error says why).
    OwnedSurface Finish();

private:
    void Start();
    bool InDisplayFormat() const;

    OwnedSurface decoded;
    OwnedSurface converted;
    int rowsDone = 0;
    bool keyed = false;  // the transparent colour was seen in the rows converted so far
    bool failed = false;
};
