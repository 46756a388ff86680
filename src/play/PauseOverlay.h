#pragma once

#include <SDL/SDL.h>

#include "media/OwnedSurface.h"

// The sign that the game is paused: "PAUSED" in the LCD font and how to go on, "press P" "to resume" (SELECT
// on the handheld) in its small size, on a dark, framed box. The play screen shows it over the middle of the instruments' strip, so
// the board stays in sight. Show keeps a copy of what the box covers and Hide puts it back, so the screen
// returns exactly as it was, whatever was drawn there.
class PauseOverlay {
public:
    // The box is centred on the middle of the 80-pixel instruments' strip.
    PauseOverlay();
    // The box is centred on (centreX, centreY) of the display.
    PauseOverlay(int centreX, int centreY);

    // Draws the box and pushes it; nothing when it is already shown or there is no display. Without the font
    // the box is shown empty, with one logged line.
    void Show();
    // Restores what Show covered and pushes it; nothing when it is not shown.
    void Hide();
    bool IsShown() const { return underneath != nullptr; }
    // Where the box is (or was last); empty before the first Show.
    SDL_Rect GetRect() const { return area; }

    static constexpr const char* kTitle = "PAUSED";
#ifdef THERMAZE_HANDHELD
    // The handheld has no P key: its Select button pauses and resumes.
    static constexpr const char* kHowToResume[] = {"press SELECT", "to resume"};
#else
    static constexpr const char* kHowToResume[] = {"press P", "to resume"};
#endif
    // The middle rows of the title and of the two lines below it, from the box's top.
    static int TitleCentreY() { return kPadding + kTitleHeight / 2; }
    static int LineCentreY(int line) {
        return kPadding + kTitleHeight + kLineHeight * line + kLineHeight / 2;
    }

private:
    static constexpr int kPadding = 5;
    static constexpr int kTitleHeight = 16;
    static constexpr int kLineHeight = 11;

    int ContentWidth() const;

    SDL_Surface* display = nullptr;  // borrowed
    int centreX = 0;
    int centreY = 0;
    SDL_Rect area{0, 0, 0, 0};
    OwnedSurface underneath;  // what the box covers; null while hidden
};
