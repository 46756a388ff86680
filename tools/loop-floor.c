/* The least CPU a screen loop of SDL 1.2 can take at a given pause, whatever it draws: a loop that does
   nothing but pause PAUSE_MS a wake (SDL_Delay), and once a 16 ms display refresh pump SDL's events ("pump")
   or pump them and push a small rectangle to the window ("push": SDL_UpdateRects, which on X11 waits for the
   server's answer). "sleep" only pauses. Prints the CPU seconds per 30 s the loop took after a second of
   warming up, from /proc/self/schedstat (the scheduler's own count, not clock ticks).
     loop-floor PAUSE_MS SECONDS sleep|pump|push          (DISPLAY set; tools/loop-floor.sh runs the cases) */
#include <SDL/SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { kRefreshMs = 16, kWarmUpMs = 1000 };

static double RunSeconds(void) {
    FILE* file = fopen("/proc/self/schedstat", "r");
    long long ns = 0;
    if (!file) return 0;
    if (fscanf(file, "%lld", &ns) != 1) ns = 0;
    fclose(file);
    return ns / 1e9;
}

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: loop-floor PAUSE_MS SECONDS sleep|pump|push\n");
        return 2;
    }
    const Uint32 pause = (Uint32)atoi(argv[1]);
    const Uint32 span = (Uint32)atoi(argv[2]) * 1000;
    const int pumps = strcmp(argv[3], "sleep") != 0;
    const int pushes = strcmp(argv[3], "push") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Surface* window = SDL_SetVideoMode(640, 480, 16, 0);
    if (!window) return 1;
    Uint32 start = SDL_GetTicks() + kWarmUpMs;
    Uint32 lastRefresh = 0;
    double cpuAtStart = 0;
    int measuring = 0;
    int wakes = 0;
    int pushed = 0;
    for (;;) {
        const Uint32 now = SDL_GetTicks();
        if (!measuring && now >= start) {
            measuring = 1;
            start = now;
            cpuAtStart = RunSeconds();
            wakes = pushed = 0;
        }
        if (measuring && now - start >= span) break;
        if (pumps && now / kRefreshMs != lastRefresh) {
            lastRefresh = now / kRefreshMs;
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
            }
            if (pushes) {
                SDL_Rect area = {(Sint16)(pushed % 400), 100, 160, 80};
                SDL_FillRect(window, &area, SDL_MapRGB(window->format, (Uint8)pushed, 0, 0));
                SDL_UpdateRects(window, 1, &area);
                ++pushed;
            }
        }
        SDL_Delay(pause);
        ++wakes;
    }
    printf("%5u  %-5s  %6d  %6d  %.3f\n", pause, argv[3], wakes, pushed,
           (RunSeconds() - cpuAtStart) * 30 / (span / 1000.0));
    SDL_Quit();
    return 0;
}
