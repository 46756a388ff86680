/*
 * Checks that a picture converted in bands of rows equals the one converted to the display format
 * in a single go, its colour key included. A PictureConversion takes over a decoded surface, Step
 * converts some rows at a time, and Finish converts whatever remains and hands the result over
 * once. The expected picture comes from a decode of its own, since the conversion owns the surface
 * it is given.
 */
#include <SDL/SDL_image.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "media/PictureConversion.h"
#include "media/PicturePreloader.h"
#include "media/SurfaceTools.h"
#include "support/SamePicture.h"

namespace {

// A picture whose every row differs from its neighbours, so that a band put on the wrong rows shows.
OwnedSurface RowStripes(int width, int height, int depth, Uint32 amask) {
    OwnedSurface picture(
        SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, depth, 0xFF0000, 0x00FF00, 0x0000FF, amask));
    for (int y = 0; y < height; ++y) {
        SDL_Rect row{0, static_cast<Sint16>(y), static_cast<Uint16>(width), 1};
        // Red and blue wrap at 256 in the casts, but green falls by 3 a row without wrapping at
        // the heights used here, so no two rows share a colour. Without an alpha mask the alpha
        // value is ignored.
        SDL_FillRect(picture.get(), &row,
                     SDL_MapRGBA(picture->format, static_cast<Uint8>(y * 7), static_cast<Uint8>(255 - y * 3),
                                 static_cast<Uint8>(y * 13), static_cast<Uint8>(40 + y)));
    }
    return picture;
}

void PutTransparentPixel(SDL_Surface* picture, int x, int y) {
    SDL_Rect at{static_cast<Sint16>(x), static_cast<Sint16>(y), 1, 1};
    SDL_FillRect(picture, &at, SDL_MapRGB(picture->format, kColorKeyRed, kColorKeyGreen, kColorKeyBlue));
}

struct Source {
    const char* name;
    std::function<OwnedSurface()> make;
};

TEST(PictureConversion, EveryBandingGivesSdlDisplayFormatsPictureKeyedAsTheCacheKeysIt) {
    const std::vector<Source> sources = {
        {"a help page", [] { return OwnedSurface(IMG_Load("images/help/level1-2.png")); }},
        {"24-bit stripes", [] { return RowStripes(37, 41, 24, 0); }},
        {"the transparent colour in the last row only",
         [] {
             // Pixel (19, 32) is the very last one, so the need for a key is known only once the
             // final band has been looked at.
             OwnedSurface picture = RowStripes(20, 33, 24, 0);
             PutTransparentPixel(picture.get(), 19, 32);
             return picture;
         }},
        {"the transparent colour in the first band only",
         [] {
             OwnedSurface picture = RowStripes(20, 33, 32, 0);
             PutTransparentPixel(picture.get(), 0, 2);
             return picture;
         }},
        {"a picture with an alpha channel (converted whole)",
         [] { return RowStripes(9, 30, 32, 0xFF000000); }},
        {"a picture keyed by its file (converted whole)",
         [] {
             OwnedSurface picture = RowStripes(9, 30, 24, 0);
             // This key is the colour of row 1 (1 * 7, 255 - 3, 1 * 13), so the key matches a
             // whole row of the picture.
             SDL_SetColorKey(picture.get(), SDL_SRCCOLORKEY, SDL_MapRGB(picture->format, 7, 252, 13));
             return picture;
         }},
    };
    for (const Source& source : sources) {
        // Seven rows leave a shorter last band, as 41 = 5 * 7 + 6, and 1000 rows are more than the
        // striped pictures have, so one step must stop at the picture's end.
        for (const int rows : {1, 7, PicturePreloader::kRowsABand, 1000}) {
            SCOPED_TRACE(testing::Message() << source.name << ", bands of " << rows << " rows");
            const OwnedSurface decoded = source.make();
            ASSERT_NE(decoded, nullptr);
            const OwnedSurface expected = testsupport::DisplayFormatOf(decoded.get());
            PictureConversion conversion(source.make());
            int steps = 0;
            // The limit turns a conversion that never finishes into a failed expectation instead
            // of a hanging test.
            while (!conversion.IsDone() && steps < 1000) {
                conversion.Step(rows);
                ++steps;
            }
            EXPECT_TRUE(conversion.IsDone());
            const OwnedSurface converted = conversion.Finish();
            EXPECT_EQ(testsupport::PictureDifference(converted.get(), expected.get()), "");
        }
    }
}

TEST(PictureConversion, FinishConvertsWhatIsLeftAndAFinishedConversionHandsOverNothingMore) {
    const char* const page = "images/help/mainhelp.png";
    const OwnedSurface decoded(IMG_Load(page));
    ASSERT_NE(decoded, nullptr);
    const OwnedSurface expected = testsupport::DisplayFormatOf(decoded.get());
    PictureConversion untouched{OwnedSurface(IMG_Load(page))};
    EXPECT_FALSE(untouched.IsDone());
    EXPECT_EQ(testsupport::PictureDifference(untouched.Finish().get(), expected.get()), "");
    // The first Finish gave the surface away, so a second one has nothing left to return.
    EXPECT_EQ(untouched.Finish(), nullptr);

    PictureConversion halfway{OwnedSurface(IMG_Load(page))};
    // Five bands of 11 rows cover 55 rows, which leaves the page unfinished, so Finish has to
    // carry on from the middle and keep what is already converted.
    for (int band = 0; band < 5; ++band) halfway.Step(11);
    EXPECT_FALSE(halfway.IsDone());
    EXPECT_EQ(testsupport::PictureDifference(halfway.Finish().get(), expected.get()), "");
}

}  // namespace
