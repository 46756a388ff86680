#pragma once

#include "media/Sprite.h"

// PLACEHOLDER until the real fades land: shows the picture once and returns.
class Fader : public Sprite {
public:
    explicit Fader(SDL_Surface* source) : Sprite(source) {}
    void Run(bool waitForConfirm);
};
