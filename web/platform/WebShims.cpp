// Built without WebShims.h forced in, so that every SDL name here is the emulation's own.
#include "WebShims.h"

#undef SDL_EventFilter
#undef SDL_SetColorKey
#undef SDL_DisplayFormat
#undef SDL_GetVideoInfo
#undef SDL_UpperBlit
#undef SDL_SetEventFilter
#undef SDL_GetEventFilter
#undef SDL_PollEvent
#undef SDL_WM_ToggleFullScreen
#undef Mix_FadeInMusic
#undef Mix_VolumeChunk
#undef Mix_PlayChannelTimed

#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>

namespace {

WebEventFilter eventFilter = nullptr;
std::map<const Mix_Chunk*, int> chunkVolumes;

// The browser's file system starts with a umask that leaves new files unreadable (mode 0), so the progress
// file written by one visit could not be read by the next.
const bool kUmaskSet = [] {
    umask(022);
    return true;
}();

bool SameColour(Uint32 pixel, Uint32 key, const SDL_PixelFormat* format) {
    const Uint32 colour = format->Rmask | format->Gmask | format->Bmask;
    return (pixel & colour) == (key & colour);
}

// Cuts `length` pixels starting at `start` down to [low, high), moving `other` (the matching start on the
// blit's other side) by as much as the start moved.
void Clip(int& start, int& length, int& other, int low, int high) {
    if (start < low) {
        length -= low - start;
        other += low - start;
        start = low;
    }
    length = std::min(length, high - start);
}

}  // namespace

int WebSetColorKey(SDL_Surface* surface, Uint32 flags, Uint32 key) {
    if (!surface) return -1;
    if (!(flags & SDL_SRCCOLORKEY)) {
        surface->flags &= ~SDL_SRCCOLORKEY;
        return 0;
    }
    surface->flags |= SDL_SRCCOLORKEY;
    // Every surface of the emulation is 32-bit, whatever depth was asked for.
    if (surface->format->BytesPerPixel != 4 || surface->format->Amask == 0) return 0;
    if (SDL_LockSurface(surface) != 0) return -1;
    const Uint32 opaque = surface->format->Amask;
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if (SameColour(row[x], key, surface->format)) row[x] &= ~opaque;
        }
    }
    SDL_UnlockSurface(surface);
    return 0;
}

SDL_Surface* WebDisplayFormat(SDL_Surface* surface) { return SDL_DisplayFormatAlpha(surface); }

const SDL_VideoInfo* WebGetVideoInfo() {
    static SDL_VideoInfo info;
    const SDL_VideoInfo* asked = SDL_GetVideoInfo();
    info = SDL_VideoInfo{};
    if (asked) {
        info.current_w = asked->current_w;
        info.current_h = asked->current_h;
    }
    return &info;
}

int WebUpperBlit(SDL_Surface* source, SDL_Rect* sourceRect, SDL_Surface* target, SDL_Rect* targetRect) {
    if (!source || !target) return -1;
    SDL_Rect from = sourceRect ? *sourceRect : SDL_Rect{0, 0, source->w, source->h};
    SDL_Rect to{targetRect ? targetRect->x : 0, targetRect ? targetRect->y : 0, from.w, from.h};
    SDL_Rect clip;
    SDL_GetClipRect(target, &clip);
    Clip(from.x, from.w, to.x, 0, source->w);
    Clip(from.y, from.h, to.y, 0, source->h);
    Clip(to.x, from.w, from.x, std::max(clip.x, 0), std::min(clip.x + clip.w, target->w));
    Clip(to.y, from.h, from.y, std::max(clip.y, 0), std::min(clip.y + clip.h, target->h));
    to.w = std::max(from.w, 0);
    to.h = std::max(from.h, 0);
    if (targetRect) *targetRect = to;
    if (to.w == 0 || to.h == 0) return 0;
    from.w = to.w;
    from.h = to.h;
    // Already inside the clip rectangle, so the emulation's own clipping changes nothing.
    SDL_Rect placed = to;
    return SDL_UpperBlit(source, &from, target, &placed);
}

void WebSetEventFilter(WebEventFilter filter) { eventFilter = filter; }

WebEventFilter WebGetEventFilter() { return eventFilter; }

// SDL 1.2 filters events as they are queued; here they are filtered as they are taken, which the game cannot
// tell apart: what the filter queues again (in picture coordinates) is taken by a later call.
int WebPollEvent(SDL_Event* event) {
    SDL_Event taken;
    while (SDL_PollEvent(&taken)) {
        if (eventFilter && !eventFilter(&taken)) continue;
        if (event) *event = taken;
        return 1;
    }
    return 0;
}

// The page's own fullscreen; a browser grants it only soon after a key or a click, which this follows.
int WebToggleFullScreen(SDL_Surface*) {
    emscripten_run_script(
        "if (document.fullscreenElement) document.exitFullscreen().catch(function () {});"
        "else document.documentElement.requestFullscreen().catch(function () {});");
    return 1;
}

// The emulation has no fades; the track starts at its full volume.
int WebFadeInMusic(Mix_Music* music, int loops, int) { return Mix_PlayMusic(music, loops); }

int WebVolumeChunk(Mix_Chunk* chunk, int volume) {
    const auto known = chunkVolumes.find(chunk);
    const int previous = known != chunkVolumes.end() ? known->second : MIX_MAX_VOLUME;
    if (volume >= 0) chunkVolumes[chunk] = std::min(volume, MIX_MAX_VOLUME);
    return previous;
}

// A chunk's volume becomes its channel's, the emulation's only volume for an effect.
int WebPlayChannelTimed(int channel, Mix_Chunk* chunk, int loops, int ticks) {
    const int playing = Mix_PlayChannelTimed(channel, chunk, loops, ticks);
    if (playing >= 0) Mix_Volume(playing, WebVolumeChunk(chunk, -1));
    return playing;
}
