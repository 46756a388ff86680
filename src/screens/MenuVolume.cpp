/*
 * Turns key presses and holds into steps of the music volume and paints the bar that reports them.
 * Press and Hold both end in Step, which sets the volume, tells the keeper and marks the bar due.
 * UpdateBar, called each frame, draws that bar or later wipes it, so nothing is painted at the
 * moment of the step.
 */
#include "screens/MenuVolume.h"

#include <algorithm>

#include "media/Display.h"
#include "media/ResourceManager.h"
#include "storage/SettingsKeeper.h"

namespace {

// The next even step from `volume` that way, so a volume saved between two steps falls in line at once.
int NextVolume(int volume, int direction) {
    // From 20, up gives 20 / 8 + 1 = 3, so 24, and down gives 19 / 8 = 2, so 16. From 16 the "- 1"
    // makes down reach 8 instead of staying.
    const int steps = direction > 0 ? volume / MenuVolume::kStep + 1 : (volume - 1) / MenuVolume::kStep;
    return std::clamp(steps * MenuVolume::kStep, 0, MenuVolume::kSteps * MenuVolume::kStep);
}

}  // namespace

void MenuVolume::Press(int direction, Uint32 now) {
    Step(direction, now);
    // Remembered so that a Hold of the same key in this frame does not step a second time.
    heldDirection = direction;
}

void MenuVolume::Hold(int direction, Uint32 now) {
    if (direction == 0) {
        heldDirection = 0;
        return;
    }
    // The unsigned difference stays right when the tick counter wraps round.
    if (direction != heldDirection || now - lastStep >= kRepeatMs) Step(direction, now);
    heldDirection = direction;
}

void MenuVolume::Step(int direction, Uint32 now) {
    ResourceManager& resources = ResourceManager::Instance();
    const int volume = resources.SetMusicVolume(NextVolume(resources.GetMusicVolume(), direction));
    if (settingsKeeper) settingsKeeper->ChooseMusicVolume(volume);
    lastStep = now;
    changedAt = now;
    barDue = true;
}

void MenuVolume::UpdateBar(SDL_Surface* screen, SDL_Surface* background, Uint32 now) {
    if (!screen) return;
    if (barDue) {
        DrawBar(screen);
        barDue = false;
        barShown = true;
    } else if (barShown && now - changedAt >= kBarShownMs) {
        SDL_Rect area{kBarX, kBarY, kBarWidth, kBarHeight};
        if (background) SDL_BlitSurface(background, &area, screen, &area);
        barShown = false;
    } else {
        return;
    }
    Display::Instance().MarkChanged(kBarX, kBarY, kBarWidth, kBarHeight);
}

// A dark frame with one lit segment for each step of the volume.
void MenuVolume::DrawBar(SDL_Surface* screen) const {
    SDL_Rect frame{kBarX, kBarY, kBarWidth, kBarHeight};
    SDL_FillRect(screen, &frame, SDL_MapRGB(screen->format, 16, 16, 40));
    // Rounded up, so volume 1 still lights one segment and 20 lights three.
    const int lit = (ResourceManager::Instance().GetMusicVolume() + kStep - 1) / kStep;
    const int segment = kBarWidth / kSteps;
    for (int i = 0; i < kSteps; ++i) {
        SDL_Rect cell{static_cast<Sint16>(kBarX + i * segment + 1), kBarY + 2,
                      static_cast<Uint16>(segment - 2), kBarHeight - 4};
        const bool on = i < lit;
        SDL_FillRect(screen, &cell,
                     on ? SDL_MapRGB(screen->format, 120, 230, 120) : SDL_MapRGB(screen->format, 50, 50, 70));
    }
}
