/*
 * Brings SDL, the font engine, the display and the mixer up without a real screen or sound card,
 * and takes them down again.
 */
#include "support/HeadlessGame.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <SDL/SDL_ttf.h>
#include <stdlib.h>

#include <cstdio>

#include "media/Display.h"
#include "media/ResourceManager.h"

namespace testsupport {

bool StartHeadlessGame() {
    // SDL reads these variables when it starts, so they must be set before SDL_Init; the final 1
    // replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "cannot start SDL: %s\n", SDL_GetError());
        return false;
    }
    Display::Instance().Open(DisplaySettings{false, 1});
    SDL_Surface* display = Display::Instance().GetPicture();
    ResourceManager::Instance().SetScreen(display);
    if (!display || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 4096) != 0) {
        std::fprintf(stderr, "cannot open the display or the mixer: %s\n", SDL_GetError());
        return false;
    }
    return true;
}

void StopHeadlessGame() {
    Mix_CloseAudio();
    TTF_Quit();
    SDL_Quit();
}

}  // namespace testsupport
