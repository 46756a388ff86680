#pragma once

#include "media/Sprite.h"

// The help state's screen object. The pages themselves are shown by ShowHelp; this object only exists so the
// application builds and deletes it with the other screens.
class HelpScreen : public Sprite {
public:
    HelpScreen() : Sprite(nullptr) {}
};
