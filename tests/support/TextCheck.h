#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include <string>

namespace testsupport {

// Renders `text` in `font` as the game does (solid) and compares it with the display, the rendering's top-left
// corner put at (x, y): returns how many pixels inside that rectangle disagree (ink where the display shows
// another colour, or the ink colour where the text has none). -1 when the text cannot be rendered or shows no
// ink at all on the display's area. Pixels off the display are not compared.
int TextMismatches(TTF_Font* font, const std::string& text, int x, int y, SDL_Color ink);

// Width and height of `text` rendered in `font` ({0, 0} when it cannot be measured).
SDL_Rect TextSize(TTF_Font* font, const std::string& text);

}  // namespace testsupport

namespace testsupport {

// Draws the score panel now and tells whether it shows `caption` centred on it, as a notice shows its caption
// in the panel's first 300 ms.
bool PanelShowsCaption(const std::string& caption);

}  // namespace testsupport
