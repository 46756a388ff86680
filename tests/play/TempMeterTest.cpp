#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "media/ResourceManager.h"
#include "play/FrontColours.h"
#include "play/TempMeter.h"
#include "support/Fixtures.h"
#include "support/TestSupport.h"
#include "tiles/Ball.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The needle's pixel value as the 16-bit display keeps it.
constexpr Uint32 kNeedle = 0x56FF;

struct Point {
    int x, y;
};

// A meter at (32, 30) on a plain 48 x 48 picture, as the play screen places it: the needles turn about
// (56, 54) and are 24 pixels long.
class TempMeterTest : public testing::Test {
protected:
    TempMeterTest() : picture(testsupport::MakeSurface(48, 48, 0, 0, 0)), meter(32, 30) {
        meter.SetImage(picture);
    }
    ~TempMeterTest() override { SDL_FreeSurface(picture); }

    // Display pixels of the meter that carry the needle colour (the first front's unless told).
    static std::vector<Point> NeedlePixels(Uint32 needle = kNeedle) {
        SDL_Surface* display = ResourceManager::Instance().GetScreen();
        std::vector<Point> found;
        SDL_LockSurface(display);
        for (int y = 30; y < 78; ++y) {
            for (int x = 32; x < 80; ++x) {
                if (GetPixel(display, x, y) == needle) found.push_back({x, y});
            }
        }
        SDL_UnlockSurface(display);
        return found;
    }

    static int CountPushesOfTheMeter() {
        int count = 0;
        for (const testsupport::Push& push : testsupport::Pushes()) {
            count += push.x == 32 && push.y == 30 && push.w == 48 && push.h == 48;
        }
        return count;
    }

    SDL_Surface* picture;
    TempMeter meter;
};

TEST_F(TempMeterTest, BeforeTheCoolantStartsItShowsItsBarePictureAndPlaysNothing) {
    meter.Tick();
    EXPECT_THAT(NeedlePixels(), IsEmpty());
    EXPECT_EQ(CountPushesOfTheMeter(), 1);
    testsupport::ClearPushes();
    meter.Tick();
    EXPECT_EQ(CountPushesOfTheMeter(), 0) << "nothing changed, nothing drawn";
    EXPECT_THAT(testsupport::SoundsPlayed(), IsEmpty());
}

TEST_F(TempMeterTest, TheNeedleEndsWhereTheScaleTurnsItsTemperature) {
    struct Case {
        int temperature;
        Point end;
    };
    const Case cases[] = {
        {1000, {56, 30}},  // straight up
        {0, {37, 67}},     // down and to the left (-215 degrees)
        {2000, {75, 67}},  // down and to the right (35 degrees)
        {500, {35, 43}},   // -152.5 degrees
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "T = " << c.temperature);
        TempMeter gauge(32, 30);
        gauge.SetImage(picture);
        Ball ball(c.temperature);
        gauge.AddBall(&ball);
        gauge.Tick();

        const std::vector<Point> needle = NeedlePixels();
        ASSERT_FALSE(needle.empty());
        // The line starts at the centre; a sloping line leaves out its far end, so the pixel farthest from
        // the centre lies at most one pixel short of the computed end.
        bool startsAtTheCentre = false;
        Point farthest = needle[0];
        auto distance = [](Point p) { return (p.x - 56) * (p.x - 56) + (p.y - 54) * (p.y - 54); };
        for (Point p : needle) {
            startsAtTheCentre = startsAtTheCentre || (p.x == 56 && p.y == 54);
            if (distance(p) > distance(farthest)) farthest = p;
        }
        EXPECT_TRUE(startsAtTheCentre);
        EXPECT_LE(std::abs(farthest.x - c.end.x), 1) << farthest.x << "," << farthest.y;
        EXPECT_LE(std::abs(farthest.y - c.end.y), 1) << farthest.x << "," << farthest.y;
        EXPECT_LE(distance(farthest), distance(c.end));
    }
}

TEST_F(TempMeterTest, ANewFrontGetsItsNeedleAtTheNextTickEvenWithoutAChange) {
    Ball ball(1000);
    meter.Tick();
    meter.AddBall(&ball);
    testsupport::ClearPushes();
    meter.Tick();
    EXPECT_EQ(CountPushesOfTheMeter(), 1);
    EXPECT_FALSE(NeedlePixels().empty());

    testsupport::ClearPushes();
    meter.Tick();
    EXPECT_EQ(CountPushesOfTheMeter(), 0) << "same temperature: no redraw";
    ball.SetTemperature(990);
    meter.Tick();
    EXPECT_EQ(CountPushesOfTheMeter(), 1);
}

TEST_F(TempMeterTest, TheOldNeedleDisappearsWhenTheTemperatureChanges) {
    Ball ball(1000);
    meter.AddBall(&ball);
    meter.Tick();
    ball.SetTemperature(0);
    meter.Tick();
    for (Point p : NeedlePixels()) EXPECT_GE(p.y, 54) << "the upward needle of 1000 is gone";
}

TEST_F(TempMeterTest, TwoFrontsGiveTwoNeedlesAndTheSoundWaitsUntilBothAreAtZero) {
    Ball first(1000);
    Ball second(0);
    meter.AddBall(&first);
    meter.AddBall(&second);
    meter.Tick();
    bool up = false;
    for (Point p : NeedlePixels()) up = up || (p.x == 56 && p.y == 31);
    EXPECT_TRUE(up) << "the first front's needle, full length";
    // The second front's needle has a colour of its own and is shorter: it ends 7 pixels short of the scale.
    const Uint32 secondNeedle = FrontColours::Pixel(ResourceManager::Instance().GetScreen()->format, 1);
    const std::vector<Point> secondPixels = NeedlePixels(secondNeedle);
    ASSERT_FALSE(secondPixels.empty());
    int farthest = 0;
    for (Point p : secondPixels) {
        EXPECT_TRUE(p.x <= 56 && p.y >= 54) << "down and to the left: " << p.x << "," << p.y;
        farthest = std::max(farthest, (p.x - 56) * (p.x - 56) + (p.y - 54) * (p.y - 54));
    }
    EXPECT_LE(farthest, 17 * 17);
    EXPECT_GE(farthest, 13 * 13);
    EXPECT_THAT(testsupport::SoundsPlayed(), IsEmpty());

    first.SetTemperature(0);
    meter.Tick();
    EXPECT_THAT(testsupport::SoundsPlayed(), ElementsAre("sounds/shortlaser.wav"));
}

TEST_F(TempMeterTest, FrontsAtTheSameTemperatureStillShowEveryNeedle) {
    Ball first(600);
    Ball second(600);
    meter.AddBall(&first);
    meter.AddBall(&second);
    meter.Tick();
    const Uint32 secondNeedle = FrontColours::Pixel(ResourceManager::Instance().GetScreen()->format, 1);
    EXPECT_FALSE(NeedlePixels().empty()) << "the first needle's tip stands out beyond the second";
    EXPECT_FALSE(NeedlePixels(secondNeedle).empty());
}

TEST_F(TempMeterTest, EveryRedrawWhileAllFrontsAreAtZeroPlaysTheSoundAgain) {
    Ball ball(50);
    meter.AddBall(&ball);
    meter.Tick();
    ball.SetTemperature(0);
    meter.Tick();
    meter.Tick();  // unchanged: no redraw, no sound
    EXPECT_THAT(testsupport::SoundsPlayed(), ElementsAre("sounds/shortlaser.wav"));
    meter.Draw();  // as in a full redraw of the play screen
    EXPECT_THAT(testsupport::SoundsPlayed(), ElementsAre("sounds/shortlaser.wav", "sounds/shortlaser.wav"));
    EXPECT_THAT(testsupport::SoundLoops(), ElementsAre(0, 0)) << "played once each";
}

}  // namespace
