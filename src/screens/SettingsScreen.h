#pragma once

#include "media/Sprite.h"

// The settings entry of the main menu. There is nothing to set yet, so it leads straight back.
class SettingsScreen : public Sprite {
public:
    SettingsScreen() : Sprite(nullptr) {}
    int Run(int nextState) const { return nextState; }
};
