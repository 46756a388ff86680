#pragma once

#include <SDL/SDL.h>

#include <vector>

class StartTile;

// What the start tiles tell the player on the board. While the pieces are laid, each shows the coolant's
// start temperature on a band across it, on the side away from its outlet so the way out stays in sight.
// Once the coolant runs from two or more of them, each carries a small square in its front's colour, the
// colour of that front's needle and number beside the meter.
class StartTileMarks {
public:
    void SetTemperature(int startTemperature) { temperature = startTemperature; }

    // Draws onto the display over the tiles (`starts` borrowed for the call), without pushing: the board
    // blits its start tiles again every frame, so this follows that blit every frame, and whatever pushes a
    // tile's area shows the mark with it.
    void Draw(const std::vector<StartTile*>& starts, bool coolantRuns) const;

    // Where the band of `start` stands.
    static SDL_Rect BandArea(const StartTile& start);
    static constexpr SDL_Color kInk{255, 255, 255, 0};

private:
    void DrawBand(const StartTile& start) const;
    static void DrawFrontSquare(const StartTile& start, int front);

    int temperature = 0;
};
