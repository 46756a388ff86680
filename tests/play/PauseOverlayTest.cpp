#include <SDL/SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "media/ResourceManager.h"
#include "play/PauseOverlay.h"
#include "support/PictureCheck.h"
#include "support/TestSupport.h"

namespace {

constexpr SDL_Color kGreen{0, 255, 0, 0};

// Neighbouring pixels of different colours, so a restore that is off by one shows.
void PaintPattern(SDL_Surface* display) {
    for (int y = 0; y < display->h; ++y) {
        for (int x = 0; x < display->w; ++x) {
            SDL_Rect pixel{static_cast<Sint16>(x), static_cast<Sint16>(y), 1, 1};
            // The casts keep the low 8 bits, so red runs 252 at x = 36 and then 3 at x = 37;
            // horizontal neighbours still differ.
            SDL_FillRect(display, &pixel,
                         SDL_MapRGB(display->format, static_cast<Uint8>(x * 7), static_cast<Uint8>(y * 5),
                                    static_cast<Uint8>((x + y) * 3)));
        }
    }
}

// Packs each pixel as 0xRRGGBB, row by row, so two snapshots can be compared with ==. The surface
// gives only the size; the colours are read through ScreenRgb.
std::vector<Uint32> Snapshot(SDL_Surface* display) {
    std::vector<Uint32> pixels;
    for (int y = 0; y < display->h; ++y) {
        for (int x = 0; x < display->w; ++x) {
            const SDL_Color c = testsupport::ScreenRgb(x, y);
            pixels.push_back(static_cast<Uint32>(c.r << 16 | c.g << 8 | c.b));
        }
    }
    return pixels;
}

bool SamePush(const testsupport::Push& push, const SDL_Rect& rect) {
    return !push.flip && push.x == rect.x && push.y == rect.y && push.w == rect.w && push.h == rect.h;
}

// Centred somewhere over the patterned display.
class PauseOverlayTest : public testing::Test {
protected:
    PauseOverlayTest() {
        lcd = TTF_OpenFont("fonts/lcdm2u__.ttf", 14);
        lcdSmall = TTF_OpenFont("fonts/lcdm2u__.ttf", 10);
        PaintPattern(display);
    }
    ~PauseOverlayTest() override {
        for (TTF_Font* font : {lcd, lcdSmall}) {
            if (font) TTF_CloseFont(font);
        }
    }

    SDL_Surface* display = ResourceManager::Instance().GetScreen();
    TTF_Font* lcd = nullptr;
    TTF_Font* lcdSmall = nullptr;
    PauseOverlay overlay{200, 120};
};

TEST_F(PauseOverlayTest, ShowsPausedAndHowToResumeCentredAndHideRestoresEveryPixel) {
    const std::vector<Uint32> before = Snapshot(display);
    testsupport::ClearPushes();
    overlay.Show();
    ASSERT_TRUE(overlay.IsShown());

    const SDL_Rect box = overlay.GetRect();
    EXPECT_EQ(box.x + box.w / 2, 200);
    EXPECT_EQ(box.y + box.h / 2, 120);
    EXPECT_LE(box.w, 80) << "no wider than the instruments' strip";
    // Line by line, top down, each centred on the box.
    struct Line {
        TTF_Font* font;
        const char* text;
    };
    const Line lines[] = {{lcd, "PAUSED"}, {lcdSmall, PauseOverlay::kHowToResume[0]}, {lcdSmall, "to resume"}};
    int below = box.y;
    for (const Line& line : lines) {
        SCOPED_TRACE(line.text);
        SDL_Rect ink{0, 0, 0, 0};
        EXPECT_TRUE(testsupport::FindText(line.font, line.text, kGreen, box, &ink));
        EXPECT_GT(ink.y, below);
        // The text's cell is centred; its ink may sit a pixel off either way within it (a glyph's bearing), so
        // the margins left and right of the ink differ by at most two pixels.
        EXPECT_LE(std::abs((ink.x - box.x) - (box.x + box.w - ink.x - ink.w)), 2);
        below = ink.y + ink.h - 1;
    }
    EXPECT_TRUE(testsupport::SameRgb(testsupport::ScreenRgb(box.x, box.y), 0, 255, 0)) << "the frame";
    EXPECT_TRUE(testsupport::SameRgb(testsupport::ScreenRgb(box.x + 2, box.y + 2), 0, 0, 0)) << "the box";
    ASSERT_EQ(testsupport::Pushes().size(), 1u);
    EXPECT_TRUE(SamePush(testsupport::Pushes()[0], box));

    overlay.Show();  // already shown: nothing more is drawn or kept
    EXPECT_EQ(testsupport::Pushes().size(), 1u);

    overlay.Hide();
    EXPECT_FALSE(overlay.IsShown());
    EXPECT_EQ(Snapshot(display), before);
    ASSERT_EQ(testsupport::Pushes().size(), 2u);
    EXPECT_TRUE(SamePush(testsupport::Pushes()[1], box));

    overlay.Hide();  // not shown: nothing to put back
    EXPECT_EQ(testsupport::Pushes().size(), 2u);
}

}  // namespace
