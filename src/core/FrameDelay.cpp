/*
 * Runs the registered service, then the registered presenter, then sleeps for a pause looked up
 * from the state. Both hooks are null until set, and a null one is skipped.
 */
#include "core/FrameDelay.h"

#include <SDL/SDL.h>

#include "core/AppState.h"

namespace {

void (*betweenFrames)(int state) = nullptr;
void (*presentFrame)(bool beforeWait) = nullptr;

Uint32 PauseFor(int state) {
    switch (state) {
        case StateExit:
        case StateError:
        case StateStart:
            return 0;
        case StateSplash:
            return 1000;
        case StateMainMenu:
            return 5;
        case StateLevelMap:
            return 15;
        default:
            return 10;
    }
}

}  // namespace

void FrameDelay(int state) {
    if (betweenFrames) betweenFrames(state);
    const Uint32 pause = PauseFor(state);
    // Only the splash's 1000 ms reaches the 16 ms refresh; every other state passes false.
    if (presentFrame) presentFrame(pause >= kRefreshMs);
    if (pause > 0) SDL_Delay(pause);
}

void SetBetweenFramesService(void (*service)(int state)) { betweenFrames = service; }

void SetFramePresenter(void (*present)(bool beforeWait)) { presentFrame = present; }
