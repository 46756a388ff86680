// Display pushes: SDL_UpdateRect(s) and SDL_Flip are recorded, with the clock, before SDL does them; and the
// pixel readers the tests look at the display with.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "media/Display.h"
#include "media/ResourceManager.h"
#include "media/SurfaceTools.h"
#include "support/StandIns.h"
#include "support/TestSupport.h"

namespace {

// `calls` numbers the SDL calls from 1, and the rectangles of one call share its number.
struct PushRecord {
    std::vector<testsupport::Push> pushes;
    int calls = 0;
};

PushRecord& P() {
    static PushRecord record;
    return record;
}

void Record(int x, int y, int w, int h, bool flip, int call) {
    P().pushes.push_back({x, y, w, h, flip, call, testsupport::standins::Now()});
}

// Flushes what the display still holds back, so that the readers below count it too.
void PresentPending() { Display::Instance().Flush(); }

}  // namespace

namespace testsupport::standins {

// What an earlier test or the start-up left pending is not this test's.
void ResetPushes() {
    PresentPending();
    // Replacing the whole record also restarts the call numbers, which ClearPushes does not.
    P() = PushRecord();
}

}  // namespace testsupport::standins

extern "C" {

int __real_SDL_UpdateRect(SDL_Surface*, Sint32, Sint32, Uint32, Uint32);
void __real_SDL_UpdateRects(SDL_Surface*, int, SDL_Rect*);
int __real_SDL_Flip(SDL_Surface*);

void __wrap_SDL_UpdateRect(SDL_Surface* screen, Sint32 x, Sint32 y, Uint32 w, Uint32 h) {
    Record(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h), false,
           ++P().calls);
    __real_SDL_UpdateRect(screen, x, y, w, h);
}

void __wrap_SDL_UpdateRects(SDL_Surface* screen, int count, SDL_Rect* rects) {
    // One number for the whole batch, taken before the loop. A call with no rectangles uses up a
    // number but leaves no record.
    const int call = ++P().calls;
    for (int i = 0; i < count; ++i) Record(rects[i].x, rects[i].y, rects[i].w, rects[i].h, false, call);
    __real_SDL_UpdateRects(screen, count, rects);
}

int __wrap_SDL_Flip(SDL_Surface* screen) {
    Record(0, 0, screen ? screen->w : 0, screen ? screen->h : 0, true, ++P().calls);
    return __real_SDL_Flip(screen);
}

}  // extern "C"

namespace testsupport {

// The reference is to the live record: later pushes and clears change it, so copy what must
// outlast them.
const std::vector<Push>& Pushes() {
    PresentPending();
    return P().pushes;
}

// Counts the places where the call number changes, which works because one call's rectangles lie
// side by side. Numbers 1, 1, 2, 3 make three calls; starting from 0 lets the first record count.
int PushCalls() {
    PresentPending();
    const auto& pushes = P().pushes;
    return static_cast<int>(
        std::count_if(pushes.begin(), pushes.end(), [previous = 0](const Push& push) mutable {
            const bool first = push.call != previous;
            previous = push.call;
            return first;
        }));
}

long PushedPixels() {
    PresentPending();
    long total = 0;
    SDL_Surface* display = Display::Instance().GetVideo();
    for (const Push& push : P().pushes) {
        // SDL takes an all-zero rectangle as the whole screen, so it counts as the display's full
        // area. Overlapping rectangles are counted each time.
        if (push.w == 0 && push.h == 0 && push.x == 0 && push.y == 0 && display) {
            total += static_cast<long>(display->w) * display->h;
        } else {
            total += static_cast<long>(push.w) * push.h;
        }
    }
    return total;
}

int FlipCount() {
    PresentPending();
    const auto& pushes = P().pushes;
    return static_cast<int>(
        std::count_if(pushes.begin(), pushes.end(), [](const Push& p) { return p.flip; }));
}

// The call counter runs on, so numbers after a clear are still new.
void ClearPushes() {
    PresentPending();
    P().pushes.clear();
}

// Gives the raw value in the surface's own format. A null surface or a point outside it gives 0,
// which a real pixel can also hold.
Uint32 SurfacePixel(SDL_Surface* surface, int x, int y) {
    if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return 0;
    SDL_LockSurface(surface);
    const Uint32 value = GetPixel(surface, x, y);
    SDL_UnlockSurface(surface);
    return value;
}

SDL_Color SurfaceRgb(SDL_Surface* surface, int x, int y) {
    SDL_Color color{0, 0, 0, 0};
    // Checked here as well, because the format is read from the surface and a raw 0 need not mean
    // black in every format.
    if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return color;
    SDL_GetRGB(SurfacePixel(surface, x, y), surface->format, &color.r, &color.g, &color.b);
    return color;
}

SDL_Color ScreenRgb(int x, int y) { return SurfaceRgb(ResourceManager::Instance().GetScreen(), x, y); }

bool SameRgb(SDL_Color color, Uint8 r, Uint8 g, Uint8 b) {
    // The 16-bit display keeps 5 or 6 bits per channel.
    auto near = [](Uint8 a, Uint8 b) { return std::abs(int(a) - int(b)) <= 8; };
    return near(color.r, r) && near(color.g, g) && near(color.b, b);
}

}  // namespace testsupport
