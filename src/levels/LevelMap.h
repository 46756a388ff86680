#pragma once

#include "levels/Level.h"
#include "media/Sprite.h"

// PLACEHOLDER until the campaign map lands: an empty map from which nothing can be chosen.
class LevelMap : public Sprite {
public:
    LevelMap() : Sprite(nullptr) {}
    void BuildCampaign() {}
    bool LoadProgress() { return false; }
    bool SaveProgress() { return false; }
    Level* ChooseLevel() { return nullptr; }
    Level* GetLevel(int, int) const { return nullptr; }
};
