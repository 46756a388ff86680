#pragma once

#include <memory>
#include <vector>

#include "media/TextPlate.h"

class Ball;

// Each coolant front's temperature as a number, one line per front in the front's colour, on a plate left of
// the temperature meter while the coolant runs. The plate stands over the top of the level timer, which is
// full and still by then. Before the coolant runs it draws nothing.
class FrontReadout {
public:
    FrontReadout();

    // Draws the plate when a front's temperature changed since it was last drawn, or after MarkDirty; must
    // come after the level timer's Tick, which would draw over it. `fronts` is borrowed for the call.
    void Tick(const std::vector<std::unique_ptr<Ball>>& fronts);
    // The screen was drawn again under the plate: the next Tick draws it whatever the fronts did.
    void MarkDirty() { shownTemperatures.clear(); }

    // Where the plate stands for `frontCount` fronts.
    static SDL_Rect Area(int frontCount);
    // The middle row of front `front`'s line.
    static int LineCentreY(int front);

private:
    void Draw(const std::vector<int>& temperatures);

    std::vector<int> shownTemperatures;  // what the plate shows; empty when nothing is drawn
};
