#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_thread.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "media/OwnedSurface.h"
#include "media/PictureConversion.h"

// Gets pictures ready ahead of the frame that first shows them: a help page took some 11 M instructions of
// the handheld's CPU to load, two frames' worth, while the screens before it idle. A thread of its own that
// runs only when nothing else wants the CPU decodes the files in order (SDL_image's decoding, no display
// call); the game thread converts each decoded picture to the display's format a band of rows at a time
// between the frames of idle screens (ConvertAhead). Pictures come out exactly as a load on the spot.
// In a browser (no threads) nothing is prepared: every picture loads on the spot.
class PicturePreloader {
public:
    // Starts decoding `files`, in order. With a display in video memory or with a palette nothing is
    // prepared.
    explicit PicturePreloader(std::vector<std::string> files);
    // Stops after the picture being decoded and waits for the thread; what was not taken is freed.
    ~PicturePreloader();

    PicturePreloader(const PicturePreloader&) = delete;
    PicturePreloader& operator=(const PicturePreloader&) = delete;

    // Converts the next band of the first picture in the list not yet converted nor taken; false when that
    // one is still being decoded or nothing is left to convert. On the game thread.
    bool ConvertAhead();
    // Hands over `file`'s picture, waiting for its decoding and converting what is left of it; null when
    // `file` was not asked for, has been taken, failed to load, or the display's format has changed since
    // (the caller then loads it itself, with the usual messages). On the game thread.
    OwnedSurface Take(const std::string& file);

    // Held by the thread while it decodes: SDL_image's surfaces read the display's state, so the display
    // holds it while it changes its mode.
    static std::mutex& DecodingLock();

    // Rows a ConvertAhead converts: some 0.4 M instructions of the handheld's CPU for a help page's band.
    static constexpr int kRowsABand = 16;
    // Pictures decoded and not yet converted the thread keeps at most, some 200 KB each for a help page:
    // where no screen idles (a demo), it does not fill the memory with pictures in the decoder's format.
    static constexpr int kDecodedAhead = 2;

private:
    struct Entry {
        std::string file;
        OwnedSurface decoded;  // under `lock` until `decodedDone`; then the game thread's
        bool decodedDone = false;
        // The game thread's alone:
        std::unique_ptr<PictureConversion> conversion;
        OwnedSurface ready;
        bool taken = false;
    };

    static int RunThread(void* self);
    void DecodeAll();
    bool WaitForRoom();
    void Store(Entry& entry, OwnedSurface picture);
    bool StartConversion(Entry& entry, bool waitForDecoding);
    void EndConversion(Entry& entry);
    Entry* Find(const std::string& file);

    std::vector<Entry> entries;
    SDL_mutex* lock = nullptr;
    SDL_cond* changed = nullptr;  // a picture decoded, converted or wanted, or the thread asked to stop
    bool stopping = false;        // under `lock`
    int decodedWaiting = 0;       // under `lock`: decoded pictures whose conversion has not ended
    bool hurry = false;           // under `lock`: the game thread waits for a picture not yet decoded
    SDL_Thread* thread = nullptr;
};
