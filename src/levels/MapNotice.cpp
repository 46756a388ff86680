/*
 * Renders both lines of a notice once, in Show, so that Draw only has to fill the band and blit
 * them in each frame. The first Draw starts the clock, and the Draw that finds the time used up
 * clears the text. An empty title is the state in which nothing is shown.
 */
#include "levels/MapNotice.h"

#include <SDL/SDL_ttf.h>

#include "media/Display.h"
#include "media/ResourceManager.h"

namespace {

constexpr Uint32 kNoticeMs = 5000;
constexpr int kNoticeTop = 96;
constexpr Uint16 kNoticeHeight = 48;
constexpr SDL_Color kNoticeBand = {120, 0, 0, 0};
constexpr SDL_Color kNoticeInk = {255, 255, 0, 0};

}  // namespace

void MapNotice::Show(const std::string& newTitle, const std::string& newDetail) {
    title = newTitle;
    detail = newDetail;
    started = false;
    titleText.reset();
    detailText.reset();
    if (TTF_Font* font = ResourceManager::Instance().GetFont("LCD")) {
        titleText.reset(TTF_RenderText_Solid(font, title.c_str(), kNoticeInk));
        detailText.reset(TTF_RenderText_Solid(font, detail.c_str(), kNoticeInk));
    }
}

std::string MapNotice::GetText() const {
    if (title.empty()) return "";
    return title + " " + detail;
}

// Drawn over everything in every frame while it lasts, so no animation covers it.
bool MapNotice::Draw(SDL_Surface* screen) {
    if (title.empty() || !screen) return false;
    const Uint32 now = SDL_GetTicks();
    if (!started) {
        started = true;
        startedAt = now;
    }
    // Unsigned subtraction survives the clock's wrap: started at 4294967000 and now at 704 gives
    // 1000 ms.
    if (now - startedAt >= kNoticeMs) {
        title.clear();
        detail.clear();
        return true;
    }
    SDL_Rect band = {0, kNoticeTop, static_cast<Uint16>(screen->w), kNoticeHeight};
    SDL_FillRect(screen, &band, SDL_MapRGB(screen->format, kNoticeBand.r, kNoticeBand.g, kNoticeBand.b));
    const int lineHeight = kNoticeHeight / 2;
    int y = kNoticeTop;
    for (SDL_Surface* line : {titleText.get(), detailText.get()}) {
        // A line is null without the font or when rendering failed; the band still appears and the
        // other line keeps its place.
        if (line) {
            SDL_Rect place = {static_cast<Sint16>((screen->w - line->w) / 2),
                              static_cast<Sint16>(y + (lineHeight - line->h) / 2), 0, 0};
            SDL_BlitSurface(line, nullptr, screen, &place);
        }
        y += lineHeight;
    }
    Display::Instance().MarkChanged(band.x, band.y, band.w, band.h);
    return false;
}
