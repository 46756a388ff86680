#pragma once

#include <SDL/SDL.h>

#include <string>
#include <vector>

namespace testsupport {

// A 24-bit software surface filled with one colour; the caller frees it.
SDL_Surface* MakeSurface(int width, int height, Uint8 r, Uint8 g, Uint8 b);
// Writes a picture file (BMP inside; the image loader reads it whatever the name says) into the scratch
// folder, creating folders on the way. Colours are given per pixel row by row, or one colour for all.
void WritePicture(const std::string& path, int width, int height, Uint8 r, Uint8 g, Uint8 b);
void WritePicture(const std::string& path, SDL_Surface* surface);
// Writes a short silent WAV file.
void WriteSound(const std::string& path);

}  // namespace testsupport
