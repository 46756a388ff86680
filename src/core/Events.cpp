/*
 * Empties SDL's event queue by polling until nothing is left.
 */
#include "core/Events.h"

#include <SDL/SDL.h>

void DiscardPendingEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
}
