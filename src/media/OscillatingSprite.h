#pragma once

#include <SDL/SDL.h>

#include <optional>

#include "media/Sprite.h"

// A sprite that swings left and right around its base position on a triangle wave driven by the clock (the
// main menu's and the question box's buttons). The owning screen calls Swing once per loop iteration
// instead of Refresh; until Oscillate is called it stands still at its base.
class OscillatingSprite : public Sprite {
public:
    explicit OscillatingSprite(SDL_Surface* source = nullptr);

    // Moves the centre of the swing; the swing's phase carries on.
    void SetPosition(int x, int y) override;

    // Starts swinging now, up to `amplitude` pixels either side; a full swing takes four quarter periods. A
    // quarter period of 0 means no swing.
    void Oscillate(int amplitude, int quarterPeriodMs);
    // Puts the start of the swing later, so sprites started together move out of step. A start that still
    // lies ahead of the clock wraps round and already swings.
    void DelaySwing(int ms);
    // Stops the swing where the sprite stands (true), or lets it go on from that place (false): a held
    // sprite stays put whatever the clock says, and a released one does not jump.
    void HoldSwing(bool hold);
    bool IsSwingHeld() const { return held; }
    // Takes the place the clock says, then refreshes.
    void Swing();
    // Takes the place the clock says without drawing; true when that moved the sprite.
    bool FollowSwing();

    // The horizontal offset from the base at clock value `now`; while held, the offset it was held at.
    int OffsetAt(Uint32 now) const;
    int GetBaseX() const { return baseX; }
    int GetBaseY() const { return baseY; }

private:
    int amplitude = 0;
    int baseX = 0;
    int baseY = 0;
    int quarterPeriod = 0;  // ms; 0: no swing
    Uint32 swingStart = 0;
    bool held = false;
    Uint32 heldAt = 0;  // the swing's clock the sprite is held at
    std::optional<Uint32> followedAt;  // the clock the sprite last followed its swing to
};
