#pragma once

// What the tests compare pictures with: the display (a picture or a text drawn where the game should have drawn
// it) or another picture. Every comparison allows the 16-bit display's loss of colour bits (SameRgb).

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include <string>

namespace testsupport {

// Compares the picture's opaque pixels, put with its top-left corner at (x, y), with the display: returns how
// many differ, or -1 when none was compared (no picture, all of it transparent or off the display). Pixels of
// a colour-keyed picture that show the game's transparent colour, pixels off the display and pixels inside
// `exclude` (something drawn over the picture) are not compared.
int MismatchesOnDisplay(SDL_Surface* picture, int x, int y, SDL_Rect exclude = SDL_Rect{0, 0, 0, 0});

// Compares two pictures of the same size pixel by pixel, transparent ones included: returns how many differ,
// or -1 when either is missing or their sizes differ.
int MismatchesBetween(SDL_Surface* first, SDL_Surface* second);

// Renders `text` in `font` as the game does (solid) and compares it with the display, the rendering's
// top-left corner put at (x, y): returns how many pixels inside that rectangle disagree (ink where the
// display shows another colour, or the ink colour where the text has none). -1 when the text cannot be
// rendered or no ink was compared. Pixels off the display or inside `exclude` (something drawn over the text)
// are not compared.
int TextMismatches(TTF_Font* font, const std::string& text, int x, int y, SDL_Color ink,
                   SDL_Rect exclude = SDL_Rect{0, 0, 0, 0});

// Like TextMismatches, but only the text's ink is compared: for a text drawn over other text of its colour.
int MissingInk(TTF_Font* font, const std::string& text, int x, int y, SDL_Color ink);

// Whether `text`, rendered in `font` as the game does, stands somewhere inside `region` of the display: at
// some place the box around its ink matches pixel for pixel (the ink colour where the rendering has ink, any
// other colour where it has none). `at`, when given, receives the top-left corner of that box.
bool FindText(TTF_Font* font, const std::string& text, SDL_Color ink, SDL_Rect region, SDL_Rect* at = nullptr);

// With THERMAZE_SCREENSHOTS set to a folder, keeps the display's picture there as `name`.bmp, to be looked at.
void KeepScreenshot(const std::string& name);

// Width and height of `text` rendered in `font` ({0, 0} when it cannot be measured).
SDL_Rect TextSize(TTF_Font* font, const std::string& text);

// Where the score panel shows a notice's number: centred over the panel on the screen's top edge.
SDL_Rect PanelNumberRect(const std::string& number);
// Draws the score panel now and tells whether it shows `caption` centred on it, as a notice shows its caption
// (under `number`) in its first 300 ms.
bool PanelShowsCaption(const std::string& caption, const std::string& number);

}  // namespace testsupport
