/*
 * Lets a bot's play be watched and broken off: each frame asks the watcher first, and the bot acts
 * only while the show goes on. The sign is drawn once, at construction, and lent to the display as
 * a stamp. StartLevel clears an earlier stop before the level's frames are read.
 */
#include "bot/DemoPlayer.h"

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include "core/QuitRequest.h"
#include "media/Display.h"
#include "media/ResourceManager.h"

namespace {

constexpr SDL_Color kSignInk{255, 220, 0, 0};
constexpr int kSignMargin = 2;

// "DEMO" on black, a pixel of black around it.
OwnedSurface MakeSign() {
    TTF_Font* font = ResourceManager::Instance().GetFont("LCD-small");
    const OwnedSurface text(font ? TTF_RenderText_Solid(font, "DEMO", kSignInk) : nullptr);
    SDL_Surface* screen = ResourceManager::Instance().GetScreen();
    // Without the font or the screen there is no sign, and the show runs unmarked.
    if (!text || !screen) return nullptr;
    const SDL_PixelFormat& format = *screen->format;
    OwnedSurface sign(SDL_CreateRGBSurface(SDL_SWSURFACE, text->w + 2 * kSignMargin, text->h + 2 * kSignMargin,
                                           format.BitsPerPixel, format.Rmask, format.Gmask, format.Bmask, 0));
    if (!sign) return nullptr;
    SDL_FillRect(sign.get(), nullptr, SDL_MapRGB(sign->format, 0, 0, 0));
    SDL_Rect where{kSignMargin, kSignMargin, 0, 0};
    SDL_BlitSurface(text.get(), nullptr, sign.get(), &where);
    return sign;
}

}  // namespace

DemoPlayer::DemoPlayer(int initialTemperature) : bot(initialTemperature), sign(MakeSign()) {
    if (SDL_Surface* screen = ResourceManager::Instance().GetScreen(); screen && sign)
        Display::Instance().SetStamp(sign.get(), screen->w - sign->w, screen->h - sign->h);
}

DemoPlayer::~DemoPlayer() {
    // This body runs before the members are destroyed, so the display lets go of the stamp before
    // its surface is freed.
    if (sign) Display::Instance().SetStamp(nullptr, 0, 0);
}

void DemoPlayer::StartLevel(const PlayScreen& screen) {
    stopped = false;
    watcher.Start();
    bot.StartLevel(screen);
}

std::vector<PlayIntent> DemoPlayer::ReadFrame(const PlayScreen& screen) {
    // Once stopped, the watcher is not asked again, and each later frame repeats the quit request.
    if (stopped || watcher.Stops()) {
        stopped = true;
        // The play screen leaves the level on it at the next frame, without a question, as for a closed
        // window.
        NoteQuitRequest();
        return {};
    }
    return bot.ReadFrame(screen);
}
