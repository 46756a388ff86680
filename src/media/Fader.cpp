#include "media/Fader.h"

#include <algorithm>

#include "core/AppState.h"
#include "core/Controls.h"
#include "core/FrameDelay.h"
#include "core/QuitRequest.h"
#include "media/Display.h"

namespace {

constexpr Uint32 kFadeMs = 500;

// How far a fade has got after `elapsed` ms, as an alpha of 0 to 255.
Uint8 FadeProgress(Uint32 elapsed) {
    return static_cast<Uint8>(std::min<Uint32>(elapsed * 255u / kFadeMs, 255u));
}

}  // namespace

Fader::Fader(SDL_Surface* source) : Sprite(source) {}

void Fader::ShowAt(Uint8 alpha) {
    SetPictureAlpha(alpha);
    SDL_FillRect(screen, &rect, 0);
    Draw();
    // The fade paces itself instead of pausing through FrameDelay, so it shows each step itself.
    Display::Instance().Present();
    SDL_Delay(1);
}

// A quit request cuts the picture short wherever it comes: the game is ending, and nothing is left to show.
void Fader::Run(bool waitForConfirm, const std::function<void()>& whileShown) {
    if (!GetSurface() || !screen || QuitRequested()) return;
    const Uint32 fadeInStart = SDL_GetTicks();
    CenterAt(screen->w / 2, screen->h / 2);
    for (Uint32 elapsed; (elapsed = SDL_GetTicks() - fadeInStart) <= kFadeMs;) {
        if (QuitRequested()) return;
        ShowAt(FadeProgress(elapsed));
    }

    if (whileShown) whileShown();
    if (waitForConfirm) {
        WaitForConfirm();
    } else {
        FrameDelay(StateSplash);
    }

    const Uint32 fadeOutStart = SDL_GetTicks();
    for (Uint32 elapsed; (elapsed = SDL_GetTicks() - fadeOutStart) <= kFadeMs;) {
        if (QuitRequested()) return;
        ShowAt(static_cast<Uint8>(255 - FadeProgress(elapsed)));
    }
    // Faded out: the picture's faded copy is not needed until the next run.
    DropPictureCopy();
}
