#pragma once

#include <SDL/SDL.h>

#include <functional>

#include "media/FadeBlend.h"
#include "media/Sprite.h"

// One full picture shown in the middle of the screen: a fade in from black, a hold, and a fade out to black
// (the splash pictures, the level-completed and win pictures). The fades change the alpha of the sprite's
// private copy only, never the cached picture.
class Fader : public Sprite {
public:
    explicit Fader(SDL_Surface* source = nullptr);

    // Fades in over 500 ms, holds for a second (or, with `waitForConfirm`, until the player confirms) and
    // fades out over 500 ms. No events are taken during the fades but a quit
    // request, which ends the run at once. `whileShown`, when given, runs once the
    // picture stands complete, before the hold. Without a picture it returns at once and runs nothing.
    void Run(bool waitForConfirm, const std::function<void()>& whileShown = nullptr);

private:
    // Gives the blend its copy of the picture when the picture is in the display's format.
    void TakePicture();
    // The picture complete: `whileShown`, then the hold.
    void Hold(bool waitForConfirm, const std::function<void()>& whileShown);
    // Blacks out the picture's rectangle and draws the picture over it at `alpha`.
    void ShowAt(Uint8 alpha);
    // One fade of 500 ms, a step a frame, each at the alpha `alphaAt` gives for its moment; false when a quit
    // request cut it short.
    bool Fade(Uint8 (*alphaAt)(Uint32 elapsed));

    FadeBlend blend;  // holds the picture while it fades, where SDL's blend can be learned
};
