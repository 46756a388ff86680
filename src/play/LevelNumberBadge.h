#pragma once

#include <SDL/SDL.h>

#include <string>

// The number of the level being played, "LV" and the number, on a small plate between the score panel and the
// level timer, where the strip's warning stripe is otherwise seen. A level outside the campaign (number 0)
// shows no plate.
class LevelNumberBadge {
public:
    void SetNumber(int levelNumber) { number = levelNumber; }
    // Draws the plate and pushes it; part of the play screen's full redraw.
    void Draw() const;

    static std::string Text(int levelNumber) { return "LV" + std::to_string(levelNumber); }
    static SDL_Rect Area();
    static constexpr SDL_Color kInk{255, 200, 0, 0};  // the stripe's amber

private:
    int number = 0;
};
