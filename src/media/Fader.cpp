#include "media/Fader.h"

#include <algorithm>

#include "core/AppState.h"
#include "core/Controls.h"
#include "core/FrameDelay.h"
#include "core/QuitRequest.h"
#include "media/Display.h"

namespace {

constexpr Uint32 kFadeMs = 500;
// A fade steps once a frame, at the pace of the play screen's loop: 50 steps a fade, some five levels of
// alpha apart, as smooth as the eye asks and a small part of the CPU.
constexpr int kStepState = StatePlay;

bool SameFormat(const SDL_PixelFormat* a, const SDL_PixelFormat* b) {
    return a->BitsPerPixel == b->BitsPerPixel && a->Rmask == b->Rmask && a->Gmask == b->Gmask &&
           a->Bmask == b->Bmask;
}

// How far a fade has got after `elapsed` ms, as an alpha of 0 to 255.
Uint8 FadeProgress(Uint32 elapsed) {
    return static_cast<Uint8>(std::min<Uint32>(elapsed * 255u / kFadeMs, 255u));
}

Uint8 FadeInAlpha(Uint32 elapsed) { return FadeProgress(elapsed); }

Uint8 FadeOutAlpha(Uint32 elapsed) { return static_cast<Uint8>(255 - FadeProgress(elapsed)); }

}  // namespace

// The blend's copy of the picture is made here: the second splash is made while the first is shown, where
// the copy costs no frame of its own.
Fader::Fader(SDL_Surface* source) : Sprite(source) { TakePicture(); }

void Fader::TakePicture() {
    if (GetSurface() && screen && SameFormat(GetSurface()->format, screen->format)) blend.Take(GetSurface());
}

void Fader::ShowAt(Uint8 alpha) {
    SDL_FillRect(screen, &rect, 0);
    if (blend.Prepare(alpha)) {
        blend.Draw(screen, &rect);
        Update();
        return;
    }
    SetPictureAlpha(alpha);
    Draw();
}

// Each step shows the alpha of its moment, so the fade looks the same however fast the machine draws; the
// last step is the fade's end (the whole picture, or black), and the pause between steps is a frame's, so a
// fade costs what a frame of any screen costs rather than the whole CPU.
bool Fader::Fade(Uint8 (*alphaAt)(Uint32 elapsed)) {
    const Uint32 start = SDL_GetTicks();
    int shownAlpha = -1;
    for (;;) {
        if (QuitRequested()) return false;
        const Uint32 elapsed = std::min(SDL_GetTicks() - start, kFadeMs);
        const Uint8 alpha = alphaAt(elapsed);
        // Two steps in one alpha would push the same pixels twice, and a step the display would not push
        // before the next one is drawn for nothing; the fade's end always shows.
        const bool seen = Display::Instance().IsPushDue() || elapsed == kFadeMs;
        if (alpha != shownAlpha && seen) {
            ShowAt(alpha);
            shownAlpha = alpha;
        }
        if (elapsed == kFadeMs) break;
        FrameDelay(kStepState);
    }
    Display::Instance().Flush();
    return true;
}

// A quit request cuts the picture short wherever it comes: the game is ending, and nothing is left to show.
void Fader::Run(bool waitForConfirm, const std::function<void()>& whileShown) {
    if (!GetSurface() || !screen || QuitRequested()) return;
    CenterAt(screen->w / 2, screen->h / 2);
    if (!blend.HasPicture()) TakePicture();
    const bool faded = Fade(FadeInAlpha);
    if (faded) Hold(waitForConfirm, whileShown);
    if (faded) Fade(FadeOutAlpha);
    blend.Drop();
    // Faded out: the picture's faded copy is not needed until the next run.
    DropPictureCopy();
}

void Fader::Hold(bool waitForConfirm, const std::function<void()>& whileShown) {
    if (whileShown) whileShown();
    if (waitForConfirm) {
        WaitForConfirm();
    } else {
        FrameDelay(StateSplash);
    }
}
