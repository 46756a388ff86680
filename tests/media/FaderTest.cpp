/*
 * Checks the course of a Fader's run: a picture fades in, is held, and fades out to black, with
 * the times and shades measured on the test clock. Run returns only when the fade is over, so a
 * test schedules its looks at the screen and its key presses beforehand.
 */
#include "media/Fader.h"

#include <gtest/gtest.h>

#include "media/ResourceManager.h"
#include "support/Fixtures.h"
#include "support/TestSupport.h"

using testsupport::SameRgb;
using testsupport::ScreenRgb;

namespace {

// A 40 x 20 light grey picture, which lands at (140, 110) on the 320 x 240 display, over a green screen.
class SmallPicture : public testing::Test {
protected:
    // The body can use `start` although it is declared last, since all members are initialised
    // before the body runs.
    SmallPicture() : picture(testsupport::MakeSurface(40, 20, 200, 200, 200)), fader(picture) {
        SDL_Surface* display = ResourceManager::Instance().GetScreen();
        SDL_FillRect(display, nullptr, SDL_MapRGB(display->format, 0, 120, 0));
        testsupport::SetDeadline(start + 60000);
    }
    // The picture stays the fixture's own; the fader merely borrows it.
    ~SmallPicture() override { SDL_FreeSurface(picture); }
    // The picture's shade at `at`, seen from inside the running fade.
    void LookAt(Uint32 at, int* shade) {
        // `shade` is written later, during Run, so the variable must still exist then. The point
        // (150, 115) lies inside the picture, and red tells it from the green screen, whose red is
        // 0.
        testsupport::RunAt(at, [shade] { *shade = ScreenRgb(150, 115).r; });
    }

    SDL_Surface* picture;
    Fader fader;
    const Uint32 start = testsupport::Ticks();
};

TEST_F(SmallPicture, FadesInHoldsASecondAndFadesOutInAboutTwoSeconds) {
    int quarter = -1, half = -1, held = -1, fadingOut = -1;
    // Fading in takes 500 ms, so 125 ms gives 200 / 4 = 50. The hold lasts until 1500 and the fade
    // out until 2000: at 1876 about a quarter of the shade is left.
    LookAt(start + 125, &quarter);
    LookAt(start + 250, &half);
    LookAt(start + 1200, &held);
    LookAt(start + 1876, &fadingOut);  // three quarters into the fade out
    fader.Run(false);
    const Uint32 took = testsupport::Ticks() - start;
    EXPECT_GE(took, 2000u);
    EXPECT_LE(took, 2010u);
    EXPECT_NEAR(quarter, 50, 10);
    EXPECT_NEAR(half, 100, 10);
    EXPECT_NEAR(held, 200, 10);
    EXPECT_NEAR(fadingOut, 50, 10);
}

TEST_F(SmallPicture, EndsAsABlackRectangleOfItsOwnSizeAndLeavesTheRestAlone) {
    fader.Run(false);
    EXPECT_EQ(fader.GetX(), 140);
    EXPECT_EQ(fader.GetY(), 110);
    EXPECT_TRUE(SameRgb(ScreenRgb(140, 110), 0, 0, 0));
    EXPECT_TRUE(SameRgb(ScreenRgb(179, 129), 0, 0, 0));
    // These points lie one pixel beyond the left, right, upper and lower edges, plus a far corner.
    for (const auto& [x, y] : {std::pair{139, 110}, {180, 110}, {140, 109}, {140, 130}, {0, 0}}) {
        EXPECT_TRUE(SameRgb(ScreenRgb(x, y), 0, 120, 0)) << x << "," << y;
    }
}

TEST_F(SmallPicture, WaitingForConfirmHoldsThePictureUntilTheRelease) {
    int held = -1;
    // Without the wait the picture would be gone after 2000 ms, so full brightness at 4900 proves
    // the hold.
    LookAt(start + 4900, &held);
    testsupport::KeyPress(SDLK_RETURN, start + 5000);
    fader.Run(true);
    EXPECT_NEAR(held, 200, 10);
    const Uint32 took = testsupport::Ticks() - start;
    EXPECT_GE(took, 5500u);
    EXPECT_LE(took, 5520u);
}

TEST_F(SmallPicture, RunningAgainStartsFromBlack) {
    fader.Run(false);
    int early = -1;
    // After 20 of 500 ms the shade should be near 8; one left over from the earlier run would
    // exceed the limit.
    LookAt(testsupport::Ticks() + 20, &early);
    fader.Run(false);
    EXPECT_LE(early, 16);
}

TEST(Fader, LeavesTheCachedPictureOpaque) {
    testsupport::WritePicture("pics/splash-test.png", 8, 8, 90, 90, 90);
    SDL_Surface* cached = ResourceManager::Instance().GetImage("pics/splash-test.png");
    ASSERT_NE(cached, nullptr);
    Fader fader(cached);
    fader.Run(false);
    // The cache hands the same surface to other users, who would draw it translucent if the fade's
    // alpha stayed on it.
    EXPECT_EQ(cached->format->alpha, 255);
}

TEST(Fader, WithoutAPictureReturnsAtOnce) {
    Fader fader(nullptr);
    testsupport::KeyPress(SDLK_RETURN, testsupport::Ticks() + 500);
    const Uint32 start = testsupport::Ticks();
    fader.Run(false);
    fader.Run(true);
    EXPECT_EQ(testsupport::Ticks(), start);
    EXPECT_TRUE(testsupport::Pushes().empty());
    // The key's press and release are both still queued, so even the waiting run took no event.
    EXPECT_EQ(testsupport::PendingEvents(), 2);
}

}  // namespace
