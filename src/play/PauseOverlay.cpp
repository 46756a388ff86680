#include "play/PauseOverlay.h"

#include <SDL/SDL_ttf.h>

#include <algorithm>
#include <ostream>

#include "core/Log.h"
#include "media/Display.h"
#include "media/ResourceManager.h"
#include "media/SurfaceTools.h"
#include "media/TextPlate.h"

namespace {

constexpr SDL_Color kInk{0, 255, 0, 0};  // the score panel's green
// Wide enough for the title when the font is missing, so the box still shows.
constexpr int kEmptyWidth = 60;
// The instruments' strip left of the board.
constexpr int kStripCentreX = 40;
constexpr int kStripCentreY = 120;
constexpr int kStripWidth = 80;

int TextWidth(const char* fontName, const char* text) {
    TTF_Font* font = ResourceManager::Instance().GetFont(fontName);
    int width = 0;
    int height = 0;
    if (!font || TTF_SizeText(font, text, &width, &height) != 0) return 0;
    return width;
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

PauseOverlay::PauseOverlay() : PauseOverlay(kStripCentreX, kStripCentreY) {}

PauseOverlay::PauseOverlay(int x, int y)
    : display(ResourceManager::Instance().GetScreen()), centreX(x), centreY(y) {}

int PauseOverlay::ContentWidth() const {
    int width = TextWidth("LCD", kTitle);
    for (const char* line : kHowToResume) width = std::max(width, TextWidth("LCD-small", line));
    if (width == 0) {
        Log(0) << "ERROR: Can't render the pause notice" << std::endl;
        return kEmptyWidth;
    }
    return width;
}

void PauseOverlay::Show() {
    if (IsShown() || !display) return;
    // No wider than the strip, which it must not spill out of onto the board.
    const int width = std::min(ContentWidth() + 2 * kPadding, kStripWidth);
    const int height = LineCentreY(1) + kLineHeight / 2 + kPadding;
    area = MakeRect(centreX - width / 2, centreY - height / 2, width, height);
    underneath = CopyOf(display, area);
    if (!underneath) return;  // without a copy it could not be taken off again
    const TextPlate box(area, kInk);
    box.Clear();
    box.DrawLine(kTitle, "LCD", kInk, area.y + TitleCentreY());
    for (int line = 0; line < 2; ++line)
        box.DrawLine(kHowToResume[line], "LCD-small", kInk, area.y + LineCentreY(line));
    box.Push();
}

void PauseOverlay::Hide() {
    if (!IsShown()) return;
    SDL_Rect where = area;
    SDL_BlitSurface(underneath.get(), nullptr, display, &where);
    underneath.reset();
    Display::Instance().MarkChanged(area.x, area.y, area.w, area.h);
}
