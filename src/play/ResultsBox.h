#pragma once

#include <SDL/SDL.h>

#include <string>
#include <vector>

#include "play/LevelResult.h"

// The box that ends a level: over the play screen's left strip, so the final board stays in view beside it,
// it tells how the level ended, the multiplier beside the level's number, its points (coolant, bonuses, the
// unused pieces, replacing, the level's total), the new total score and the level's best, and on a lost level that its points were
// given back. A player's box waits for a key, click or pad button; a demo's stands a few seconds, or until a
// key, and says DEMO.
class ResultsBox {
public:
    // A demo's box stands this long.
    static constexpr Uint32 kDemoHoldMs = 4000;

    // One text as the box drew it: where its top-left corner stands and in which font.
    struct Placed {
        std::string text;
        std::string font;
        SDL_Color ink;
        int x;
        int y;
    };

    // Draws the box for `result` and pushes it; nothing without a display.
    void Show(const LevelResult& result);
    // Shows the box, then waits as the result asks (see the class comment); returns when the box is done.
    void Run(const LevelResult& result);

    // What the last Show drew.
    const std::vector<Placed>& GetPlaced() const { return placed; }
    static SDL_Rect Area();

private:
    // Draws `text` with its top-left corner at (x, y); returns its height (0 when it cannot be drawn).
    int Put(const std::string& text, const std::string& font, SDL_Color ink, int x, int y);
    // A label at the left and its value at the right, the value on a line of its own when both do not fit.
    int PutRow(const std::string& label, const std::string& value, int y);
    // `text` broken into lines that fit the box; returns the height taken.
    int PutWrapped(const std::string& text, SDL_Color ink, int y);
    void HoldForDemo() const;

    SDL_Surface* display = nullptr;  // borrowed, for the box's run
    std::vector<Placed> placed;
};
