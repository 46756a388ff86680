#include "media/PicturePreloader.h"

#include <SDL/SDL_image.h>
#include <sched.h>

#include <utility>

#include "media/SurfaceTools.h"

namespace {

// The game's frames come first: this thread only takes the CPU's idle time.
void YieldToEveryOtherThread() {
#ifdef SCHED_IDLE
    sched_param idle{};
    sched_setscheduler(0, SCHED_IDLE, &idle);
#endif
}

bool SameFormat(const SDL_PixelFormat& a, const SDL_PixelFormat& b) {
    return a.BitsPerPixel == b.BitsPerPixel && a.Rmask == b.Rmask && a.Gmask == b.Gmask && a.Bmask == b.Bmask &&
           a.Amask == b.Amask;
}

// As SDL_DisplayFormat converts, the display being a software surface: the source's key and alpha kept.
OwnedSurface LoadInFormat(const std::string& file, SDL_PixelFormat* format) {
    OwnedSurface decoded(IMG_Load(file.c_str()));
    if (!decoded) return nullptr;
    const Uint32 kept = decoded->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA | SDL_RLEACCELOK);
    OwnedSurface converted(SDL_ConvertSurface(decoded.get(), format, SDL_SWSURFACE | kept));
    if (converted) ApplyColorKey(converted.get());
    return converted;
}

}  // namespace

PicturePreloader::PicturePreloader(std::vector<std::string> files) {
#ifndef __EMSCRIPTEN__
    const SDL_Surface* display = SDL_GetVideoSurface();
    if (!display || display->format->palette || (display->flags & SDL_HWSURFACE)) return;
    format = *display->format;
    for (std::string& file : files) entries.push_back(Entry{std::move(file), nullptr, false});
    lock = SDL_CreateMutex();
    loaded = SDL_CreateCond();
    if (lock && loaded) thread = SDL_CreateThread(RunThread, this);
#else
    (void)files;
#endif
    if (!thread) entries.clear();
}

PicturePreloader::~PicturePreloader() {
    stopping = true;
    if (thread) SDL_WaitThread(thread, nullptr);
    if (loaded) SDL_DestroyCond(loaded);
    if (lock) SDL_DestroyMutex(lock);
}

int PicturePreloader::RunThread(void* self) {
    YieldToEveryOtherThread();
    static_cast<PicturePreloader*>(self)->LoadAll();
    return 0;
}

void PicturePreloader::LoadAll() {
    for (Entry& entry : entries) {
        OwnedSurface picture = stopping ? nullptr : LoadInFormat(entry.file, &format);
        SDL_mutexP(lock);
        entry.picture = std::move(picture);
        entry.done = true;
        SDL_CondBroadcast(loaded);
        SDL_mutexV(lock);
    }
}

bool PicturePreloader::StillDisplayFormat() const {
    const SDL_Surface* video = SDL_GetVideoSurface();
    return video && SameFormat(*video->format, format);
}

OwnedSurface PicturePreloader::Take(const std::string& file) {
    for (Entry& entry : entries) {
        if (entry.file != file) continue;
        SDL_mutexP(lock);
        while (!entry.done) SDL_CondWait(loaded, lock);
        OwnedSurface picture = std::move(entry.picture);
        SDL_mutexV(lock);
        if (picture && !StillDisplayFormat()) picture.reset();
        return picture;
    }
    return nullptr;
}
