#pragma once

#include "media/Sprite.h"

// PLACEHOLDER until the real main menu lands: any released key leaves the game.
class MainMenu : public Sprite {
public:
    MainMenu();
    int Run();
};
