/*
 * Exercises Sprite's timed moves, drawing, hit testing and picture loading, and the free function
 * ScaleSurface. The tests control time through AdvanceTicks and watch the screen through the
 * recorded pushes, so a typical one sets a state, clears the pushes, calls Refresh, Draw or
 * Update, and then looks at coordinates, push sizes or pixels. Clearing just before the call under
 * test matters, because earlier draws are recorded as well. Several cases pin down what happens at
 * the screen edges, where the rectangle after a blit differs from the sprite's position.
 */
#include "media/Sprite.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "media/ResourceManager.h"
#include "support/Fixtures.h"
#include "support/TestSupport.h"

namespace {

// A sprite of a plain picture of the given size.
struct PlainSprite {
    // The members are initialised in the order they are declared, so source has to stay declared
    // before sprite, whose constructor takes it.
    PlainSprite(int width, int height) : source(testsupport::MakeSurface(width, height, 200, 40, 40)), sprite(source) {}
    // The surface is freed while the sprite still exists; this works because the sprite holds a
    // private copy of a picture that is not from the cache.
    ~PlainSprite() { SDL_FreeSurface(source); }
    SDL_Surface* source;
    Sprite sprite;
};

TEST(SpriteMove, IsLinearInTimeAndEndsExactlyOnTheTargetHoweverLate) {
    PlainSprite plain(10, 10);
    Sprite& sprite = plain.sprite;
    sprite.MoveTo(100, 50, 250);
    // Half of the 250 ms has passed, so the sprite is halfway from (0, 0) to (100, 50), at (50,
    // 25).
    testsupport::AdvanceTicks(125);
    sprite.Refresh();
    EXPECT_EQ(sprite.GetX(), 50);
    EXPECT_EQ(sprite.GetY(), 25);
    EXPECT_TRUE(sprite.IsMoving());

    // Now 10125 ms have passed for a 250 ms move; the position must stop at the target and not run
    // on along the line.
    testsupport::AdvanceTicks(10000);
    testsupport::ClearPushes();
    sprite.Refresh();
    EXPECT_EQ(sprite.GetX(), 100);
    EXPECT_EQ(sprite.GetY(), 50);
    EXPECT_FALSE(sprite.IsMoving());
    EXPECT_EQ(testsupport::Pushes().size(), 1u) << "the frame that ends a move is drawn";
}

TEST(SpriteMove, AZeroDurationStartsNoMove) {
    PlainSprite plain(10, 10);
    plain.sprite.MoveTo(40, 40, 0);
    // Time passes here so that a move wrongly started would show; a zero duration does not jump to
    // the target either.
    testsupport::AdvanceTicks(100);
    plain.sprite.Refresh();
    EXPECT_EQ(plain.sprite.GetX(), 0);
    EXPECT_FALSE(plain.sprite.IsMoving());
}

TEST(SpriteMove, SettingTheCurrentPositionKeepsTheMoveAndTheCleanState) {
    PlainSprite plain(10, 10);
    Sprite& sprite = plain.sprite;
    sprite.SetPosition(20, 20);
    // Refresh draws the sprite and clears the dirty mark left by the first SetPosition, so the
    // later IsDirty check speaks for the second one alone.
    sprite.Refresh();
    sprite.MoveTo(60, 20, 100);
    sprite.SetPosition(20, 20);
    EXPECT_TRUE(sprite.IsMoving());
    EXPECT_FALSE(sprite.IsDirty());
    sprite.SetPosition(30, 20);  // a new place cancels it
    EXPECT_FALSE(sprite.IsMoving());
}

TEST(SpriteDrawing, ABlitPartlyOffScreenKeepsAndPushesOnlyTheVisibleRectangle) {
    PlainSprite plain(20, 20);
    // Of 20 x 20 pixels, 5 columns and 8 rows fall outside, leaving 15 x 12 at the origin; (14,
    // 11) is the last visible pixel.
    plain.sprite.SetPosition(-5, -8);
    testsupport::ClearPushes();
    plain.sprite.Draw();
    const SDL_Rect& rect = plain.sprite.GetRect();
    EXPECT_EQ(rect.x, 0);
    EXPECT_EQ(rect.y, 0);
    EXPECT_EQ(rect.w, 15);
    EXPECT_EQ(rect.h, 12);
    ASSERT_EQ(testsupport::Pushes().size(), 1u);
    EXPECT_EQ(testsupport::Pushes()[0].w, 15);
    EXPECT_EQ(testsupport::Pushes()[0].h, 12);
    EXPECT_TRUE(testsupport::SameRgb(testsupport::ScreenRgb(14, 11), 200, 40, 40));
}

TEST(SpriteDrawing, ASpriteWithoutAPictureAtTheOriginPushesTheWholeScreen) {
    Sprite invisible(nullptr);
    testsupport::ClearPushes();
    // Without a picture the rectangle is (0, 0, 0, 0), which SDL_UpdateRect takes to mean the
    // whole screen, 320 x 240.
    invisible.Update();
    EXPECT_EQ(testsupport::PushedPixels(), 320L * 240L);
}

TEST(SpriteDrawing, APictureDrawnWhollyOffScreenPushesNothing) {
    // A coolant front waits at (-1000, -1000); the clipped blit leaves it the rectangle (0, 0, 0, 0).
    PlainSprite plain(8, 8);
    plain.sprite.SetPosition(-1000, -1000);
    testsupport::ClearPushes();
    plain.sprite.Draw();
    EXPECT_EQ(plain.sprite.GetRect().w, 0);
    EXPECT_EQ(testsupport::PushedPixels(), 0);
}

TEST(SpriteDrawing, APictureWhollyOffScreenStaysOffScreenWhenDrawnAgain) {
    // Black at the origin means that the art colour found there later could come only from the
    // sprites drawn below.
    SDL_FillRect(ResourceManager::Instance().GetScreen(), nullptr, 0);
    PlainSprite plain(8, 8);
    plain.sprite.SetPosition(-1000, -1000);
    plain.sprite.Draw();
    // The first draw leaves a clipped rectangle at (0, 0). If the second took its position from
    // that rectangle, the sprite would appear in the top left corner.
    plain.sprite.Draw();
    EXPECT_EQ(plain.sprite.GetX(), -1000);
    EXPECT_EQ(plain.sprite.GetY(), -1000);
    EXPECT_FALSE(testsupport::SameRgb(testsupport::ScreenRgb(0, 0), 200, 40, 40));
}

TEST(SpriteDrawing, RefreshDrawsOnlyWhenDirty) {
    PlainSprite plain(4, 4);
    // A first Refresh uses up the dirty state of a new sprite, so the one after it has nothing to
    // draw.
    plain.sprite.Refresh();
    testsupport::ClearPushes();
    plain.sprite.Refresh();
    EXPECT_TRUE(testsupport::Pushes().empty());
    plain.sprite.MarkDirty();
    plain.sprite.Refresh();
    EXPECT_EQ(testsupport::Pushes().size(), 1u);
}

TEST(SpriteGeometry, ContainsIncludesTheRightAndBottomEdges) {
    PlainSprite plain(10, 6);
    plain.sprite.SetPosition(0, 0);
    const struct {
        int x, y;
        bool inside;
    } cases[] = {{0, 0, true}, {10, 6, true}, {11, 3, false}, {5, 7, false}, {-1, 0, false}};
    // Both far edges count as inside, so a width of 10 accepts x from 0 to 10, eleven values. By
    // the same rule a sprite without a picture, of size zero, contains exactly its own position.
    for (const auto& c : cases) EXPECT_EQ(plain.sprite.Contains(c.x, c.y), c.inside) << c.x << "," << c.y;

    Sprite invisible(nullptr);
    invisible.SetPosition(7, 8);
    EXPECT_TRUE(invisible.Contains(7, 8));
    EXPECT_FALSE(invisible.Contains(8, 8));
}

TEST(SpriteGeometry, CenterAtRoundsTheHalvesDown) {
    PlainSprite plain(3, 3);
    // Half of 3 rounds down to 1, so the corner is 5 - 1 = 4 on both axes.
    plain.sprite.CenterAt(5, 5);
    EXPECT_EQ(plain.sprite.GetX(), 4);
    EXPECT_EQ(plain.sprite.GetY(), 4);
}

TEST(SpriteImages, LoadImageOfAMissingFileIsLoggedAndLeavesNoPicture) {
    LogCapture log;
    Sprite sprite(nullptr);
    sprite.LoadImage("nowhere.png");
    EXPECT_EQ(log.Err(), "ERROR: cannot load file nowhere.png\n");
    EXPECT_EQ(sprite.GetSurface(), nullptr);
    EXPECT_EQ(sprite.GetWidth(), 0);
}

TEST(SpriteImages, SetImageKeepsAPrivateCopy) {
    SDL_Surface* source = testsupport::MakeSurface(3, 2, 10, 20, 30);
    Sprite sprite(source);
    EXPECT_NE(sprite.GetSurface(), source);
    EXPECT_EQ(sprite.GetRect().w, 3);
    EXPECT_EQ(sprite.GetRect().h, 2);
    SDL_FreeSurface(source);
    EXPECT_TRUE(testsupport::SameRgb(testsupport::SurfaceRgb(sprite.GetSurface(), 2, 1), 10, 20, 30));
}

TEST(ScaleSurface, ReplicatesEachPixelIntoABlockAndKeepsTheColourKey) {
    SDL_Surface* source = testsupport::MakeSurface(2, 2, 0, 255, 255);
    SDL_Rect topLeft{0, 0, 1, 1};
    // One red pixel sits among three of the key colour; doubled, it must fill x and y from 0 to 1
    // and nothing else.
    SDL_FillRect(source, &topLeft, SDL_MapRGB(source->format, 255, 0, 0));
    SDL_Surface* scaled = ScaleSurface(source, 4, 4);
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(scaled->w, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(testsupport::SameRgb(testsupport::SurfaceRgb(scaled, x, y), 255, 0, 0), x < 2 && y < 2)
                << x << "," << y;

    SDL_Surface* display = ResourceManager::Instance().GetScreen();
    SDL_FillRect(display, nullptr, SDL_MapRGB(display->format, 0, 0, 200));
    SDL_Rect where{0, 0, 0, 0};
    // Comparing pixels does not show whether the key was carried over to the new surface, so the
    // result is blitted over blue: red must appear and the key colour must not.
    SDL_BlitSurface(scaled, nullptr, display, &where);
    EXPECT_TRUE(testsupport::SameRgb(testsupport::ScreenRgb(1, 1), 255, 0, 0));
    EXPECT_TRUE(testsupport::SameRgb(testsupport::ScreenRgb(3, 3), 0, 0, 200)) << "the key colour is transparent";
    SDL_FreeSurface(scaled);
    SDL_FreeSurface(source);
}

TEST(ScaleSurface, ReadsAPictureThatHasBeenBlittedBefore) {
    // Blitting stores a colour-keyed picture run-length encoded; scaling it afterwards must still see its pixels.
    testsupport::WritePicture("pics/blitted.png", 10, 10, 90, 90, 0);
    SDL_Surface* cached = ResourceManager::Instance().GetImage("pics/blitted.png");
    Sprite sprite(cached);
    sprite.Draw();
    // Going from 10 to 7 pixels is not a whole ratio, and the last pixel, (6, 6), must still be
    // taken from inside the source.
    SDL_Surface* scaled = ScaleSurface(sprite.GetSurface(), 7, 7);
    ASSERT_NE(scaled, nullptr);
    EXPECT_TRUE(testsupport::SameRgb(testsupport::SurfaceRgb(scaled, 6, 6), 90, 90, 0));
    SDL_FreeSurface(scaled);
}

TEST(ScaleSurface, RefusesANullSourceOrAZeroSize) {
    SDL_Surface* source = testsupport::MakeSurface(2, 2, 1, 2, 3);
    EXPECT_EQ(ScaleSurface(nullptr, 4, 4), nullptr);
    EXPECT_EQ(ScaleSurface(source, 0, 4), nullptr);
    EXPECT_EQ(ScaleSurface(source, 4, 0), nullptr);
    SDL_FreeSurface(source);
}

}  // namespace

namespace {

TEST(SpriteDrawing, AnUpdateReachingPastTheRightOrBottomEdgePushesTheVisiblePart) {
    // SDL ignores a rectangle that leaves the screen, which would leave the sprite's last picture stale.
    PlainSprite plain(20, 20);
    plain.sprite.SetPosition(310, 230);
    testsupport::ClearPushes();
    // Update is called without a Draw, so no blit has clipped the rectangle and Update has to do
    // it: from 310 to 320 and from 230 to 240 leaves 10 x 10.
    plain.sprite.Update();
    ASSERT_EQ(testsupport::Pushes().size(), 1u);
    const testsupport::Push& push = testsupport::Pushes()[0];
    EXPECT_EQ(push.x, 310);
    EXPECT_EQ(push.y, 230);
    EXPECT_EQ(push.w, 10);
    EXPECT_EQ(push.h, 10);
}

}  // namespace
