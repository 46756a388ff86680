#pragma once

#include <SDL/SDL.h>

#include <atomic>
#include <string>
#include <vector>

#include "media/OwnedSurface.h"

// Decodes pictures on a thread of their own, ahead of the frame that first shows them: a help page's PNG
// takes some 11 M instructions to decode and convert on the handheld's CPU, two frames' worth, while the
// screens before it idle. The thread runs only when nothing else wants the CPU. Each picture is converted
// to the display's format as SDL_DisplayFormat would, so it comes out exactly as a load on the spot.
class PicturePreloader {
public:
    // Starts on `files`, in order, in the format of the display opened now. Without threads (a browser), or
    // on a display with a palette or in video memory, nothing is loaded ahead.
    explicit PicturePreloader(std::vector<std::string> files);
    // Stops after the picture under way; pictures not taken are freed.
    ~PicturePreloader();

    PicturePreloader(const PicturePreloader&) = delete;
    PicturePreloader& operator=(const PicturePreloader&) = delete;

    // Hands over `file`'s picture, waiting for it if it is still being decoded; null when `file` was not
    // asked for, has been taken, failed to load, or the display has changed its format since (the caller
    // then loads it itself, with the usual messages).
    OwnedSurface Take(const std::string& file);

private:
    struct Entry {
        std::string file;
        OwnedSurface picture;
        bool done = false;
    };

    static int RunThread(void* self);
    void LoadAll();
    bool StillDisplayFormat() const;

    std::vector<Entry> entries;
    SDL_PixelFormat format{};
    std::atomic<bool> stopping{false};
    SDL_mutex* lock = nullptr;
    SDL_cond* loaded = nullptr;
    SDL_Thread* thread = nullptr;
};
