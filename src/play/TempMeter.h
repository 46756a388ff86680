#pragma once

#include <utility>
#include <vector>

#include "media/Sprite.h"

class Ball;

// The temperature gauge beside the board: one needle per coolant front on a scale from 0 to 2000, the
// temperature at which the coolant overheats, each in its front's colour (FrontColours). Each later front's
// needle is shorter and drawn over the ones before, so fronts at the same temperature still show every
// needle. It redraws only when a front's temperature changed, and plays a short sound when every front has
// cooled down to 0.
class TempMeter : public Sprite {
public:
    static constexpr const char* kPicture = "images/backgrounds/tempmeter.png";

    TempMeter(int x, int y);

    // Borrowed; the front gets its needle at the next Tick.
    void AddBall(Ball* ball);

    void Tick();
    // Picture, needles straight onto the display, then the meter's rectangle pushed.
    void Draw() override;

private:
    void DrawNeedle(int front, int temperature);
    bool AllCooledDown() const;

    // Each front, in the order it was added, with the temperature its needle was last drawn for; -1 when new.
    std::vector<std::pair<Ball*, int>> readings;
};
