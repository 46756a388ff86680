/*
 * Marks an area with a border of four filled bars laid wholly outside it, so the area's own pixels
 * stay untouched.
 */
#include "screens/HighlightFrame.h"

#include "media/SurfaceTools.h"

namespace {

constexpr int kThickness = 2;
constexpr SDL_Color kColour{255, 220, 0, 0};

}  // namespace

SDL_Rect WithHighlightFrame(SDL_Rect area) {
    return MakeRect(area.x - kThickness, area.y - kThickness, area.w + 2 * kThickness,
                    area.h + 2 * kThickness);
}

void DrawHighlightFrame(SDL_Surface* target, const SDL_Rect& area) {
    if (!target) return;
    const Uint32 colour = SDL_MapRGB(target->format, kColour.r, kColour.g, kColour.b);
    const SDL_Rect frame = WithHighlightFrame(area);
    // An area at (10, 10) of 20 x 8 gets a frame at (8, 8) of 24 x 12: bars at y 8 and 18, and at
    // x 8 and 30.
    SDL_Rect edges[] = {MakeRect(frame.x, frame.y, frame.w, kThickness),
                        MakeRect(frame.x, frame.y + frame.h - kThickness, frame.w, kThickness),
                        MakeRect(frame.x, frame.y, kThickness, frame.h),
                        MakeRect(frame.x + frame.w - kThickness, frame.y, kThickness, frame.h)};
    // Not const, since SDL_FillRect writes the clipped rectangle back.
    for (SDL_Rect& edge : edges) SDL_FillRect(target, &edge, colour);
}
