#pragma once

// The SDL 1.2 calls whose browser emulation (emscripten's) is missing or differs, put right for the game's
// own use. The web build includes this header before every game source (-include), so the game's code calls
// SDL as it does on a desktop and never learns it runs in a page; the names below are taken over only after
// SDL's own headers have declared the real functions, which the shims themselves call.

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <SDL/SDL_mixer.h>
#include <SDL/SDL_ttf.h>

// SDL 1.2's event filter: one function, without user data (emscripten's header has SDL 2's).
using WebEventFilter = int (*)(const SDL_Event* event);

// Keyed pixels become fully transparent: the emulation blits with the canvas, which ignores colour keys.
int WebSetColorKey(SDL_Surface* surface, Uint32 flags, Uint32 key);
SDL_Surface* WebDisplayFormat(SDL_Surface* surface);
// The emulation's answer leaves everything but the canvas's size uninitialised (its pixel format too).
const SDL_VideoInfo* WebGetVideoInfo();
// A blit clipped by the target's clip rectangle keeps the source's offset (the emulation's does not).
int WebUpperBlit(SDL_Surface* source, SDL_Rect* sourceRect, SDL_Surface* target, SDL_Rect* targetRect);
void WebSetEventFilter(WebEventFilter filter);
WebEventFilter WebGetEventFilter();
int WebPollEvent(SDL_Event* event);
int WebToggleFullScreen(SDL_Surface* surface);
int WebFadeInMusic(Mix_Music* music, int loops, int ms);
int WebVolumeChunk(Mix_Chunk* chunk, int volume);
int WebPlayChannelTimed(int channel, Mix_Chunk* chunk, int loops, int ticks);

#define SDL_EventFilter WebEventFilter
#define SDL_SetColorKey WebSetColorKey
#define SDL_DisplayFormat WebDisplayFormat
#define SDL_GetVideoInfo WebGetVideoInfo
#undef SDL_UpperBlit
#define SDL_UpperBlit WebUpperBlit
#define SDL_SetEventFilter WebSetEventFilter
#define SDL_GetEventFilter WebGetEventFilter
#define SDL_PollEvent WebPollEvent
#define SDL_WM_ToggleFullScreen WebToggleFullScreen
#define Mix_FadeInMusic WebFadeInMusic
#define Mix_VolumeChunk WebVolumeChunk
#define Mix_PlayChannelTimed WebPlayChannelTimed
