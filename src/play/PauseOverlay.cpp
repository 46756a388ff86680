#include "play/PauseOverlay.h"

#include <SDL/SDL_ttf.h>

#include <ostream>

#include "core/Log.h"
#include "media/Display.h"
#include "media/ResourceManager.h"

namespace {

constexpr int kPadding = 8;
constexpr SDL_Color kInk{0, 255, 0, 0};  // the score panel's green
const char* const kText = "PAUSED";
// Wide and high enough for the word when the font is missing, so the box still shows.
constexpr int kEmptyWidth = 60;
constexpr int kEmptyHeight = 14;

OwnedSurface RenderPaused() {
    TTF_Font* font = ResourceManager::Instance().GetFont("LCD");
    OwnedSurface text(font ? TTF_RenderText_Solid(font, kText, kInk) : nullptr);
    if (!text) Log(0) << "ERROR: Can't render the pause notice" << std::endl;
    return text;
}

// A software copy of `area` of `source`, in the source's pixel format; null when it cannot be made.
OwnedSurface CopyOf(SDL_Surface* source, SDL_Rect area) {
    const SDL_PixelFormat& format = *source->format;
    OwnedSurface copy(SDL_CreateRGBSurface(SDL_SWSURFACE, area.w, area.h, format.BitsPerPixel, format.Rmask,
                                           format.Gmask, format.Bmask, format.Amask));
    if (copy) SDL_BlitSurface(source, &area, copy.get(), nullptr);
    return copy;
}

}  // namespace

PauseOverlay::PauseOverlay(int x, int y)
    : display(ResourceManager::Instance().GetScreen()), centreX(x), centreY(y) {}

void PauseOverlay::Show() {
    if (IsShown() || !display) return;
    const OwnedSurface text = RenderPaused();
    const int width = (text ? text->w : kEmptyWidth) + 2 * kPadding;
    const int height = (text ? text->h : kEmptyHeight) + 2 * kPadding;
    area = SDL_Rect{static_cast<Sint16>(centreX - width / 2), static_cast<Sint16>(centreY - height / 2),
                    static_cast<Uint16>(width), static_cast<Uint16>(height)};
    underneath = CopyOf(display, area);
    if (!underneath) return;  // without a copy it could not be taken off again
    DrawBox(text.get());
    Display::Instance().MarkChanged(area.x, area.y, area.w, area.h);
}

void PauseOverlay::Hide() {
    if (!IsShown()) return;
    SDL_Rect where = area;
    SDL_BlitSurface(underneath.get(), nullptr, display, &where);
    underneath.reset();
    Display::Instance().MarkChanged(area.x, area.y, area.w, area.h);
}

// A black box with a one-pixel frame in the ink's colour, the text centred in it.
void PauseOverlay::DrawBox(SDL_Surface* text) {
    const Uint32 ink = SDL_MapRGB(display->format, kInk.r, kInk.g, kInk.b);
    SDL_Rect frame = area;
    SDL_FillRect(display, &frame, ink);
    SDL_Rect inside{static_cast<Sint16>(area.x + 1), static_cast<Sint16>(area.y + 1),
                    static_cast<Uint16>(area.w - 2), static_cast<Uint16>(area.h - 2)};
    SDL_FillRect(display, &inside, SDL_MapRGB(display->format, 0, 0, 0));
    if (!text) return;
    SDL_Rect where{static_cast<Sint16>(area.x + kPadding), static_cast<Sint16>(area.y + kPadding), 0, 0};
    SDL_BlitSurface(text, nullptr, display, &where);
}
