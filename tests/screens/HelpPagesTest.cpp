/*
 * Checks how help pages cover the display, wait for a confirmation and give the old picture back.
 * The fixture paints a screen of two colours and keeps its pixels. A test then queues keys, button
 * changes and snapshots at chosen clock times before it calls ShowHelp or ShowOverlay, because
 * those calls return only after their waiting is done. Snapshots are compared pixel by pixel with
 * a picture composed in advance.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/AppState.h"
#include "core/Controls.h"
#include "media/ResourceManager.h"
#include "screens/HelpPages.h"
#include "support/TestSupport.h"

using testing::HasSubstr;

namespace {

const char* const kPages[] = {"images/help/mainhelp.png", "images/help/mainhelp-2.png",
                              "images/help/mainhelp-3.png", "images/help/mainhelp-4.png"};

SDL_Surface* Display() { return ResourceManager::Instance().GetScreen(); }

// The pixels of a surface of the display's format, exactly as stored, row by row.
std::vector<Uint32> PixelsOf(SDL_Surface* surface) {
    std::vector<Uint32> pixels;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) pixels.push_back(testsupport::SurfacePixel(surface, x, y));
    }
    return pixels;
}

// The game's own help pages over a screen that is not all one colour.
class HelpPages : public testing::Test {
protected:
    HelpPages() {
        SDL_FillRect(Display(), nullptr, SDL_MapRGB(Display()->format, 0, 120, 0));
        SDL_Rect block{0, 0, 160, 40};
        SDL_FillRect(Display(), &block, SDL_MapRGB(Display()->format, 200, 0, 0));
        before = PixelsOf(Display());
        testsupport::SetDeadline(start + 60000);
    }
    // What the display must show while `page` is up: the screen as it was, the page centred over it.
    std::vector<Uint32> ExpectedView(const char* page) const {
        // Works on a copy of the display, so it has to run while the old screen is still up. A 300
        // x 200 page would land at (160 - 150, 120 - 100) = (10, 20); without a picture the result
        // is the old screen alone.
        SDL_Surface* view = SDL_ConvertSurface(Display(), Display()->format, SDL_SWSURFACE);
        SDL_Surface* picture = ResourceManager::Instance().GetImage(page);
        if (picture) {
            SDL_Rect where{static_cast<Sint16>(160 - picture->w / 2),
                           static_cast<Sint16>(120 - picture->h / 2), 0, 0};
            SDL_BlitSurface(picture, nullptr, view, &where);
        }
        std::vector<Uint32> pixels = PixelsOf(view);
        SDL_FreeSurface(view);
        return pixels;
    }
    // Records at `at` whether the display shows `page` over the old screen.
    void ExpectPageAt(Uint32 at, const char* page, std::vector<std::string>* shown) {
        // Composed now, before a page covers the display, and copied into the callback. The vector
        // behind `shown` is reached by pointer and must outlive the call that lets the clock run.
        const std::vector<Uint32> expected = ExpectedView(page);
        testsupport::RunAt(at, [expected, page, shown] {
            shown->push_back(PixelsOf(Display()) == expected ? page : "something else");
        });
    }

    std::vector<Uint32> before;
    const Uint32 start = testsupport::Ticks();
};

TEST_F(HelpPages, TheGeneralHelpShowsFourPagesEachUntilItsOwnConfirmation) {
    std::vector<std::string> shown;
    // Page index 2 is due from start + 2000 to start + 3000, so it is sampled at 2500 and
    // confirmed at 3000.
    for (int page = 0; page < 4; ++page) {
        const Uint32 pageStart = start + 1000 * static_cast<Uint32>(page);
        ExpectPageAt(pageStart + 500, kPages[page], &shown);
        testsupport::KeyPress(SDLK_RETURN, pageStart + 1000);
    }
    testsupport::ClearPushes();
    EXPECT_EQ(ShowHelp(StateMainMenu), StateMainMenu);
    EXPECT_THAT(shown, testing::ElementsAreArray(kPages));
    EXPECT_GE(testsupport::Ticks(), start + 4000);
    EXPECT_LE(testsupport::Ticks(), start + 4010);
    EXPECT_EQ(testsupport::FlipCount(), 8) << "each page is flipped in and flipped out";
    EXPECT_TRUE(PixelsOf(Display()) == before) << "the screen shows exactly what it showed before";
}

TEST_F(HelpPages, Button2HeldFromTheMenuDoesNotSkipTheFirstPage) {
    if (!Controls::Instance().HasJoystick())
        GTEST_SKIP() << "the game's Controls was made without a joystick";
    std::vector<std::string> shown;
    // The button is already down when the help opens, and its release at 100 ms must not confirm
    // anything: the first page is still expected at 1000 ms. The fresh press at 1200 ms leads to
    // the second page, and the three spaces confirm the last three so that ShowHelp can return.
    testsupport::SetButton(2, true);
    testsupport::SetButton(2, false, start + 100);
    ExpectPageAt(start + 1000, kPages[0], &shown);
    testsupport::SetButton(2, true, start + 1200);
    testsupport::SetButton(2, false, start + 1300);
    ExpectPageAt(start + 1500, kPages[1], &shown);
    for (Uint32 at : {2000u, 3000u, 4000u}) testsupport::KeyPress(SDLK_SPACE, start + at);
    ShowHelp(StateMainMenu);
    EXPECT_THAT(shown, testing::ElementsAre(kPages[0], kPages[1]));
}

TEST_F(HelpPages, AnyOtherStateIsReturnedAtOnceShowingNothing) {
    for (int state : {StateExit, StateSplash, StatePlay, StateHelp, StateSettings, StateLevelMap}) {
        SCOPED_TRACE(state);
        EXPECT_EQ(ShowHelp(state), state);
    }
    EXPECT_EQ(testsupport::Ticks(), start);
    EXPECT_TRUE(testsupport::Pushes().empty());
}

TEST_F(HelpPages, AMissingPageIsSkippedWithoutAWait) {
    LogCapture log;
    // Queued before the missing page to show that it leaves the key unused; the existing page
    // below then needs it.
    testsupport::KeyPress(SDLK_RETURN, start + 700);
    ShowOverlay("images/help/no-such-page.png");
    EXPECT_EQ(testsupport::Ticks(), start);
    EXPECT_EQ(testsupport::FlipCount(), 1);
    EXPECT_TRUE(PixelsOf(Display()) == before);
    EXPECT_THAT(log.Err(), HasSubstr("ERROR: can't load image 'images/help/no-such-page.png'"));

    ShowOverlay(kPages[2]);  // the next page waits for its confirmation
    EXPECT_GE(testsupport::Ticks(), start + 700);
}

}  // namespace
