#include "bot/DemoPlayer.h"

#include <SDL/SDL.h>

#include "core/Controls.h"
#include "core/QuitRequest.h"

DemoPlayer::DemoPlayer(int initialTemperature) : bot(initialTemperature) {}

void DemoPlayer::StartLevel(const PlayScreen& screen) {
    stopped = false;
    // A button still held from before the show does not end it.
    buttons = std::make_unique<FreshButtons>(Controls::Instance());
    bot.StartLevel(screen);
}

std::vector<PlayIntent> DemoPlayer::ReadFrame(const PlayScreen& screen) {
    if (stopped || WatcherStops()) {
        stopped = true;
        // The play screen leaves the level on it at the next frame, without a question, as for a closed
        // window.
        NoteQuitRequest();
        return {};
    }
    return bot.ReadFrame(screen);
}

bool DemoPlayer::WatcherStops() {
    bool stop = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        stop = stop || event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONDOWN ||
               event.type == SDL_JOYBUTTONDOWN || event.type == SDL_QUIT;
    }
    const int count = Controls::Instance().GetButtonCount();
    for (int button = 0; button < count && buttons; ++button) stop = stop || buttons->IsDown(button);
    return stop;
}
