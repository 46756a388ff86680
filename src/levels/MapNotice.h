#pragma once

#include <SDL/SDL.h>

#include <string>

#include "media/OwnedSurface.h"

// What the campaign map tells the player about the progress file (a save that failed, a file kept aside): a
// red band of two lines across the map for a few seconds from the first frame that shows it.
class MapNotice {
public:
    // Replaces any notice shown; its few seconds start at the next Draw.
    void Show(const std::string& title, const std::string& detail);
    // Title and detail in one line; empty when there is nothing to tell.
    std::string GetText() const;
    // Draws the band over everything on `screen` and marks it changed. Returns true in the frame the notice
    // ends, when the caller redraws what it covered.
    bool Draw(SDL_Surface* screen);

private:
    std::string title;
    std::string detail;
    OwnedSurface titleText;
    OwnedSurface detailText;
    bool started = false;  // the clock's value alone cannot say: it may be 0 once every 49.7 days
    Uint32 startedAt = 0;
};
