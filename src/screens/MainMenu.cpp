#include "screens/MainMenu.h"

#include "app/AppState.h"
#include "app/FrameDelay.h"
#include "media/ResourceManager.h"

MainMenu::MainMenu() { SetImage(ResourceManager::Instance().GetImage("images/backgrounds/menu.png")); }

int MainMenu::Run() {
    Draw();
    for (;;) {
        FrameDelay(StateMainMenu);
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_KEYUP || event.type == SDL_QUIT) return StateExit;
        }
    }
}
