/*
 * Shows the fronts' temperatures and repaints only when they differ from the ones last drawn. Tick
 * collects them and compares; Draw repaints the whole plate and remembers them. A front's index
 * picks both its line and its colour, so the order of `fronts` matters.
 */
#include "play/FrontReadout.h"

#include <string>

#include "media/ResourceManager.h"
#include "media/SurfaceTools.h"
#include "play/FrontColours.h"
#include "tiles/Ball.h"

namespace {

// Left of the meter (which starts at x = 32) and just under the level's number.
constexpr int kLeft = 1;
constexpr int kTop = 48;
constexpr int kWidth = 31;
constexpr int kLineHeight = 14;
constexpr int kMargin = 1;  // inside the frame, above the first line and below the last
constexpr SDL_Color kFrame{90, 90, 110, 0};

}  // namespace

FrontReadout::FrontReadout() = default;

// The 2 is the frame's top and bottom rows: one front gives 2 + 2 + 14 = 18 rows, two give 32.
SDL_Rect FrontReadout::Area(int frontCount) {
    return MakeRect(kLeft, kTop, kWidth, 2 + 2 * kMargin + kLineHeight * frontCount);
}

int FrontReadout::LineCentreY(int front) {
    // Front 0 is centred on 48 + 1 + 1 + 7 = 57, front 1 on 71.
    return kTop + 1 + kMargin + kLineHeight * front + kLineHeight / 2;
}

void FrontReadout::Tick(const std::vector<std::unique_ptr<Ball>>& fronts) {
    std::vector<int> temperatures;
    temperatures.reserve(fronts.size());
    for (const std::unique_ptr<Ball>& front : fronts) temperatures.push_back(front->GetTemperature());
    if (temperatures.empty()) {
        // Forgetting the old values makes the next front draw, even at the same temperature.
        shownTemperatures.clear();
        return;
    }
    if (temperatures != shownTemperatures) Draw(temperatures);
}

void FrontReadout::Draw(const std::vector<int>& temperatures) {
    const int count = static_cast<int>(temperatures.size());
    const TextPlate plate(Area(count), kFrame);
    plate.Clear();
    const SDL_Surface* display = ResourceManager::Instance().GetScreen();
    for (int front = 0; front < count; ++front) {
        const SDL_Color ink = FrontColours::Colour(display ? display->format : nullptr, front);
        plate.DrawLine(std::to_string(temperatures[front]), "LCD", ink, LineCentreY(front));
    }
    plate.Push();
    shownTemperatures = temperatures;
}
