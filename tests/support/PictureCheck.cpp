/*
 * Checks what the game drew by reading pixels back and comparing them with a picture or with text
 * rendered afresh. ForEachPixelOnDisplay does the clipping for CompareText and
 * MismatchesOnDisplay, which supply the test for one pixel; FindText instead slides the text's ink
 * over a region. The counting checks return -1 when nothing could be compared, so a check that saw
 * no pixels does not pass as 0 mismatches. They read the display as it stands, so drawing comes
 * first; PanelShowsCaption alone does its own.
 */
#include "support/PictureCheck.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "media/ResourceManager.h"
#include "play/ScorePanel.h"
#include "support/TestSupport.h"

namespace testsupport {

namespace {

// The right and bottom edges are outside: x 10 with width 5 covers 10 to 14. An empty rectangle
// holds no pixel, which is why an exclude of zeros leaves nothing out.
bool Inside(const SDL_Rect& area, int x, int y) {
    return x >= area.x && y >= area.y && x < area.x + area.w && y < area.y + area.h;
}

// With no video surface set no pixel counts as on the display, and the comparisons end in -1.
bool OnDisplay(int x, int y) {
    const SDL_Surface* display = SDL_GetVideoSurface();
    return display && x >= 0 && y >= 0 && x < display->w && y < display->h;
}

// Calls `compare(column, row, screenX, screenY)` for every pixel of `picture`, put with its top-left corner
// at (x, y), that lands on the display outside `exclude`.
template <typename Compare>
void ForEachPixelOnDisplay(const SDL_Surface& picture, int x, int y, SDL_Rect exclude, Compare compare) {
    for (int row = 0; row < picture.h; ++row) {
        for (int column = 0; column < picture.w; ++column) {
            const int screenX = x + column;
            const int screenY = y + row;
            if (OnDisplay(screenX, screenY) && !Inside(exclude, screenX, screenY)) {
                compare(column, row, screenX, screenY);
            }
        }
    }
}

// Serves both public text checks. If 3 ink pixels show another colour and 2 blank ones show the
// ink colour, the result is 5, or 3 with inkOnly.
int CompareText(TTF_Font* font, const std::string& text, int x, int y, SDL_Color ink, SDL_Rect exclude,
                bool inkOnly) {
    if (!font) return -1;
    SDL_Surface* rendered = TTF_RenderText_Solid(font, text.c_str(), ink);
    if (!rendered) return -1;
    int mismatches = 0;
    int inked = 0;
    ForEachPixelOnDisplay(*rendered, x, y, exclude, [&](int column, int row, int screenX, int screenY) {
        // Solid rendering gives an 8-bit picture whose index 0 is the blank.
        const bool isInk = SurfacePixel(rendered, column, row) != 0;
        // Counted before the inkOnly return and only for pixels that passed the clipping, so text
        // wholly hidden or off the display gives -1.
        inked += isInk;
        if (inkOnly && !isInk) return;
        // Wrong in either direction: ink that is missing, or the ink colour where the text is
        // blank.
        if (SameRgb(ScreenRgb(screenX, screenY), ink.r, ink.g, ink.b) != isInk) ++mismatches;
    });
    SDL_FreeSurface(rendered);
    return inked == 0 ? -1 : mismatches;
}

}  // namespace

int TextMismatches(TTF_Font* font, const std::string& text, int x, int y, SDL_Color ink, SDL_Rect exclude) {
    return CompareText(font, text, x, y, ink, exclude, false);
}

int MissingInk(TTF_Font* font, const std::string& text, int x, int y, SDL_Color ink) {
    return CompareText(font, text, x, y, ink, SDL_Rect{0, 0, 0, 0}, true);
}

namespace {

// The smallest rectangle holding every inked pixel of a solid rendering; empty when there is none.
SDL_Rect InkBox(SDL_Surface* rendered) {
    // The bounds start inside out, so the first inked pixel sets all four; right stays at -1 when
    // there is none. Ink in columns 2 to 6 gives x 2 and width 5.
    int left = rendered->w, top = rendered->h, right = -1, bottom = -1;
    for (int row = 0; row < rendered->h; ++row) {
        for (int column = 0; column < rendered->w; ++column) {
            if (SurfacePixel(rendered, column, row) == 0) continue;
            left = std::min(left, column);
            right = std::max(right, column);
            top = std::min(top, row);
            bottom = std::max(bottom, row);
        }
    }
    if (right < 0) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{static_cast<Sint16>(left), static_cast<Sint16>(top),
                    static_cast<Uint16>(right - left + 1), static_cast<Uint16>(bottom - top + 1)};
}

}  // namespace

// Compares two masks, the text's ink and the region's pixels of that colour, at each place the box
// fits, row by row from the top left. The first match wins, and `at` is left alone when there is
// none. Trimming to the ink box means the blank margin of the rendering need not fit in the
// region.
bool FindText(TTF_Font* font, const std::string& text, SDL_Color ink, SDL_Rect region, SDL_Rect* at) {
    if (!font) return false;
    SDL_Surface* rendered = TTF_RenderText_Solid(font, text.c_str(), ink);
    if (!rendered) return false;
    const SDL_Rect box = InkBox(rendered);
    std::vector<char> inked(static_cast<std::size_t>(box.w) * box.h);
    for (int row = 0; row < box.h; ++row) {
        for (int column = 0; column < box.w; ++column) {
            inked[static_cast<std::size_t>(row * box.w + column)] =
                SurfacePixel(rendered, box.x + column, box.y + row) != 0;
        }
    }
    SDL_FreeSurface(rendered);
    // An empty box would match at the first place tried, so text without ink counts as not found.
    if (box.w == 0) return false;
    // The region's pixels, read once: ink colour or not.
    std::vector<char> screenInk(static_cast<std::size_t>(region.w) * region.h);
    for (int y = 0; y < region.h; ++y) {
        for (int x = 0; x < region.w; ++x) {
            // A pixel off the display counts as not ink, so a region reaching past the edge is not
            // read out of bounds.
            screenInk[static_cast<std::size_t>(y * region.w + x)] =
                OnDisplay(region.x + x, region.y + y) &&
                SameRgb(ScreenRgb(region.x + x, region.y + y), ink.r, ink.g, ink.b);
        }
    }
    // A box 30 wide in a region 100 wide is tried at left 0 to 70; one larger than the region is
    // not tried at all.
    for (int top = 0; top + box.h <= region.h; ++top) {
        for (int left = 0; left + box.w <= region.w; ++left) {
            bool same = true;
            for (int row = 0; row < box.h && same; ++row) {
                for (int column = 0; column < box.w && same; ++column) {
                    // Both masks hold only 0 or 1, so plain equality checks ink and blank alike.
                    same = screenInk[static_cast<std::size_t>((top + row) * region.w + left + column)] ==
                           inked[static_cast<std::size_t>(row * box.w + column)];
                }
            }
            if (!same) continue;
            if (at)
                *at = SDL_Rect{static_cast<Sint16>(region.x + left), static_cast<Sint16>(region.y + top),
                               box.w, box.h};
            return true;
        }
    }
    return false;
}

// Does nothing without the variable, with an empty one or before there is a screen. The folder has
// to exist, as it is not created here.
void KeepScreenshot(const std::string& name) {
    const char* folder = std::getenv("THERMAZE_SCREENSHOTS");
    SDL_Surface* display = ResourceManager::Instance().GetScreen();
    if (!folder || !*folder || !display) return;
    SDL_SaveBMP(display, (std::string(folder) + "/" + name + ".bmp").c_str());
}

SDL_Rect TextSize(TTF_Font* font, const std::string& text) {
    int width = 0;
    int height = 0;
    if (!font || TTF_SizeText(font, text.c_str(), &width, &height) != 0) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{0, 0, static_cast<Uint16>(width), static_cast<Uint16>(height)};
}

int MismatchesOnDisplay(SDL_Surface* picture, int x, int y, SDL_Rect exclude) {
    if (!picture) return -1;
    // Cyan is skipped only in a picture that carries a colour key; in others it is compared like
    // any colour.
    const bool keyed = (picture->flags & SDL_SRCCOLORKEY) != 0;
    int compared = 0;
    int mismatches = 0;
    ForEachPixelOnDisplay(*picture, x, y, exclude, [&](int column, int row, int screenX, int screenY) {
        const SDL_Color wanted = SurfaceRgb(picture, column, row);
        if (keyed && SameRgb(wanted, 0, 255, 255)) return;  // transparent
        ++compared;
        if (!SameRgb(ScreenRgb(screenX, screenY), wanted.r, wanted.g, wanted.b)) ++mismatches;
    });
    return compared == 0 ? -1 : mismatches;
}

int MismatchesBetween(SDL_Surface* first, SDL_Surface* second) {
    // The size check also keeps the loop, which runs over the first picture, within the second.
    if (!first || !second || first->w != second->w || first->h != second->h) return -1;
    int mismatches = 0;
    for (int row = 0; row < first->h; ++row) {
        for (int column = 0; column < first->w; ++column) {
            const SDL_Color wanted = SurfaceRgb(first, column, row);
            if (!SameRgb(SurfaceRgb(second, column, row), wanted.r, wanted.g, wanted.b)) ++mismatches;
        }
    }
    return mismatches;
}

SDL_Rect PanelNumberRect(const std::string& number) {
    const ScorePanel& panel = ScorePanel::Instance();
    const SDL_Rect size = TextSize(ResourceManager::Instance().GetFont("LCD-small"), number);
    // For a panel at x 240 that is 80 wide and a number 20 wide, x is 240 + 40 - 10 = 270.
    return SDL_Rect{static_cast<Sint16>(panel.GetX() + panel.GetWidth() / 2 - size.w / 2), 0, size.w, size.h};
}

bool PanelShowsCaption(const std::string& caption, const std::string& number) {
    ScorePanel& panel = ScorePanel::Instance();
    // Drawn first, since the comparison reads the display.
    panel.Draw();
    TTF_Font* font = ResourceManager::Instance().GetFont("LCD");
    const SDL_Rect size = TextSize(font, caption);
    // The number's rectangle is left out because its pixels may cover the caption. Comparing with
    // 0 makes -1, a caption that could not be checked, count as not shown.
    return TextMismatches(font, caption, panel.GetX() + panel.GetWidth() / 2 - size.w / 2,
                          panel.GetY() + panel.GetHeight() / 2 - size.h / 2, SDL_Color{0, 255, 0, 0},
                          PanelNumberRect(number)) == 0;
}

}  // namespace testsupport
