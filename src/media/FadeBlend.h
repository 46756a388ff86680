#pragma once

#include <SDL/SDL.h>

#include <array>
#include <vector>

// A keyed 16-bit picture (the display's 5-6-5 format) drawn at one alpha over black, with the very colours
// SDL's alpha blit gives it but at a fraction of the cost: over black each colour channel fades on its own,
// so SDL blends each channel's values once (a ramp of 64 pixels), and every pixel of the picture is then two
// table look-ups, one for its red and green, one for its blue. The fades of the splash pictures are the
// handheld's dearest frames otherwise.
class FadeBlend {
public:
    // Keeps a plain copy of `picture`'s pixels and learns its key and encoding. False, and nothing kept, when
    // the picture is not of the 5-6-5 format: SDL then blends it itself.
    bool Take(SDL_Surface* picture);
    bool HasPicture() const { return width > 0; }
    void Drop();
    // Learns how SDL blends the picture at `alpha` over black; false when SDL would not blend the ramp.
    bool Prepare(Uint8 alpha);
    // Draws the picture at `at` on `target`, whose rectangle there is black and whose format is the
    // picture's: keyed pixels stay black. Like SDL_BlitSurface it clips to the target and writes the drawn
    // rectangle back into `at`.
    void Draw(SDL_Surface* target, SDL_Rect* at) const;

private:
    static constexpr int kRampLength = 64;  // the values of the widest channel, green's six bits
    static constexpr int kBlueBits = 5;

    std::vector<Uint16> pixels;
    int width = 0;
    int height = 0;
    Uint32 key = 0;
    Uint32 encoding = 0;                     // SDL_RLEACCEL when SDL blends the picture run-length encoded
    std::array<Uint16, 1 << 11> redGreen{};  // by a pixel's top 11 bits
    std::array<Uint16, 1 << kBlueBits> blue{};
};
