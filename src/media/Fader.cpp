#include "media/Fader.h"

void Fader::Run(bool) {
    if (!GetSurface()) return;
    CenterAt(screen->w / 2, screen->h / 2);
    Draw();
}
