#include <SDL/SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "media/ResourceManager.h"
#include "play/PauseOverlay.h"
#include "screens/YesNoDialog.h"
#include "support/Fixtures.h"
#include "support/PictureCheck.h"
#include "support/StandInData.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// A face unlike the default FreeMonoBold, so a screen that fell back to the default font shows it.
const char* const kUnlikeDefault = "/usr/share/fonts/truetype/freefont/FreeSans.ttf";

// The screens ask for "LCD" and "LCD-small" by name. Here no score panel is built and no font is registered
// by hand, yet what they draw must be in the LCD font's file at its two sizes.
class LcdFontsWithoutScorePanel : public testing::Test {
protected:
    LcdFontsWithoutScorePanel() {
        std::error_code error;
        fs::copy_file(kUnlikeDefault, "fonts/lcdm2u__.ttf", fs::copy_options::overwrite_existing, error);
        lcd = TTF_OpenFont("fonts/lcdm2u__.ttf", 14);
        lcdSmall = TTF_OpenFont("fonts/lcdm2u__.ttf", 10);
        defaultFace = TTF_OpenFont("fonts/FreeMonoBold.ttf", 14);
        SDL_FillRect(display, nullptr, SDL_MapRGB(display->format, 0, 0, 0));
    }
    ~LcdFontsWithoutScorePanel() override {
        for (TTF_Font* font : {lcd, lcdSmall, defaultFace}) {
            if (font) TTF_CloseFont(font);
        }
    }

    void SetUp() override {
        ASSERT_NE(lcd, nullptr);
        ASSERT_NE(lcdSmall, nullptr);
        ASSERT_NE(defaultFace, nullptr);
    }

    // The text is drawn in `font` centred on (centreX, centreY); and the default font, drawn there, would not
    // look the same, so the check tells the two apart.
    void ExpectCentredIn(TTF_Font* font, const char* text, int centreX, int centreY, SDL_Color ink) const {
        SCOPED_TRACE(text);
        const SDL_Rect size = testsupport::TextSize(font, text);
        const int x = centreX - size.w / 2;
        const int y = centreY - size.h / 2;
        EXPECT_EQ(testsupport::TextMismatches(font, text, x, y, ink), 0);
        const SDL_Rect plain = testsupport::TextSize(defaultFace, text);
        EXPECT_GT(
            testsupport::TextMismatches(defaultFace, text, centreX - plain.w / 2, centreY - plain.h / 2, ink),
            0)
            << "the default font would have drawn it the same";
    }

    testsupport::StandInData data;
    SDL_Surface* display = ResourceManager::Instance().GetScreen();
    TTF_Font* lcd = nullptr;
    TTF_Font* lcdSmall = nullptr;
    TTF_Font* defaultFace = nullptr;
};

TEST_F(LcdFontsWithoutScorePanel, ThePauseOverlayShowsPausedInTheLcdFontAndHowToResumeInItsSmallSize) {
    PauseOverlay overlay{200, 120};
    overlay.Show();
    const SDL_Rect box = overlay.GetRect();
    ExpectCentredIn(lcd, "PAUSED", box.x + box.w / 2, box.y + PauseOverlay::TitleCentreY(),
                    SDL_Color{0, 255, 0, 0});
    ExpectCentredIn(lcdSmall, PauseOverlay::kHowToResume[0], box.x + box.w / 2, box.y + PauseOverlay::LineCentreY(0),
                    SDL_Color{0, 255, 0, 0});
}

TEST_F(LcdFontsWithoutScorePanel, TheQuestionBoxAsksInTheLcdFontAndWarnsInItsSmallSize) {
    // A 200 x 120 box centred at (160, 120), its buttons' row from y = 140 to 160.
    testsupport::WritePicture("images/backgrounds/yesno.png", 200, 120, 50, 50, 80);
    testsupport::WritePicture("images/buttons/yes.png", 40, 20, 0, 200, 0);
    testsupport::WritePicture("images/buttons/no.png", 40, 20, 200, 0, 0);
    testsupport::SetDeadline(testsupport::Ticks() + 60000);
    YesNoDialog dialog;
    testsupport::KeyDown(SDLK_n, testsupport::Ticks() + 100);
    EXPECT_EQ(dialog.Ask("Leave game?"), 0);

    const SDL_Rect question = testsupport::TextSize(lcd, "Leave game?");
    ExpectCentredIn(lcd, "Leave game?", 160, (60 + 140 - question.h) / 2 + question.h / 2, {10, 255, 50, 0});
    const char* const warning = "WARNING! The game is NOT paused!";
    const SDL_Rect small = testsupport::TextSize(lcdSmall, warning);
    ExpectCentredIn(lcdSmall, warning, 160, (160 + 180 - small.h) / 2 + small.h / 2, {255, 0, 0, 0});
}

}  // namespace
