/*
 * Makes the small pictures and sounds that tests put on disk, creating the folders they need.
 */
#include "support/Fixtures.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace testsupport {

SDL_Surface* MakeSurface(int width, int height, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface* surface =
        SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 24, 0x0000ff, 0x00ff00, 0xff0000, 0);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, r, g, b));
    return surface;
}

void WritePicture(const std::string& path, SDL_Surface* surface) {
    const std::filesystem::path target(path);
    // A bare file name has an empty parent path, which cannot be created.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path());
    SDL_SaveBMP(surface, path.c_str());
}

void WritePicture(const std::string& path, int width, int height, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface* surface = MakeSurface(width, height, r, g, b);
    WritePicture(path, surface);
    SDL_FreeSurface(surface);
}

void WriteSound(const std::string& path) {
    const std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path());
    const std::uint32_t sampleRate = 44100, samples = 441;
    // Each sample is two channels of two bytes, so 441 samples, 10 ms at 44100 Hz, take 1764
    // bytes.
    const std::uint32_t dataBytes = samples * 4;
    std::ofstream out(path, std::ios::binary);
    // WAV numbers are little-endian, and these helpers write the bytes as they lie in memory, so
    // they rely on a little-endian machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of headers and 1764 of data give
    // 1800.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(2);
    u32(sampleRate);
    u32(sampleRate * 4);
    u16(4);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (std::uint32_t i = 0; i < dataBytes; ++i) out.put(0);
}

}  // namespace testsupport
