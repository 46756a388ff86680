/*
 * Checks how Sprite treats its picture surface: what reaches the screen, when the surface is
 * shared with the ResourceManager, and what painting or fading does to it. The tests write a small
 * picture file through CachedPicture, build sprites on the surface it returns, then compare
 * pixels, flags or surface pointers. Drawing goes to one shared display surface, so the drawing
 * tests refill it with a known colour before a draw. PaintingSprite opens up the calls that edit
 * or fade a sprite's picture, and the tests use it to show that the cached surface stays as it was
 * loaded.
 */
#include <gtest/gtest.h>

#include <string>

#include "levels/Level.h"
#include "media/ResourceManager.h"
#include "media/Sprite.h"
#include "media/SpritePicture.h"
#include "support/Fixtures.h"
#include "support/TestSupport.h"

namespace {

// Background, art and the transparent colour (0, 255, 255) all differ, so a pixel wrongly drawn or
// wrongly skipped shows up in a comparison.
constexpr SDL_Color kBackground{0, 0, 200, 0};
constexpr SDL_Color kArt{200, 40, 40, 0};
constexpr int kLeft = 30;
constexpr int kTop = 20;

// A 6 x 4 picture file in the art colour; with `transparentColumns`, its first columns are the transparent
// colour. With `shaded`, every pixel has a colour of its own instead.
SDL_Surface* CachedPicture(const std::string& file, int transparentColumns, bool shaded = false) {
    SDL_Surface* art = testsupport::MakeSurface(6, 4, kArt.r, kArt.g, kArt.b);
    for (int y = 0; shaded && y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            SDL_Rect pixel{static_cast<Sint16>(x), static_cast<Sint16>(y), 1, 1};
            // No channel wraps over the 6 x 4 pixels: red runs from 13 to 239, green from 250 down
            // to 56, blue from 5 to 233. Red is never 0, so a shaded pixel cannot match the
            // transparent colour by accident.
            SDL_FillRect(
                art, &pixel,
                SDL_MapRGB(art->format, static_cast<Uint8>(13 + 41 * x + 7 * y),
                           static_cast<Uint8>(250 - 37 * x - 3 * y), static_cast<Uint8>(5 + 61 * y + 9 * x)));
        }
    }
    SDL_Rect transparent{0, 0, static_cast<Uint16>(transparentColumns), 4};
    // This comes after the shading so that the transparent colour wins in its columns: with 2, x =
    // 0 and 1 are transparent and x = 2 to 5 stay art.
    if (transparentColumns > 0) SDL_FillRect(art, &transparent, SDL_MapRGB(art->format, 0, 255, 255));
    testsupport::WritePicture(file, art);
    SDL_FreeSurface(art);
    // The tests do not free this surface. Within one test a file name keeps the same columns and
    // shading, so asking for it twice cannot mix two pictures.
    return ResourceManager::Instance().GetImage(file);
}

void FillDisplay(SDL_Color colour) {
    SDL_Surface* display = ResourceManager::Instance().GetScreen();
    SDL_FillRect(display, nullptr, SDL_MapRGB(display->format, colour.r, colour.g, colour.b));
}

// A sprite that paints into its picture, as tiles paint their coolant.
class PaintingSprite : public Sprite {
public:
    using Sprite::Sprite;
    void PaintBlack() { SDL_FillRect(EditablePicture(), nullptr, 0); }
    void Forget() { DropPictureCopy(); }
    void Fade(Uint8 alpha) { SetPictureAlpha(alpha); }
};

TEST(SpritePictures, OpaqueAndKeyedArtDrawAsTheirPixelsOverTheBackground) {
    struct Case {
        const char* file;
        int transparentColumns;
    };
    const Case cases[] = {{"pics/opaque.png", 0}, {"pics/keyed.png", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Sprite sprite(CachedPicture(c.file, c.transparentColumns));
        sprite.SetPosition(kLeft, kTop);
        for (int pass = 0; pass < 2; ++pass) {  // SDL encodes a keyed picture at its first blit
            // Without a fresh fill the second pass could succeed on pixels left by the first.
            FillDisplay(kBackground);
            sprite.Draw();
            // The scan reaches one pixel beyond the picture on all sides, 8 x 6 positions, to
            // catch a blit that is shifted or too large. With 2 transparent columns, x = 2 to 5 in
            // four rows must be art, 16 pixels, and the rest background.
            for (int y = -1; y <= 4; ++y) {
                for (int x = -1; x <= 6; ++x) {
                    const bool art = x >= c.transparentColumns && x < 6 && y >= 0 && y < 4;
                    const SDL_Color expected = art ? kArt : kBackground;
                    EXPECT_TRUE(testsupport::SameRgb(testsupport::ScreenRgb(kLeft + x, kTop + y), expected.r,
                                                     expected.g, expected.b))
                        << "pass " << pass << " at " << x << "," << y;
                }
            }
        }
    }
}

// Opaque art is blitted as a plain copy; keyed art skips its transparent runs without testing every pixel.
TEST(SpritePictures, CachedArtIsKeyedOnlyWhenItHasTransparentPixelsAndThenRunLengthEncoded) {
    const SDL_Surface* opaque = CachedPicture("pics/opaque.png", 0);
    const SDL_Surface* keyed = CachedPicture("pics/keyed.png", 2);
    EXPECT_EQ(opaque->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA), 0u);
    // SDL_RLEACCELOK says that run-length encoding has been asked for; SDL does the encoding at a
    // blit, so this holds for a picture that has not been drawn.
    EXPECT_EQ(keyed->flags & (SDL_SRCCOLORKEY | SDL_RLEACCELOK | SDL_SRCALPHA),
              SDL_SRCCOLORKEY | SDL_RLEACCELOK);
}

TEST(SpritePictures, SpritesShareACachedPictureAndCopyAnyOther) {
    SDL_Surface* cached = CachedPicture("pics/keyed.png", 2);
    Sprite first(cached);
    Sprite second(cached);
    EXPECT_EQ(first.GetSurface(), cached);
    EXPECT_EQ(second.GetSurface(), cached);

    SDL_Surface* own = testsupport::MakeSurface(3, 3, 1, 2, 3);
    Sprite copying(own);
    EXPECT_NE(copying.GetSurface(), own);
    // The pixel is read after the source is freed, so it has to come from the sprite's own copy.
    SDL_FreeSurface(own);
    EXPECT_TRUE(testsupport::SameRgb(testsupport::SurfaceRgb(copying.GetSurface(), 1, 1), 1, 2, 3));
}

TEST(SpritePictures, PaintingChangesOnlyThePaintersOwnCopyUntilItIsDropped) {
    SDL_Surface* cached = CachedPicture("pics/opaque.png", 0);
    PaintingSprite painter(cached);
    Sprite onlooker(cached);
    painter.PaintBlack();
    // The painter moves to a new surface when it asks for an editable one; painting the cached
    // surface would blacken the onlooker's picture too.
    ASSERT_NE(painter.GetSurface(), cached);
    EXPECT_TRUE(testsupport::SameRgb(testsupport::SurfaceRgb(painter.GetSurface(), 5, 3), 0, 0, 0));
    EXPECT_TRUE(testsupport::SameRgb(testsupport::SurfaceRgb(cached, 5, 3), kArt.r, kArt.g, kArt.b));
    EXPECT_EQ(onlooker.GetSurface(), cached);

    painter.Forget();
    EXPECT_EQ(painter.GetSurface(), cached);
}

// Fades (the splashes, an open level at half strength on the map) blend as they always have, like a keyed
// copy of the picture, even for art without a transparent pixel: SDL rounds an unkeyed blend differently.
TEST(SpritePictures, AFadedPictureBlendsLikeAKeyedCopy) {
    SDL_Surface* display = ResourceManager::Instance().GetScreen();
    struct Case {
        int transparentColumns;
        Uint8 alpha;
    };
    for (const Case& c : {Case{0, 128}, Case{2, 128}, Case{0, 77}, Case{2, 200}}) {
        SCOPED_TRACE(testing::Message()
                     << c.transparentColumns << " transparent columns, alpha " << int{c.alpha});
        const std::string file = c.transparentColumns ? "pics/keyed.png" : "pics/opaque.png";
        SDL_Surface* cached = CachedPicture(file, c.transparentColumns, true);

        // The conversion makes a separate surface, so the key and the alpha set below do not touch
        // the cached picture.
        SDL_Surface* reference = SDL_ConvertSurface(cached, display->format, SDL_SRCALPHA);
        SDL_SetColorKey(reference, SDL_SRCCOLORKEY, SDL_MapRGB(reference->format, 0, 255, 255));
        SDL_SetAlpha(reference, SDL_SRCALPHA, c.alpha);
        FillDisplay(SDL_Color{90, 170, 30, 0});
        SDL_Rect where{kLeft, kTop, 0, 0};
        SDL_BlitSurface(reference, nullptr, display, &where);
        SDL_FreeSurface(reference);
        SDL_Color expected[4][6];
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) expected[y][x] = testsupport::ScreenRgb(kLeft + x, kTop + y);

        // A blend depends on what lies beneath it, so the second draw needs the same background as
        // the reference. The reference pixels were read into the array before this fill wipes
        // them.
        FillDisplay(SDL_Color{90, 170, 30, 0});
        // Alpha 128 goes through Level, which chooses its own strength; the other values go
        // through the sprite's fade call, so both ways of fading meet the same reference.
        if (c.alpha == 128) {
            Level level;  // open (no prerequisites) and never won: drawn at half strength
            level.SetImage(cached);
            level.SetPosition(kLeft, kTop);
            level.Draw();
        } else {
            PaintingSprite fading(cached);
            fading.SetPosition(kLeft, kTop);
            fading.Fade(c.alpha);
            fading.Draw();
        }
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 6; ++x) {
                const SDL_Color& want = expected[y][x];
                EXPECT_TRUE(
                    testsupport::SameRgb(testsupport::ScreenRgb(kLeft + x, kTop + y), want.r, want.g, want.b))
                    << x << "," << y;
            }
        }
        EXPECT_EQ(cached->flags & SDL_SRCALPHA, 0u) << "the cached picture is never faded";
    }
}

}  // namespace
