/* Counts what an SDL 1.2 program pushes to its display, for tools/measure-cpu.sh. Preloaded into the game (or
 * any SDL 1.2 game), it passes every call on and, about once a second, writes to the file named by
 * PUSH_COUNTER_FILE: frame pauses (SDL_Delay calls), display updates, pixels pushed, and the display's area.
 * With PUSH_COUNTER_RAND set to a number, every rand() call returns that number, so that a level's pieces and
 * board come out the same on every run and a script can lay a path through them. */
#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include <SDL/SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <unistd.h>

static unsigned long delays, updates, pixels, area;
static Uint32 lastWrite;
static int depth; /* SDL_Flip and SDL_UpdateRect call SDL_UpdateRects themselves: count the outer call only */

static int onMainThread(void) { return syscall(SYS_gettid) == getpid(); }

static void *next(const char *name) { return dlsym(RTLD_NEXT, name); }

static void note(SDL_Surface *surface, int count, const SDL_Rect *rects) {
    if (depth > 0) return;
    ++updates;
    if (surface) area = (unsigned long)surface->w * surface->h;
    for (int i = 0; i < count; ++i) {
        unsigned long a = (unsigned long)rects[i].w * rects[i].h;
        pixels += a == 0 && rects[i].x == 0 && rects[i].y == 0 ? area : a;
    }
}

void SDL_UpdateRects(SDL_Surface *screen, int count, SDL_Rect *rects) {
    static void (*real)(SDL_Surface *, int, SDL_Rect *);
    if (!real) real = next("SDL_UpdateRects");
    note(screen, count, rects);
    ++depth;
    real(screen, count, rects);
    --depth;
}

void SDL_UpdateRect(SDL_Surface *screen, Sint32 x, Sint32 y, Uint32 w, Uint32 h) {
    static void (*real)(SDL_Surface *, Sint32, Sint32, Uint32, Uint32);
    if (!real) real = next("SDL_UpdateRect");
    SDL_Rect rect = {(Sint16)x, (Sint16)y, (Uint16)w, (Uint16)h};
    note(screen, 1, &rect);
    ++depth;
    real(screen, x, y, w, h);
    --depth;
}

int SDL_Flip(SDL_Surface *screen) {
    static int (*real)(SDL_Surface *);
    if (!real) real = next("SDL_Flip");
    SDL_Rect all = {0, 0, 0, 0};
    note(screen, 1, &all);
    ++depth;
    int result = real(screen);
    --depth;
    return result;
}

void SDL_Delay(Uint32 ms) {
    static void (*real)(Uint32);
    if (!real) real = next("SDL_Delay");
    if (!onMainThread()) { /* the audio driver's own pauses are no frames */
        real(ms);
        return;
    }
    ++delays;
    Uint32 now = SDL_GetTicks();
    if (now - lastWrite >= 1000) {
        lastWrite = now;
        const char *file = getenv("PUSH_COUNTER_FILE");
        FILE *out = file ? fopen(file, "w") : NULL;
        if (out) {
            fprintf(out, "%lu %lu %lu %lu\n", delays, updates, pixels, area);
            fclose(out);
        }
    }
    real(ms);
}

int rand(void) {
    static int (*real)(void);
    if (!real) real = next("rand");
    const char *fixed = getenv("PUSH_COUNTER_RAND");
    return fixed ? atoi(fixed) : real();
}
