// The fades draw their pictures with tables learned from SDL; every colour must come out as SDL's own keyed
// alpha blit over black gives it, at every alpha, for run-length encoded and plain pictures alike.
#include <gtest/gtest.h>

#include <vector>

#include "media/FadeBlend.h"
#include "media/OwnedSurface.h"
#include "media/SurfaceTools.h"

namespace {

// With 65536 pixels, a colour can be looked up by its position alone, which the tests use to name
// or predict a colour.
constexpr int kSide = 256;  // 256 x 256 pixels: every 16-bit colour once

OwnedSurface Make565() {
    return OwnedSurface(SDL_CreateRGBSurface(SDL_SWSURFACE, kSide, kSide, 16, 0xF800, 0x07E0, 0x001F, 0));
}

// Each pixel holds its own index: colour 0x1234 lies in row 18 (0x12), column 52 (0x34). PixelsOf
// returns the rows in the same order, so an index into its result is also the source colour.
OwnedSurface EveryColour() {
    OwnedSurface picture = Make565();
    for (int value = 0; value < kSide * kSide; ++value) {
        // The pitch counts bytes and may exceed the row's width, so the row's offset is added to a
        // byte pointer before the cast to 16-bit pixels.
        reinterpret_cast<Uint16*>(static_cast<Uint8*>(picture->pixels) +
                                  (value / kSide) * picture->pitch)[value % kSide] =
            static_cast<Uint16>(value);
    }
    return picture;
}

// Copies the rows without the padding the pitch may add, so that pixel (x, y) ends up at y * w + x
// whatever the surface's pitch is.
std::vector<Uint16> PixelsOf(SDL_Surface* surface) {
    std::vector<Uint16> pixels;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        pixels.insert(pixels.end(), row, row + surface->w);
    }
    SDL_UnlockSurface(surface);
    return pixels;
}

// What a fade showed before the tables: SDL blends a keyed copy of the picture at `alpha` over black.
std::vector<Uint16> SdlBlend(SDL_Surface* picture, Uint8 alpha) {
    // The key and the alpha go on a copy, because the same picture serves as the source for all
    // 256 alphas.
    OwnedSurface copy(SDL_ConvertSurface(picture, picture->format, SDL_SWSURFACE));
    if (picture->flags & SDL_SRCCOLORKEY) {
        SDL_SetColorKey(copy.get(), SDL_SRCCOLORKEY | SDL_RLEACCEL, picture->format->colorkey);
    } else {
        // A picture without a key is given one here, so in both runs the pixels of the transparent
        // colour are expected to stay black.
        SDL_SetColorKey(copy.get(), SDL_SRCCOLORKEY, TransparentPixel(copy->format));
    }
    SDL_SetAlpha(copy.get(), SDL_SRCALPHA, alpha);
    OwnedSurface target = Make565();
    SDL_FillRect(target.get(), nullptr, 0);
    SDL_BlitSurface(copy.get(), nullptr, target.get(), nullptr);
    return PixelsOf(target.get());
}

// Prepare must come before Draw, since it sets the alpha that Draw uses. The caller passes the
// same blend for one alpha after another, so anything left over from the previous alpha would show
// as wrong pixels.
std::vector<Uint16> TableBlend(FadeBlend& blend, Uint8 alpha) {
    OwnedSurface target = Make565();
    SDL_FillRect(target.get(), nullptr, 0);
    EXPECT_TRUE(blend.Prepare(alpha));
    SDL_Rect at{0, 0, kSide, kSide};
    blend.Draw(target.get(), &at);
    EXPECT_EQ(at.w, kSide);
    return PixelsOf(target.get());
}

TEST(FadeBlend, EveryColourAtEveryAlphaIsWhatSdlsKeyedBlendGives) {
    for (const bool keyed : {true, false}) {
        SCOPED_TRACE(keyed ? "keyed, run-length encoded" : "without a key");
        OwnedSurface picture = EveryColour();
        if (keyed)
            SDL_SetColorKey(picture.get(), SDL_SRCCOLORKEY | SDL_RLEACCEL, TransparentPixel(picture->format));
        FadeBlend blend;
        ASSERT_TRUE(blend.Take(picture.get()));
        // The counter is an int because a Uint8 would wrap from 255 to 0 and the loop would never
        // end.
        for (int alpha = 0; alpha <= 255; ++alpha) {
            const std::vector<Uint16> expected = SdlBlend(picture.get(), static_cast<Uint8>(alpha));
            const std::vector<Uint16> drawn = TableBlend(blend, static_cast<Uint8>(alpha));
            int wrong = 0;
            for (size_t i = 0; i < expected.size(); ++i) wrong += expected[i] != drawn[i];
            // The lambda runs only when the assertion fails. It returns the index of the first
            // differing pixel, which is that pixel's source colour.
            ASSERT_EQ(wrong, 0) << "at alpha " << alpha << ", e.g. colour " << [&] {
                for (size_t i = 0; i < expected.size(); ++i)
                    if (expected[i] != drawn[i]) return i;
                return expected.size();
            }();
        }
    }
}

TEST(FadeBlend, ClipsToTheTargetAndLeavesKeyedPixelsBlack) {
    OwnedSurface picture = EveryColour();
    const Uint32 key = TransparentPixel(picture->format);
    SDL_SetColorKey(picture.get(), SDL_SRCCOLORKEY | SDL_RLEACCEL, key);
    FadeBlend blend;
    ASSERT_TRUE(blend.Take(picture.get()));
    ASSERT_TRUE(blend.Prepare(255));
    OwnedSurface target(SDL_CreateRGBSurface(SDL_SWSURFACE, 100, 50, 16, 0xF800, 0x07E0, 0x001F, 0));
    SDL_FillRect(target.get(), nullptr, 0);
    // The negative corner cuts off 20 columns and 30 rows, so target pixel (0, 0) shows picture
    // pixel (20, 30). Draw writes the clipped rectangle back into `at`.
    SDL_Rect at{-20, -30, kSide, kSide};
    blend.Draw(target.get(), &at);
    EXPECT_EQ(at.x, 0);
    EXPECT_EQ(at.y, 0);
    EXPECT_EQ(at.w, 100);
    EXPECT_EQ(at.h, 50);
    const std::vector<Uint16> drawn = PixelsOf(target.get());
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 100; ++x) {
            // Alpha 255 leaves the colours unchanged, so the expected value is the source index:
            // target (0, 0) gets 30 * 256 + 20 = 7700.
            const Uint32 colour = static_cast<Uint32>((y + 30) * kSide + x + 20);
            ASSERT_EQ(drawn[y * 100 + x], colour == key ? 0u : colour) << x << ", " << y;
        }
    }
}

// The second surface has 16 bits a pixel like the accepted format and differs only in its masks,
// so a check of the depth alone would let it through. After a refusal the blend stays empty and
// Prepare reports failure.
TEST(FadeBlend, TakesOnlyPicturesOfTheDisplaysFormat) {
    OwnedSurface deep(SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 8, 32, 0xFF0000, 0xFF00, 0xFF, 0));
    OwnedSurface fiveFiveFive(SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 8, 16, 0x7C00, 0x03E0, 0x001F, 0));
    for (SDL_Surface* other : {deep.get(), fiveFiveFive.get()}) {
        FadeBlend blend;
        EXPECT_FALSE(blend.Take(other));
        EXPECT_FALSE(blend.HasPicture());
        EXPECT_FALSE(blend.Prepare(128));
    }
}

}  // namespace
