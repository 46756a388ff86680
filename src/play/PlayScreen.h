#pragma once

#include "levels/Level.h"
#include "media/Sprite.h"

// PLACEHOLDER until the play screen lands: every level counts as played and lost.
class PlayScreen : public Sprite {
public:
    PlayScreen() : Sprite(nullptr) {}
    int Play(Level*) { return 1; }
};
