#pragma once

#include "media/Sprite.h"

// The settings entry of the main menu, empty on purpose: every setting is built in and the game keeps no
// settings file, so the entry plays its sound and leads straight back to the menu. The button stays because
// the menu has always shown four.
class SettingsScreen : public Sprite {
public:
    SettingsScreen() : Sprite(nullptr) {}
    int Run(int nextState) const { return nextState; }
};
