/*
 * Keeps a quit flag that stays set until forgotten.
 */
#include "core/QuitRequest.h"

#include <SDL/SDL.h>

namespace {

bool quitNoted = false;

}  // namespace

void NoteQuitRequest() { quitNoted = true; }

bool IsQuitNoted() { return quitNoted; }

bool QuitRequested() {
    if (quitNoted) return true;
    // SDL_PeepEvents gathers no new input itself, so the pump comes first.
    SDL_PumpEvents();
    SDL_Event event;
    if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_QUITMASK) > 0) quitNoted = true;
    return quitNoted;
}

void ForgetQuitRequest() { quitNoted = false; }
