#include "media/OscillatingSprite.h"

OscillatingSprite::OscillatingSprite(SDL_Surface* source) : Sprite(source) {}

void OscillatingSprite::SetPosition(int x, int y) {
    baseX = x;
    baseY = y;
    Sprite::SetPosition(x, y);
}

void OscillatingSprite::Oscillate(int newAmplitude, int quarterPeriodMs) {
    amplitude = newAmplitude;
    quarterPeriod = quarterPeriodMs;
    swingStart = SDL_GetTicks();
}

void OscillatingSprite::DelaySwing(int ms) { swingStart += static_cast<Uint32>(ms); }

void OscillatingSprite::HoldSwing(bool hold) {
    if (hold == held) return;
    const Uint32 now = SDL_GetTicks();
    // Held where it was last drawn, which may be a frame or two behind the clock when not every frame is
    // shown. The time spent held is taken out of the swing, so it carries on from the place it stopped at.
    if (hold)
        heldAt = followedAt.value_or(now);
    else
        swingStart += now - heldAt;
    held = hold;
}

int OscillatingSprite::OffsetAt(Uint32 now) const {
    if (quarterPeriod <= 0) return 0;
    if (held) now = heldAt;
    const int q = quarterPeriod;
    // Unsigned on purpose: a start ahead of the clock wraps round 2^32 instead of going negative.
    const int t = static_cast<int>((now - swingStart) % (4u * static_cast<Uint32>(q)));
    if (t < q) return amplitude * t / q;
    if (t < 3 * q) return amplitude * (2 * q - t) / q;
    return amplitude * (t - 4 * q) / q;
}

void OscillatingSprite::Swing() {
    FollowSwing();
    Refresh();
}

bool OscillatingSprite::FollowSwing() {
    const Uint32 now = SDL_GetTicks();
    if (!held) followedAt = now;
    const int x = baseX + OffsetAt(now);
    if (x == rect.x && baseY == rect.y) return false;
    // The sprite's own SetPosition, so the base stays where it is.
    Sprite::SetPosition(x, baseY);
    return true;
}
