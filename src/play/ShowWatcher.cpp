/*
 * Ends a show on fresh input: Start notes the pad's state, then each Stops call empties the event
 * queue and asks every pad button.
 */
#include "play/ShowWatcher.h"

#include <SDL/SDL.h>

#include "core/Controls.h"

void ShowWatcher::Start() { buttons = std::make_unique<FreshButtons>(Controls::Instance()); }

bool ShowWatcher::Stops() {
    bool stop = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        stop = stop || event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONDOWN ||
               event.type == SDL_JOYBUTTONDOWN || event.type == SDL_QUIT;
    }
    const int count = Controls::Instance().GetButtonCount();
    // Before Start there are no buttons to ask, so only events count.
    for (int button = 0; button < count && buttons; ++button) stop = stop || buttons->IsDown(button);
    return stop;
}
