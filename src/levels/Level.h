#pragma once

#include "media/Sprite.h"

// PLACEHOLDER until the level record lands.
class Level : public Sprite {
public:
    Level() : Sprite(nullptr) {}
    int GetCompletions() const { return completions; }
    void SetCompletions(int count) { completions = count == -1 ? completions + 1 : count; }

private:
    int completions = 0;
};
