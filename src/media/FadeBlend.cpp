#include "media/FadeBlend.h"

#include <algorithm>

#include "media/OwnedSurface.h"
#include "media/SurfaceTools.h"

namespace {

constexpr Uint32 kRed = 0xF800;
constexpr Uint32 kGreen = 0x07E0;
constexpr Uint32 kBlue = 0x001F;

}  // namespace

bool FadeBlend::Take(SDL_Surface* picture) {
    Drop();
    const SDL_PixelFormat* format = picture->format;
    const bool is565 = format->BitsPerPixel == 16 && format->Rmask == kRed && format->Gmask == kGreen &&
                       format->Bmask == kBlue && format->Amask == 0;
    if (!is565 || (picture->flags & SDL_SRCALPHA)) return false;
    // A fade keys a picture that has no key of its own, so that SDL blends every picture the keyed way; a
    // picture keyed for its transparent pixels is run-length encoded, as every keyed game picture is.
    const bool keyed = (picture->flags & SDL_SRCCOLORKEY) != 0;
    key = keyed ? ColorKeyOf(picture) : TransparentPixel(format);
    encoding = keyed ? SDL_RLEACCEL : 0;
    // Copied by a blit, onto the key where the picture has transparent pixels: locking a run-length encoded
    // picture would decode it and encode it again, which costs the handheld several frames' worth.
    pixels.resize(static_cast<size_t>(picture->w) * picture->h);
    OwnedSurface plain(SDL_CreateRGBSurfaceFrom(pixels.data(), picture->w, picture->h, 16, picture->w * 2,
                                                kRed, kGreen, kBlue, 0));
    const bool copied = plain && (!keyed || SDL_FillRect(plain.get(), nullptr, key) == 0) &&
                        SDL_BlitSurface(picture, nullptr, plain.get(), nullptr) == 0;
    if (!copied) {
        pixels.clear();
        return false;
    }
    width = picture->w;
    height = picture->h;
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
    OwnedSurface ramp(SDL_CreateRGBSurface(SDL_SWSURFACE, kRampLength, 1, 16, kRed, kGreen, kBlue, 0));
    OwnedSurface faded(SDL_CreateRGBSurface(SDL_SWSURFACE, kRampLength, 1, 16, kRed, kGreen, kBlue, 0));
    if (!ramp || !faded) return false;
    // Ramp pixel i holds value i of every channel, as far as the channel goes.
    auto* rampPixels = static_cast<Uint16*>(ramp->pixels);
    for (Uint32 i = 0; i < kRampLength; ++i) {
        rampPixels[i] = static_cast<Uint16>(std::min<Uint32>(i, 31) << 11 | i << 5 | std::min<Uint32>(i, 31));
    }
    // Only the first ramp pixel has a channel at 0, and it has all three: the full red alone is no ramp
    // pixel, so it can key the ramp, and SDL blends the ramp along the keyed path it takes for the picture.
    SDL_SetColorKey(ramp.get(), SDL_SRCCOLORKEY | encoding, kRed);
    SDL_SetAlpha(ramp.get(), SDL_SRCALPHA, alpha);
    SDL_FillRect(faded.get(), nullptr, 0);
    if (SDL_BlitSurface(ramp.get(), nullptr, faded.get(), nullptr) != 0) return false;
    const auto* fadedPixels = static_cast<const Uint16*>(faded->pixels);
    for (Uint32 topBits = 0; topBits < redGreen.size(); ++topBits) {
        const Uint32 red = topBits >> 6;
        const Uint32 green = topBits & 63;
        redGreen[topBits] = static_cast<Uint16>((fadedPixels[red] & kRed) | (fadedPixels[green] & kGreen));
    }
    for (Uint32 value = 0; value < blue.size(); ++value) blue[value] = fadedPixels[value] & kBlue;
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
    SDL_LockSurface(target);
    for (int y = top; y < bottom; ++y) {
        const Uint16* source = pixels.data() + static_cast<long>(y - at->y) * width + (left - at->x);
        auto* row = reinterpret_cast<Uint16*>(static_cast<Uint8*>(target->pixels) + y * target->pitch) + left;
        for (int x = 0; x < right - left; ++x) {
            const Uint32 pixel = source[x];
            if (pixel == key) continue;
            row[x] = static_cast<Uint16>(redGreen[pixel >> kBlueBits] | blue[pixel & kBlue]);
        }
    }
    SDL_UnlockSurface(target);
    at->x = static_cast<Sint16>(left);
    at->y = static_cast<Sint16>(top);
    at->w = static_cast<Uint16>(right - left);
    at->h = static_cast<Uint16>(bottom - top);
}
