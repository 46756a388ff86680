#include "play/StartTileMarks.h"

#include <string>

#include "media/ResourceManager.h"
#include "media/SurfaceTools.h"
#include "media/TextPlate.h"
#include "play/FrontColours.h"
#include "tiles/Side.h"
#include "tiles/StartTile.h"

namespace {

constexpr int kBandHeight = 11;
constexpr int kSquareSize = 5;
constexpr SDL_Color kBandFrame{0, 0, 0, 0};

}  // namespace

SDL_Rect StartTileMarks::BandArea(const StartTile& start) {
    // An outlet at the bottom puts the band at the top; every other outlet leaves the bottom edge free.
    const int top = start.GetOutlet() == Down ? start.GetY() : start.GetY() + start.GetHeight() - kBandHeight;
    return MakeRect(start.GetX(), top, start.GetWidth(), kBandHeight);
}

void StartTileMarks::Draw(const std::vector<StartTile*>& starts, bool coolantRuns) const {
    if (!coolantRuns) {
        for (const StartTile* start : starts) DrawBand(*start);
        return;
    }
    if (starts.size() < 2) return;
    for (std::size_t front = 0; front < starts.size(); ++front) {
        DrawFrontSquare(*starts[front], static_cast<int>(front));
    }
}

void StartTileMarks::DrawBand(const StartTile& start) const {
    if (start.GetWidth() == 0) return;
    const SDL_Rect band = BandArea(start);
    const TextPlate plate(band, kBandFrame);
    plate.Clear();
    plate.DrawLine(std::to_string(temperature), "LCD-small", kInk, band.y + band.h / 2);
}

// In the corner the band used to leave free of the outlet: the top-left, or the bottom-left under an
// outlet at the top.
void StartTileMarks::DrawFrontSquare(const StartTile& start, int front) {
    SDL_Surface* display = ResourceManager::Instance().GetScreen();
    if (!display || start.GetWidth() == 0) return;
    const int y =
        start.GetOutlet() == Up ? start.GetY() + start.GetHeight() - kSquareSize - 1 : start.GetY() + 1;
    SDL_Rect square = MakeRect(start.GetX() + 1, y, kSquareSize, kSquareSize);
    SDL_FillRect(display, &square, FrontColours::Pixel(display->format, front));
}
