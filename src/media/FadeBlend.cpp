#include "media/FadeBlend.h"

#include <algorithm>

#include "media/OwnedSurface.h"
#include "media/SurfaceTools.h"

bool FadeBlend::Take(SDL_Surface* picture) {
    Drop();
    const SDL_PixelFormat* format = picture->format;
    if (format->BitsPerPixel != 16 || format->Amask != 0 || SDL_LockSurface(picture) != 0) return false;
    width = picture->w;
    height = picture->h;
    pixels.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(picture->pixels) +
                                                          y * picture->pitch);
        std::copy(row, row + width, pixels.begin() + static_cast<long>(y) * width);
    }
    SDL_UnlockSurface(picture);
    // A fade keys a picture that has no key of its own, so that SDL blends every picture the keyed way; a
    // picture keyed for its transparent pixels is run-length encoded, as every keyed game picture is.
    const bool keyed = (picture->flags & SDL_SRCCOLORKEY) != 0;
    key = keyed ? format->colorkey : TransparentPixel(format);
    encoding = keyed ? SDL_RLEACCEL : 0;
    channels[0].mask = format->Rmask;
    channels[0].shift = format->Rshift;
    channels[1].mask = format->Gmask;
    channels[1].shift = format->Gshift;
    channels[2].mask = format->Bmask;
    channels[2].shift = format->Bshift;
    return true;
}

void FadeBlend::Drop() {
    pixels.clear();
    pixels.shrink_to_fit();
    width = 0;
    height = 0;
}

bool FadeBlend::Prepare(Uint8 alpha) {
    if (!HasPicture()) return false;
    const Uint32 rMask = channels[0].mask, gMask = channels[1].mask, bMask = channels[2].mask;
    OwnedSurface ramp(SDL_CreateRGBSurface(SDL_SWSURFACE, kRampLength, 1, 16, rMask, gMask, bMask, 0));
    OwnedSurface faded(SDL_CreateRGBSurface(SDL_SWSURFACE, kRampLength, 1, 16, rMask, gMask, bMask, 0));
    if (!ramp || !faded) return false;
    // Ramp pixel i holds value i of every channel, as far as the channel goes.
    auto* rampPixels = static_cast<Uint16*>(ramp->pixels);
    for (int i = 0; i < kRampLength; ++i) {
        Uint32 value = 0;
        for (const Channel& channel : channels) {
            value |= std::min<Uint32>(static_cast<Uint32>(i), channel.mask >> channel.shift) << channel.shift;
        }
        rampPixels[i] = static_cast<Uint16>(value);
    }
    // Only the first ramp pixel has a channel at 0, and it has all three: the full red alone is no ramp
    // pixel, so it can key the ramp, and SDL blends the ramp along the keyed path it takes for the picture.
    SDL_SetColorKey(ramp.get(), SDL_SRCCOLORKEY | encoding, rMask);
    SDL_SetAlpha(ramp.get(), SDL_SRCALPHA, alpha);
    SDL_FillRect(faded.get(), nullptr, 0);
    if (SDL_BlitSurface(ramp.get(), nullptr, faded.get(), nullptr) != 0) return false;
    const auto* fadedPixels = static_cast<const Uint16*>(faded->pixels);
    for (Channel& channel : channels) {
        for (int i = 0; i < kRampLength; ++i) channel.faded[i] = static_cast<Uint16>(fadedPixels[i] & channel.mask);
    }
    return true;
}

void FadeBlend::Draw(SDL_Surface* target, SDL_Rect* at) const {
    const SDL_Rect& clip = target->clip_rect;
    const int left = std::max<int>(at->x, clip.x);
    const int top = std::max<int>(at->y, clip.y);
    const int right = std::min<int>(at->x + width, clip.x + clip.w);
    const int bottom = std::min<int>(at->y + height, clip.y + clip.h);
    if (right <= left || bottom <= top) {
        at->w = 0;
        at->h = 0;
        return;
    }
    const Channel& r = channels[0];
    const Channel& g = channels[1];
    const Channel& b = channels[2];
    SDL_LockSurface(target);
    for (int y = top; y < bottom; ++y) {
        const Uint16* source = pixels.data() + static_cast<long>(y - at->y) * width + (left - at->x);
        auto* row = reinterpret_cast<Uint16*>(static_cast<Uint8*>(target->pixels) + y * target->pitch) + left;
        for (int x = 0; x < right - left; ++x) {
            const Uint32 pixel = source[x];
            if (pixel == key) continue;
            row[x] = static_cast<Uint16>(r.faded[r.ValueOf(pixel)] | g.faded[g.ValueOf(pixel)] |
                                         b.faded[b.ValueOf(pixel)]);
        }
    }
    SDL_UnlockSurface(target);
    at->x = static_cast<Sint16>(left);
    at->y = static_cast<Sint16>(top);
    at->w = static_cast<Uint16>(right - left);
    at->h = static_cast<Uint16>(bottom - top);
}
