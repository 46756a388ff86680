/*
 * Tells the player that another copy is running, then gives back the exit status. Tell logs the
 * message first, so it is out even without a display; with a screen it draws the fixed lines
 * centred on black and waits for input or the time limit.
 */
#include "app/SecondCopyNotice.h"

#include <SDL/SDL_ttf.h>

#include <ostream>

#include "core/AppState.h"
#include "core/FrameDelay.h"
#include "core/Log.h"
#include "media/Display.h"
#include "media/ResourceManager.h"

namespace {

// The display is 320 pixels wide: short lines, each centred.
const char* const kScreenLines[] = {"Thermaze is already running", "on this progress.", "",
                                    "Close the other game first.", "This one ends and saves nothing."};
constexpr int kLineHeight = 18;
const SDL_Color kTextColour{255, 255, 255, 0};

}  // namespace

SecondCopyNotice::SecondCopyNotice(const std::string& progressFile)
    : message("thermaze: another copy of the game is already running on the progress '" + progressFile +
              "'; close it first. This copy ends and changes nothing.") {}

int SecondCopyNotice::Tell() const {
    Log(0) << message << std::endl;
    if (ResourceManager::Instance().GetScreen()) {
        Show();
        WaitForPlayerOrTime();
    }
    return kStatus;
}

void SecondCopyNotice::Show() const {
    SDL_Surface* screen = ResourceManager::Instance().GetScreen();
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    // With a screen, the font engine started with it.
    TTF_Font* font = ResourceManager::Instance().GetFont("default");
    const int lines = static_cast<int>(sizeof kScreenLines / sizeof *kScreenLines);
    // Centres the block of lines: five lines of 18 take 90 pixels, so on a screen 240 high the
    // first starts at y 75.
    int y = (screen->h - lines * kLineHeight) / 2;
    for (const char* line : kScreenLines) {
        // An empty line draws nothing but still moves y on, which makes the gap. Without a font
        // only the black screen is shown.
        if (font && *line) {
            if (SDL_Surface* text = TTF_RenderText_Solid(font, line, kTextColour)) {
                // The blit takes only the position from this rectangle; its size is ignored.
                SDL_Rect where{static_cast<Sint16>((screen->w - text->w) / 2), static_cast<Sint16>(y), 0, 0};
                SDL_BlitSurface(text, nullptr, screen, &where);
                SDL_FreeSurface(text);
            }
        }
        y += kLineHeight;
    }
    Display::Instance().MarkChanged(0, 0, screen->w, screen->h);
}

void SecondCopyNotice::WaitForPlayerOrTime() const {
    const Uint32 since = SDL_GetTicks();
    // The unsigned difference stays right even when the tick counter wraps round to 0.
    while (SDL_GetTicks() - since < kShownMs) {
        FrameDelay(StateMainMenu);
        SDL_Event event;
        // Empties the queue each round; events such as key releases and mouse motion are dropped
        // and don't end the wait.
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
                case SDL_KEYDOWN:
                case SDL_MOUSEBUTTONDOWN:
                case SDL_JOYBUTTONDOWN:
                case SDL_QUIT:
                    return;
                default:
                    break;
            }
        }
    }
}
