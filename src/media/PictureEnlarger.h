#pragma once

#include <SDL/SDL.h>

#include <vector>

// Copies rectangles of the game's 16-bit picture onto the video surface, each pixel a square of scale x scale
// (hard pixels), in the video's own format: the picture enlarged for a desktop.
class PictureEnlarger {
public:
    // Learns the two surfaces' formats; a video format other than the picture's gets a colour table, made by
    // SDL's own conversion, so an enlarged pixel has exactly the colour SDL would show for it at scale 1.
    void Prepare(const SDL_Surface* picture, const SDL_Surface* video);
    // No enlargement any more (the picture is the video surface itself).
    void Forget() { colourTable.clear(); }

    // Copies each of `areas` (picture coordinates, on the picture) enlarged by `scale`, the picture's top
    // left corner at (left, top) of `video`, which has room for it. Returns the areas in video coordinates.
    std::vector<SDL_Rect> Enlarge(SDL_Surface* picture, SDL_Surface* video,
                                  const std::vector<SDL_Rect>& areas, int scale, int left, int top) const;

private:
    void EnlargeArea(const SDL_Surface* picture, SDL_Surface* video, const SDL_Rect& area, int scale,
                     int left, int top) const;

    std::vector<Uint32> colourTable;  // picture pixel -> video pixel, when their formats differ
};
