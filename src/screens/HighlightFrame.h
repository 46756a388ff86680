#pragma once

#include <SDL/SDL.h>

// The mark of the highlighted button or row on every screen: a frame just outside it, so that the picture
// itself stays as it is.

// `area` with the frame around it: all that drawing the frame changes.
SDL_Rect WithHighlightFrame(SDL_Rect area);
// Draws the frame around `area` on `target`.
void DrawHighlightFrame(SDL_Surface* target, const SDL_Rect& area);
