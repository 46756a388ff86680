/*
 * Tests the display from the choice of its scale to the pixels and rectangles that reach the
 * screen. The scale tests check plain arithmetic on a desktop size; the fixture's tests open an
 * enlarged display, draw on the small picture and compare the video surface with it pixel by
 * pixel; the last group checks how marked rectangles are gathered into pushes. All of them share
 * the one Display instance, so a test that changes its desktop size or mode has to put it back.
 * Pushes, flips and the clock are read from the test support's record, and reading the pushes
 * first flushes what is still waiting.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "core/AppState.h"
#include "core/FrameDelay.h"
#include "media/Display.h"
#include "media/OwnedSurface.h"
#include "media/ResourceManager.h"
#include "support/TestSupport.h"

using testing::HasSubstr;

namespace {

// ---- Choosing the scale ----

TEST(DisplayScale, TheLargestThatFitsTheDisplayAtMostEight) {
    struct Case {
        int width, height, scale;
    };
    // The scale is the smaller of width / 320 and height / 240, rounded down and held between 1
    // and 8. For 1920 x 1080 that is 6 across and 4 down, so 4.
    const Case cases[] = {
        {320, 240, 1},   {640, 480, 2},   {1024, 768, 3},
        {1920, 1080, 4}, {2560, 1440, 6}, {3840, 2160, 8},  // 9 would fit
        {1280, 720, 3},                                     // the height decides
        {300, 200, 1},                                      // smaller than the picture: the picture as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_EQ(Display::LargestScaleFor(c.width, c.height), c.scale);
        // Default settings ask for no particular scale, so the choice must equal the largest that
        // fits. Nothing can be refused then, and no string for a reason is passed.
        EXPECT_EQ(Display::ChooseScale(DisplaySettings{}, c.width, c.height, nullptr), c.scale);
    }
    EXPECT_EQ(Display::ChooseScale(DisplaySettings{}, 0, 0, nullptr), 1) << "a display of unknown size";
}

TEST(DisplayScale, ARequestedScaleIsTakenWhenItFitsAndRefusedWithTheReasonWhenNot) {
    struct Case {
        int scale, width, height;
        int chosen;
        const char* why;
    };
    // A chosen scale of 0 stands for a refusal. Both sides must fit: scale 5 needs 1600 of the
    // 1920 columns, which is fine, but 1200 rows where there are 1080. Scale 9 would fit 3840 x
    // 2160 exactly in height, yet the range is checked as well and ends at 8.
    const Case cases[] = {
        {4, 1920, 1080, 4, ""},
        {1, 1920, 1080, 1, ""},
        {2, 0, 0, 2, ""},  // unknown size: anything in range
        {5, 1920, 1080, 0,
         "scale 5 needs 1600 x 1200 pixels, but the display has only 1920 x 1080 (the largest "
         "scale that fits is 4)"},
        {9, 3840, 2160, 0, "scale 9 is out of range: it must be 1 to 8"},
        {-1, 1920, 1080, 0, "scale -1 is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " on " << c.width << " x " << c.height);
        std::string refusal;
        EXPECT_EQ(Display::ChooseScale(DisplaySettings{true, c.scale}, c.width, c.height, &refusal),
                  c.chosen);
        EXPECT_THAT(refusal, HasSubstr(c.why));
        // Ties the two results together: 0 comes with a reason, and an accepted scale leaves the
        // string empty.
        EXPECT_EQ(refusal.empty(), c.chosen != 0);
    }
}

TEST(DisplayScale, OpeningAtARefusedScaleSaysWhyAndOpensNothing) {
    Display& display = Display::Instance();
    // Sets the desktop size that Open checks against, so the outcome does not depend on the
    // machine running the test.
    display.AssumeDesktop(640, 480, 16);
    LogCapture log;
    EXPECT_FALSE(display.Open(DisplaySettings{false, 3}));
    EXPECT_TRUE(display.WasScaleRefused());
    EXPECT_THAT(log.Err(),
                HasSubstr("ERROR: scale 3 needs 960 x 720 pixels, but the display has only 640 x 480"));
    EXPECT_EQ(display.GetScale(), 1) << "the display stays as it was";
    // A size of 0 x 0 means unknown. Without this the next test would inherit the 640 x 480
    // desktop from the shared instance.
    display.AssumeDesktop(0, 0, 16);
}

// ---- An enlarged display on the dummy video driver ----

// Opens the display as the test asks and puts the scale-1 window of the other tests back afterwards.
class ScaledDisplay : public testing::Test {
protected:
    // Runs even when an ASSERT ended the test early. The desktop size is forgotten first, so that
    // the test's size has no say in reopening, and the resource manager gets the picture last
    // because opening can replace that surface.
    ~ScaledDisplay() override {
        display.AssumeDesktop(0, 0, 16);
        display.Open(DisplaySettings{false, 1});
        ResourceManager::Instance().SetScreen(display.GetPicture());
    }

    // Leaves a black screen and an empty record, so a test counts only its own pushes. The black
    // must be presented as well as drawn, since later checks expect untouched video pixels to be
    // 0. A failed ASSERT here returns from this helper only; the calling test goes on.
    void Open(int width, int height, int depth, bool fullscreen, int scale) {
        display.AssumeDesktop(width, height, depth);
        ASSERT_TRUE(display.Open(DisplaySettings{fullscreen, scale}));
        ResourceManager::Instance().SetScreen(display.GetPicture());
        SDL_FillRect(display.GetPicture(), nullptr, 0);  // a reopened display keeps the game's picture
        display.MarkAllChanged();
        display.Present();
        testsupport::ClearPushes();
    }

    // Fills the picture with a pattern that changes every pixel from its neighbours.
    void PaintPattern(int seed) {
        SDL_Surface* picture = display.GetPicture();
        SDL_LockSurface(picture);
        for (int y = 0; y < picture->h; ++y) {
            // The pitch counts bytes and may exceed the row's pixels, so the row is found in bytes
            // before it is read as 16-bit pixels.
            auto* row = reinterpret_cast<Uint16*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch);
            // The arithmetic is unsigned, so large products wrap instead of overflowing; the shift
            // and the cast then keep 16 of the mixed bits.
            for (int x = 0; x < picture->w; ++x)
                row[x] = static_cast<Uint16>((x * 2654435761u + y * 40503u + seed) >> 7);
        }
        SDL_UnlockSurface(picture);
    }

    // How many video pixels differ from the nearest-neighbour enlargement of `expected` (a picture converted
    // to the video's format by SDL, or null for black), counted inside `area` of the video, or outside it.
    int Mismatches(SDL_Surface* expected, const SDL_Rect& area, bool inside) {
        // Walks the whole video surface, border included, and expects 0 wherever the picture does
        // not lie. Pixel values are compared raw, which is why `expected` must already have the
        // video's format. An area of 0 x 0 with `inside` false holds no pixel and so checks the
        // entire screen.
        SDL_Surface* video = display.GetVideo();
        const SDL_Rect placed = display.GetPictureArea();
        const int scale = display.GetScale();
        int mismatches = 0;
        for (int y = 0; y < video->h; ++y) {
            for (int x = 0; x < video->w; ++x) {
                const bool inArea = x >= area.x && x < area.x + area.w && y >= area.y && y < area.y + area.h;
                if (inArea != inside) continue;
                const bool onPicture =
                    x >= placed.x && x < placed.x + placed.w && y >= placed.y && y < placed.y + placed.h;
                Uint32 want = 0;
                // Whole-number division maps a block of scale x scale video pixels to one picture
                // pixel: with the picture placed at x = 32 and scale 3, columns 35, 36 and 37 all
                // give picture column 1.
                if (onPicture && expected)
                    want = PixelOf(expected, (x - placed.x) / scale, (y - placed.y) / scale);
                mismatches += PixelOf(video, x, y) != want;
            }
        }
        return mismatches;
    }

    // Tells only 4 bytes a pixel from 2, which covers the 32- and 16-bit depths used here; a
    // 24-bit surface would be misread.
    static Uint32 PixelOf(SDL_Surface* surface, int x, int y) {
        const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        return surface->format->BytesPerPixel == 4 ? reinterpret_cast<const Uint32*>(row)[x]
                                                   : reinterpret_cast<const Uint16*>(row)[x];
    }

    // A copy of the picture as it is at the time of the call. Drawing on the picture afterwards
    // does not change it, so it has to be made after painting.
    OwnedSurface PictureAsVideo() {
        return OwnedSurface(
            SDL_ConvertSurface(display.GetPicture(), display.GetVideo()->format, SDL_SWSURFACE));
    }

    Display& display = Display::Instance();
};

TEST_F(ScaledDisplay, AChangedRectangleReachesTheScreenEnlargedInItsPlaceAndNothingElseChanges) {
    struct Case {
        int depth, scale;
        bool fullscreen;
        int borderX, borderY;
    };
    // The border is half of what the enlarged picture leaves free: at scale 3, (1024 - 960) / 2 =
    // 32 and (768 - 720) / 2 = 24. A window is exactly as large as the picture and has none.
    const Case cases[] = {
        {16, 2, false, 0, 0},    {32, 2, false, 0, 0},     // a window of 640 x 480
        {16, 3, true, 32, 24},   {32, 3, true, 32, 24},    // fullscreen on the desktop's 1024 x 768
        {16, 2, true, 192, 144}, {32, 2, true, 192, 144},  // --scale 2 on it: a black border
        {16, 4, false, 0, 0},    {32, 4, false, 0, 0},     // a window of 1280 x 960 on a desktop as large
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.depth << " bits, scale " << c.scale << (c.fullscreen ? " fullscreen" : " window"));
        // The desktop is 1024 x 768 unless the scale needs more. Scale 4 gets 1280 x 960, or Open
        // would refuse it.
        Open(std::max(1024, 320 * c.scale), std::max(768, 240 * c.scale), c.depth, c.fullscreen, c.scale);
        EXPECT_EQ(display.GetScale(), c.scale);
        EXPECT_EQ(display.GetVideo()->format->BitsPerPixel, c.depth);
        EXPECT_EQ(display.GetVideo()->w, c.fullscreen ? 1024 : 320 * c.scale);
        EXPECT_EQ(display.GetPictureArea().x, c.borderX);
        EXPECT_EQ(display.GetPictureArea().y, c.borderY);
        ASSERT_NE(display.GetPicture(), display.GetVideo()) << "the game draws on a picture of its own";
        EXPECT_EQ(display.GetPicture()->w, 320);
        EXPECT_EQ(display.GetPicture()->format->BitsPerPixel, 16);

        // The pattern covers the whole picture but only one rectangle is marked, so pattern pixels
        // anywhere else on the video would show that too much was copied.
        PaintPattern(c.depth + c.scale);
        display.MarkChanged(10, 20, 30, 40);
        display.Present();
        // The border is added after scaling: at scale 3 with a border of 32 and 24, (10, 20, 30 x
        // 40) becomes (62, 84, 90 x 120).
        const SDL_Rect pushed{static_cast<Sint16>(c.borderX + 10 * c.scale),
                              static_cast<Sint16>(c.borderY + 20 * c.scale),
                              static_cast<Uint16>(30 * c.scale), static_cast<Uint16>(40 * c.scale)};
        ASSERT_EQ(testsupport::Pushes().size(), 1u);
        const testsupport::Push push = testsupport::Pushes()[0];
        EXPECT_EQ(push.x, pushed.x);
        EXPECT_EQ(push.y, pushed.y);
        EXPECT_EQ(push.w, pushed.w);
        EXPECT_EQ(push.h, pushed.h);
        const OwnedSurface expected = PictureAsVideo();
        EXPECT_EQ(Mismatches(expected.get(), pushed, true), 0) << "the rectangle, enlarged";
        EXPECT_EQ(Mismatches(nullptr, pushed, false), 0) << "the rest still black";

        testsupport::ClearPushes();
        display.MarkAllChanged();
        display.Present();
        EXPECT_EQ(testsupport::FlipCount(), 1);
        // `expected` still holds, because the picture has not been painted since the copy was
        // made.
        EXPECT_EQ(Mismatches(expected.get(), SDL_Rect{0, 0, 0, 0}, false), 0)
            << "the whole picture and border";
    }
}

TEST_F(ScaledDisplay, PointerPositionsArriveInPictureCoordinatesAndTheBorderHitsNothing) {
    Open(800, 600, 16, true, 2);  // the picture at (80, 60) to (720, 540)
    struct Case {
        int x, y;
        bool onPicture;
        int pictureX, pictureY;
    };
    // Positions are rounded down after the border is taken off: (82, 63) gives 2 / 2 = 1 and 3 / 2
    // = 1. The right and bottom edges are exclusive, so x = 719 is the last picture column, 319,
    // and x = 720 is already border.
    const Case cases[] = {
        {80, 60, true, 0, 0},       {81, 61, true, 0, 0},  {82, 63, true, 1, 1},  {719, 539, true, 319, 239},
        {400, 300, true, 160, 120}, {79, 60, false, 0, 0}, {80, 59, false, 0, 0}, {720, 300, false, 0, 0},
        {400, 540, false, 0, 0},    {0, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.x << "," << c.y);
        // Start values that no picture position can have, so the checks below show that ToPicture
        // wrote both.
        int x = -1;
        int y = -1;
        EXPECT_EQ(display.ToPicture(c.x, c.y, &x, &y), c.onPicture);
        // The same position goes through the event queue too, as a press and then a move; they
        // must come out in that order and already converted.
        testsupport::MouseDown(c.x, c.y);
        testsupport::MouseMotion(c.x, c.y);
        SDL_Event event;
        if (!c.onPicture) {
            EXPECT_EQ(SDL_PollEvent(&event), 0) << "a press or a move on the border reaches no screen";
            continue;
        }
        EXPECT_EQ(x, c.pictureX);
        EXPECT_EQ(y, c.pictureY);
        ASSERT_EQ(SDL_PollEvent(&event), 1);
        EXPECT_EQ(event.type, SDL_MOUSEBUTTONDOWN);
        EXPECT_EQ(event.button.x, c.pictureX);
        EXPECT_EQ(event.button.y, c.pictureY);
        ASSERT_EQ(SDL_PollEvent(&event), 1);
        EXPECT_EQ(event.type, SDL_MOUSEMOTION);
        EXPECT_EQ(event.motion.x, c.pictureX);
        EXPECT_EQ(event.motion.y, c.pictureY);
        // Also leaves the queue empty, so the next case polls only its own events.
        EXPECT_EQ(SDL_PollEvent(&event), 0);
    }
}

// Builds a key press with a modifier held. The type is the first member of the union and of its
// key part, so both assignments set the same byte.
SDL_Event KeyWith(SDLKey key, SDLMod mod) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    return event;
}

TEST_F(ScaledDisplay, F11AndAltEnterSwitchBetweenAWindowAndFullscreenShowingTheSamePicture) {
    Open(1024, 768, 32, false, 2);
    PaintPattern(7);
    display.MarkAllChanged();
    display.Present();
    testsupport::ClearPushes();
    // Kept to compare after the switch: whoever draws on the picture holds this pointer, so a new
    // video mode must not replace the surface.
    SDL_Surface* picture = display.GetPicture();

    // Both keys are queued before the first poll. F11 is in front, so getting Return first proves
    // that F11 was taken out on the way.
    testsupport::KeyPress(SDLK_F11);
    testsupport::PushEvent(KeyWith(SDLK_RETURN, KMOD_NONE));
    SDL_Event event;
    ASSERT_EQ(SDL_PollEvent(&event), 1) << "F11 reaches no screen; a plain Return does";
    EXPECT_EQ(event.key.keysym.sym, SDLK_RETURN);
    EXPECT_EQ(SDL_PollEvent(&event), 0);
    EXPECT_FALSE(display.IsFullscreen()) << "the switch waits for the frame's end";

    // Nothing has been marked since the last Present, so the flip counted below comes from the
    // switch itself.
    display.Present();
    EXPECT_TRUE(display.IsFullscreen());
    EXPECT_TRUE(display.GetVideo()->flags & SDL_FULLSCREEN);
    EXPECT_EQ(display.GetVideo()->w, 1024);
    EXPECT_EQ(display.GetVideo()->h, 768);
    EXPECT_EQ(display.GetPicture(), picture) << "the screens keep drawing where they drew";
    EXPECT_EQ(testsupport::FlipCount(), 1) << "the whole picture is shown again";
    // Converted again from the picture, because the format is taken from the video surface that is
    // current after the switch.
    OwnedSurface expected = PictureAsVideo();
    EXPECT_EQ(Mismatches(expected.get(), SDL_Rect{0, 0, 0, 0}, false), 0);

    testsupport::ClearPushes();
    testsupport::PushEvent(KeyWith(SDLK_RETURN, KMOD_LALT));
    EXPECT_EQ(SDL_PollEvent(&event), 0) << "Alt+Enter lays no piece";
    display.Present();
    EXPECT_FALSE(display.IsFullscreen());
    EXPECT_FALSE(display.GetVideo()->flags & SDL_FULLSCREEN);
    EXPECT_EQ(display.GetVideo()->w, 640);
    EXPECT_EQ(display.GetVideo()->h, 480);
    EXPECT_EQ(testsupport::FlipCount(), 1);
    expected = PictureAsVideo();
    EXPECT_EQ(Mismatches(expected.get(), SDL_Rect{0, 0, 0, 0}, false), 0);
}

TEST_F(ScaledDisplay, AtScaleOneADriverThatCannotSwitchInPlaceLeavesTheDisplayAsItWas) {
    // At scale 1 the picture and the video surface are one, so there is no separate picture to
    // survive a new video mode. The switch must happen in place or be refused.
    Open(1024, 768, 16, false, 1);
    EXPECT_EQ(display.GetPicture(), display.GetVideo()) << "at scale 1 the game draws on the video surface";
    LogCapture log;
    EXPECT_FALSE(display.SwitchFullscreen());
    EXPECT_THAT(log.Err(),
                HasSubstr("ERROR: this video driver cannot switch between fullscreen and a window"));
    EXPECT_FALSE(display.IsFullscreen());
    EXPECT_EQ(display.GetPicture(), display.GetVideo());
}

// ---- Collecting a frame's rectangles ----

TEST(DisplayPushes, AFramesRectanglesArePushedInOneUpdateMergedWhereThatIsCheaper) {
    struct Case {
        std::vector<SDL_Rect> marked;
        std::vector<SDL_Rect> pushed;
    };
    // Two 20 x 20 squares side by side have a union of 800 pixels; with 1024 a request that is
    // 1824 against 2848 for two, so one is pushed. For the far corners the union would be all
    // 76800 pixels.
    const Case cases[] = {
        {{{10, 10, 20, 20}, {15, 15, 5, 5}}, {{10, 10, 20, 20}}},                      // one inside another
        {{{10, 10, 20, 20}, {30, 10, 20, 20}}, {{10, 10, 40, 20}}},                    // side by side: one
        {{{0, 0, 24, 24}, {296, 216, 24, 24}}, {{0, 0, 24, 24}, {296, 216, 24, 24}}},  // far apart: two
        {{{-5, -5, 10, 10}, {315, 235, 10, 10}}, {{0, 0, 5, 5}, {315, 235, 5, 5}}},  // clipped to the picture
        {{{400, 10, 10, 10}}, {}},                                                   // off the picture
    };
    for (const Case& c : cases) {
        testsupport::ClearPushes();
        for (const SDL_Rect& r : c.marked) Display::Instance().MarkChanged(r.x, r.y, r.w, r.h);
        // No Present is needed, as reading the record flushes the marks. The size is asserted next
        // because the loop indexes both lists.
        const std::vector<testsupport::Push>& pushes = testsupport::Pushes();
        ASSERT_EQ(pushes.size(), c.pushed.size());
        for (size_t i = 0; i < pushes.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(pushes[i].x, c.pushed[i].x);
            EXPECT_EQ(pushes[i].y, c.pushed[i].y);
            EXPECT_EQ(pushes[i].w, c.pushed[i].w);
            EXPECT_EQ(pushes[i].h, c.pushed[i].h);
        }
        // PushCalls counts updates, not rectangles: two rectangles still make one call, and marks
        // wholly off the picture make none.
        EXPECT_LE(testsupport::PushCalls(), 1);
    }
}

TEST(DisplayPushes, AnAllZeroRectangleOrAWholeRedrawIsOneFlip) {
    // The small rectangles before and after the all-zero one add nothing: one flip of 76800 pixels
    // stands for all three marks.
    Display::Instance().MarkChanged(10, 10, 5, 5);
    Display::Instance().MarkChanged(0, 0, 0, 0);
    Display::Instance().MarkChanged(20, 20, 5, 5);
    EXPECT_EQ(testsupport::PushCalls(), 1);
    EXPECT_EQ(testsupport::FlipCount(), 1);
    EXPECT_EQ(testsupport::PushedPixels(), 320L * 240L);
}

// ---- At most one push a display refresh ----

// Frames faster than the refresh gather their changes; nothing marked is lost, and a wait or an explicit
// flush shows what is pending at once.
TEST(DisplayPushes, FramesWithinARefreshGatherIntoItsOnePushAndAWaitShowsThemAtOnce) {
    Display& display = Display::Instance();
    // A multiple of the refresh length puts the clock exactly on a boundary, so the times below
    // can be given as offsets from it.
    testsupport::SetTicks(32 * kRefreshMs);  // a refresh's start
    testsupport::ClearPushes();
    display.MarkChanged(0, 0, 8, 8);
    FrameDelay(StateMainMenu);  // pushes: the refresh had none yet
    for (int frame = 0; frame < 2; ++frame) {
        display.MarkChanged(10 + frame * 140, 10 + frame * 100, 8, 8);  // far apart: not merged
        FrameDelay(StateMainMenu);                                      // 5 and 10 ms into the refresh: waits
    }
    // The three menu frames end on the last millisecond of the refresh. It has had its push
    // already, so none is due yet.
    EXPECT_EQ(testsupport::Ticks(), 33 * kRefreshMs - 1);
    EXPECT_EQ(display.IsPushDue(), false);
    display.MarkChanged(300, 220, 8, 8);
    FrameDelay(StateSplash);  // a wait: its frame shows before it
    const std::vector<testsupport::Push>& pushes = testsupport::Pushes();
    // One rectangle from the first frame and three gathered later. The record's time shows that
    // those three went out before the splash wait moved the clock on, though no push was due.
    ASSERT_EQ(pushes.size(), 4u);
    EXPECT_EQ(pushes[0].at, 32 * kRefreshMs);
    for (size_t i = 1; i < pushes.size(); ++i) {
        EXPECT_EQ(pushes[i].call, pushes[1].call) << "one update for the gathered frames";
        EXPECT_EQ(pushes[i].at, 33 * kRefreshMs - 1);
    }
    EXPECT_EQ(pushes[3].x, 300);

    testsupport::ClearPushes();
    // The splash wait has carried the clock into a later refresh, whose push is still free. The
    // first Present uses it up, so the second has to hold its rectangle back.
    display.MarkChanged(50, 50, 8, 8);
    EXPECT_TRUE(display.IsPushDue()) << "a new refresh";
    display.Present();
    display.MarkChanged(60, 50, 8, 8);
    display.Present();
    EXPECT_EQ(testsupport::PushCalls(), 2) << "the second Present waited; Pushes() flushes what waited";
}

}  // namespace
