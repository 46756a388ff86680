#pragma once

#include <SDL/SDL.h>

class SettingsKeeper;

// The music volume as the main menu's volume keys change it (the handheld's two keys, "+" and "-"): a press
// steps once at once, however short, and a key held on steps again every 150 ms, each step an even sixteenth
// of the range. A small bar at the bottom of the menu shows the volume for a second after each change.
class MenuVolume {
public:
    static constexpr int kSteps = 16;
    static constexpr int kStep = 128 / kSteps;
    static constexpr Uint32 kRepeatMs = 150;
    static constexpr Uint32 kBarShownMs = 1000;
    // Where the bar stands: below the buttons' swing.
    static constexpr int kBarX = 96;
    static constexpr int kBarY = 218;
    static constexpr int kBarWidth = 128;
    static constexpr int kBarHeight = 12;

    // `keeper` (borrowed, may be null) remembers each change.
    void UseSettingsKeeper(SettingsKeeper* keeper) { settingsKeeper = keeper; }

    // A keyboard press seen as an event: +1 up, -1 down. It steps at once.
    void Press(int direction, Uint32 now);
    // The keys held in this frame, +1 up, -1 down, 0 none: a fresh hold steps at once, a held one every
    // kRepeatMs.
    void Hold(int direction, Uint32 now);
    // Draws the bar on `screen` while it is due, and once its second is over puts `background` back under
    // it; the area drawn is marked changed.
    void UpdateBar(SDL_Surface* screen, SDL_Surface* background, Uint32 now);
    bool BarShown() const { return barShown; }

private:
    void Step(int direction, Uint32 now);
    void DrawBar(SDL_Surface* screen) const;

    SettingsKeeper* settingsKeeper = nullptr;
    int heldDirection = 0;
    Uint32 lastStep = 0;
    Uint32 changedAt = 0;
    bool barDue = false;    // a change not yet drawn
    bool barShown = false;  // on the screen now
};
