#include "media/PicturePreloader.h"

#include <utility>

#ifndef __EMSCRIPTEN__
#include <SDL/SDL_image.h>
#include <pthread.h>
#include <sched.h>
#endif

std::mutex& PicturePreloader::DecodingLock() {
    static std::mutex decoding;
    return decoding;
}

PicturePreloader::Entry* PicturePreloader::Find(const std::string& file) {
    for (Entry& entry : entries) {
        if (entry.file == file) return &entry;
    }
    return nullptr;
}

#ifdef __EMSCRIPTEN__

// A browser's page has no threads: the pictures load on the spot, as they always did there.
PicturePreloader::PicturePreloader(std::vector<std::string> files) { (void)files; }
PicturePreloader::~PicturePreloader() = default;
bool PicturePreloader::ConvertAhead() { return false; }
OwnedSurface PicturePreloader::Take(const std::string& file) {
    (void)file;
    return nullptr;
}

#else

namespace {

// The game's frames come first: the thread takes only the CPU's idle time. SCHED_IDLE is the handheld's
// Linux 2.6.24's own (since 2.6.23); pthread_setschedparam sets the calling thread's alone, where musl's
// sched_setscheduler refuses and glibc's would also serve only this thread.
void TakeOnlyIdleTime() {
#ifdef SCHED_IDLE
    sched_param idle{};
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle);
#endif
}

bool UsableDisplay() {
    const SDL_Surface* display = SDL_GetVideoSurface();
    return display && !display->format->palette && !(display->flags & SDL_HWSURFACE);
}

bool InDisplayFormat(const SDL_Surface& picture) {
    const SDL_Surface* display = SDL_GetVideoSurface();
    if (!display) return false;
    const SDL_PixelFormat& a = *picture.format;
    const SDL_PixelFormat& b = *display->format;
    return a.BitsPerPixel == b.BitsPerPixel && a.Rmask == b.Rmask && a.Gmask == b.Gmask &&
           a.Bmask == b.Bmask && a.Amask == b.Amask;
}

}  // namespace

PicturePreloader::PicturePreloader(std::vector<std::string> files) {
    if (files.empty() || !UsableDisplay()) return;
    for (std::string& file : files)
        entries.push_back(Entry{std::move(file), nullptr, false, nullptr, nullptr, false});
    lock = SDL_CreateMutex();
    changed = SDL_CreateCond();
    if (lock && changed) thread = SDL_CreateThread(RunThread, this);
    if (!thread) entries.clear();
}

PicturePreloader::~PicturePreloader() {
    if (thread) {
        SDL_mutexP(lock);
        stopping = true;
        SDL_CondBroadcast(changed);
        SDL_mutexV(lock);
        SDL_WaitThread(thread, nullptr);
    }
    if (changed) SDL_DestroyCond(changed);
    if (lock) SDL_DestroyMutex(lock);
}

int PicturePreloader::RunThread(void* self) {
    TakeOnlyIdleTime();
    static_cast<PicturePreloader*>(self)->DecodeAll();
    return 0;
}

void PicturePreloader::DecodeAll() {
    for (Entry& entry : entries) {
        OwnedSurface picture;
        if (WaitForRoom()) {
            const std::lock_guard<std::mutex> decoding(DecodingLock());
            picture.reset(IMG_Load(entry.file.c_str()));
        }
        Store(entry, std::move(picture));
    }
}

// False once the thread is to stop.
bool PicturePreloader::WaitForRoom() {
    SDL_mutexP(lock);
    while (!stopping && !hurry && decodedWaiting >= kDecodedAhead) SDL_CondWait(changed, lock);
    const bool going = !stopping;
    SDL_mutexV(lock);
    return going;
}

void PicturePreloader::Store(Entry& entry, OwnedSurface picture) {
    SDL_mutexP(lock);
    if (picture) ++decodedWaiting;
    entry.decoded = std::move(picture);
    entry.decodedDone = true;
    SDL_CondBroadcast(changed);
    SDL_mutexV(lock);
}

// False when the entry's decoding failed, or (without `waitForDecoding`) is not done yet.
bool PicturePreloader::StartConversion(Entry& entry, bool waitForDecoding) {
    if (entry.conversion) return true;
    SDL_mutexP(lock);
    if (waitForDecoding) {
        hurry = true;
        SDL_CondBroadcast(changed);
        while (!entry.decodedDone) SDL_CondWait(changed, lock);
        hurry = false;
    }
    const bool decoded = entry.decodedDone;
    OwnedSurface picture = std::move(entry.decoded);
    SDL_mutexV(lock);
    if (!decoded) return false;
    if (!picture) {
        entry.taken = true;  // failed: a load on the spot says why
        return false;
    }
    entry.conversion = std::make_unique<PictureConversion>(std::move(picture));
    return true;
}

void PicturePreloader::EndConversion(Entry& entry) {
    entry.ready = entry.conversion->Finish();
    entry.conversion.reset();
    SDL_mutexP(lock);
    --decodedWaiting;
    SDL_CondBroadcast(changed);
    SDL_mutexV(lock);
}

bool PicturePreloader::ConvertAhead() {
    for (Entry& entry : entries) {
        if (entry.taken || entry.ready) continue;
        if (!StartConversion(entry, false)) {
            if (entry.taken) continue;
            return false;  // the next picture is still being decoded: the order stays the list's
        }
        entry.conversion->Step(kRowsABand);
        if (entry.conversion->IsDone()) EndConversion(entry);
        return true;
    }
    return false;
}

OwnedSurface PicturePreloader::Take(const std::string& file) {
    Entry* entry = Find(file);
    if (!entry || entry->taken) return nullptr;
    if (!entry->ready && StartConversion(*entry, true)) EndConversion(*entry);
    entry->taken = true;
    OwnedSurface picture = std::move(entry->ready);
    if (picture && !InDisplayFormat(*picture)) picture.reset();
    return picture;
}

#endif
