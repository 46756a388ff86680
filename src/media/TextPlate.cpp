/*
 * Paints a framed black plate straight onto the display and confines text and pictures to its
 * inside. Clear wipes the area, so it comes before any drawing; DrawLine and DrawPicture both end
 * in BlitInside, and Push then reports the whole area as changed.
 */
#include "media/TextPlate.h"

#include <SDL/SDL_ttf.h>

#include "media/Display.h"
#include "media/OwnedSurface.h"
#include "media/ResourceManager.h"
#include "media/SurfaceTools.h"

TextPlate::TextPlate(const SDL_Rect& area, SDL_Color frame)
    : display(ResourceManager::Instance().GetScreen()), area(area), frame(frame) {}

void TextPlate::Clear() const {
    if (!display) return;
    SDL_Rect outside = area;
    SDL_FillRect(display, &outside, SDL_MapRGB(display->format, frame.r, frame.g, frame.b));
    // Filled second, over the frame colour, so a one-pixel border remains: a 40 x 12 area gets a
    // 38 x 10 inside.
    SDL_Rect inside = MakeRect(area.x + 1, area.y + 1, area.w - 2, area.h - 2);
    SDL_FillRect(display, &inside, SDL_MapRGB(display->format, 0, 0, 0));
}

void TextPlate::DrawLine(const std::string& text, const char* fontName, SDL_Color ink, int centreY) const {
    TTF_Font* font = ResourceManager::Instance().GetFont(fontName);
    if (!display || !font || text.empty()) return;
    const OwnedSurface line(TTF_RenderText_Solid(font, text.c_str(), ink));
    if (!line) return;
    // A line wider than the plate starts left of it and loses both ends to the clip.
    const SDL_Rect place = CentredPlacement(line.get(), area.x + area.w / 2, centreY);
    BlitInside(line.get(), place.x, place.y);
}

void TextPlate::DrawPicture(SDL_Surface* picture, int x, int y) const {
    if (display && picture) BlitInside(picture, x, y);
}

void TextPlate::BlitInside(SDL_Surface* picture, int x, int y) const {
    SDL_Rect previousClip;
    // The clip rectangle belongs to the display, so it is put back afterwards; otherwise later
    // drawing elsewhere would be cut to this plate.
    SDL_GetClipRect(display, &previousClip);
    SDL_Rect inside = MakeRect(area.x + 1, area.y + 1, area.w - 2, area.h - 2);
    SDL_SetClipRect(display, &inside);
    SDL_Rect where = MakeRect(x, y, 0, 0);
    SDL_BlitSurface(picture, nullptr, display, &where);
    SDL_SetClipRect(display, &previousClip);
}

void TextPlate::Push() const {
    if (display) Display::Instance().MarkChanged(area.x, area.y, area.w, area.h);
}
