/*
 * Paints the level number's plate, with its text centred on row 34 + 14 / 2 = 41.
 */
#include "play/LevelNumberBadge.h"

#include "media/SurfaceTools.h"
#include "media/TextPlate.h"

namespace {

constexpr SDL_Color kFrame{90, 90, 110, 0};

}  // namespace

// Ends at row 34 + 14 = 48, where the front readout's plate begins.
SDL_Rect LevelNumberBadge::Area() { return MakeRect(0, 34, 32, 14); }

void LevelNumberBadge::Draw() const {
    if (number <= 0) return;
    const SDL_Rect area = Area();
    const TextPlate plate(area, kFrame);
    plate.Clear();
    plate.DrawLine(Text(number), "LCD-small", kInk, area.y + area.h / 2);
    plate.Push();
}
