/*
 * Checks that text is really on the display by rendering it a second time with SDL_ttf and
 * comparing the two pixel by pixel. PanelShowsCaption draws the score panel, measures the caption
 * to find where a centred one starts, and hands that corner to the comparison.
 */
#include "support/TextCheck.h"

#include "play/ScorePanel.h"
#include "support/TestSupport.h"

namespace testsupport {

int TextMismatches(TTF_Font* font, const std::string& text, int x, int y, SDL_Color ink) {
    if (!font) return -1;
    SDL_Surface* rendered = TTF_RenderText_Solid(font, text.c_str(), ink);
    if (!rendered) return -1;
    SDL_Surface* display = SDL_GetVideoSurface();
    int mismatches = 0;
    int inked = 0;
    SDL_LockSurface(rendered);
    for (int row = 0; row < rendered->h; ++row) {
        for (int column = 0; column < rendered->w; ++column) {
            const int screenX = x + column;
            const int screenY = y + row;
            // Skipped pixels add neither ink nor mismatches, so with no display at all the loop
            // counts nothing and the result is -1.
            if (!display || screenX < 0 || screenY < 0 || screenX >= display->w || screenY >= display->h) continue;
            // Solid rendering gives an 8-bit picture whose index 0 is the blank.
            const bool isInk = static_cast<const Uint8*>(rendered->pixels)[row * rendered->pitch + column] != 0;
            inked += isInk;
            // Wrong both ways: an inked pixel lacking the ink colour, or a blank one that has it.
            if (SameRgb(ScreenRgb(screenX, screenY), ink.r, ink.g, ink.b) != isInk) ++mismatches;
        }
    }
    SDL_UnlockSurface(rendered);
    SDL_FreeSurface(rendered);
    return inked == 0 ? -1 : mismatches;
}

SDL_Rect TextSize(TTF_Font* font, const std::string& text) {
    int width = 0;
    int height = 0;
    if (!font || TTF_SizeText(font, text.c_str(), &width, &height) != 0) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{0, 0, static_cast<Uint16>(width), static_cast<Uint16>(height)};
}

}  // namespace testsupport

namespace testsupport {

bool PanelShowsCaption(const std::string& caption) {
    ScorePanel& panel = ScorePanel::Instance();
    panel.Draw();
    TTF_Font* font = TTF_OpenFont("fonts/lcdm2u__.ttf", 14);
    const SDL_Rect size = TextSize(font, caption);
    // Centring halves both sizes: a 40-wide caption on a 100-wide panel starts 50 - 20 = 30 pixels
    // in.
    const int mismatches = TextMismatches(font, caption, panel.GetX() + panel.GetWidth() / 2 - size.w / 2,
                                          panel.GetY() + panel.GetHeight() / 2 - size.h / 2, SDL_Color{0, 255, 0, 0});
    if (font) TTF_CloseFont(font);
    // A font that failed to open gives -1, which counts as not shown.
    return mismatches == 0;
}

}  // namespace testsupport
