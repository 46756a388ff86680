#pragma once

#include <SDL/SDL.h>

#include <string>
#include <utility>
#include <vector>

#include "media/OwnedSurface.h"

class Level;
class TextPlate;

// What the level under the map's cursor asks, on a plate in the map's panel where the legend of the icons
// stands otherwise: its number, the coolant's start temperature, how many fronts run, and a small pipe in
// each colour its pieces come in. A locked cell shows nothing, and the panel's own picture comes back.
class MapLevelInfo {
public:
    // The map's picture (borrowed), which comes back where the plate was; none leaves the plate standing.
    void SetBackground(SDL_Surface* picture) { background = picture; }

    // The level to tell about (borrowed; null for none); drawn at the next Refresh when it changed.
    void Show(const Level* level);
    // Draws the plate, or the panel's picture without it, and pushes it.
    void Draw();
    void Refresh();

    // The lines as the plate shows them, top down; empty for no level.
    static std::vector<std::string> Lines(const Level& level);
    // The colours of the level's pieces, among "blue", "green", "yellow" and "red", in that order.
    static std::vector<std::string> PieceColours(const Level& level);
    static SDL_Rect Area();
    // The middle row of line `line` (0 the number, then the temperature, then the fronts).
    static int LineCentreY(int line);
    static SDL_Color Ink(int line);

private:
    void DrawPipes(const TextPlate& plate, const Level& level);
    SDL_Surface* SmallPipe(const std::string& colour);

    SDL_Surface* background = nullptr;  // borrowed
    const Level* level = nullptr;       // borrowed
    bool changed = true;
    std::vector<std::pair<std::string, OwnedSurface>> smallPipes;  // made on first use
};
