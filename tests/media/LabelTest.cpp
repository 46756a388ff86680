/*
 * Checks where a Label puts its text, what it pushes to the screen and when it counts as dirty.
 * The fixture opens the default font on its own and works out the expected position from the
 * text's measured size, then compares pixels with what the label drew. Setters only mark the
 * label; Refresh or Draw must follow before there is anything to compare.
 */
#include <SDL/SDL_ttf.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "media/Label.h"
#include "media/ResourceManager.h"
#include "support/Fixtures.h"
#include "support/PictureCheck.h"
#include "support/TestSupport.h"

namespace {

// One strong colour on a black screen or grey background, so that text pixels cannot be mistaken
// for either.
constexpr SDL_Color kInk{0, 255, 0, 0};

void ClearScreen() {
    SDL_Surface* display = ResourceManager::Instance().GetScreen();
    SDL_FillRect(display, nullptr, SDL_MapRGB(display->format, 0, 0, 0));
}

class LabelTest : public testing::Test {
protected:
    // The screen is shared between tests and is cleared so that older text cannot enter a
    // comparison. The font must be the file and size that labels fall back to, or no pixel
    // comparison would hold.
    LabelTest() {
        testsupport::WritePicture("label-bg.png", 40, 20, 90, 90, 90);
        ClearScreen();
        defaultFont = TTF_OpenFont("fonts/FreeMonoBold.ttf", 14);
    }
    ~LabelTest() override {
        if (defaultFont) TTF_CloseFont(defaultFont);
    }

    // Mismatching pixels of `text` in the default font with its top-left corner at (x, y).
    int Mismatches(const std::string& text, int x, int y) const {
        return testsupport::TextMismatches(defaultFont, text, x, y, kInk);
    }
    SDL_Rect Size(const std::string& text) const { return testsupport::TextSize(defaultFont, text); }

    TTF_Font* defaultFont = nullptr;
};

TEST_F(LabelTest, TextIsCentredOnTheBackgroundAndCoveredByItsPush) {
    Label label(100, 50, "label-bg.png");
    label.SetColor(kInk);
    label.SetText("Hi");
    testsupport::ClearPushes();
    label.Refresh();

    const SDL_Rect size = Size("Hi");
    // Each half is rounded down by itself: the centre is 100 + 20 = 120 and 50 + 10 = 60, and half
    // the text's size is taken off that.
    EXPECT_EQ(Mismatches("Hi", 100 + 40 / 2 - size.w / 2, 50 + 20 / 2 - size.h / 2), 0);
    EXPECT_TRUE(testsupport::SameRgb(testsupport::ScreenRgb(100, 50), 90, 90, 90));
    // The text fits inside the 40 x 20 background, so the background's push covers both.
    ASSERT_EQ(testsupport::Pushes().size(), 1u);
    EXPECT_EQ(testsupport::Pushes()[0].x, 100);
    EXPECT_EQ(testsupport::Pushes()[0].w, 40);
    EXPECT_FALSE(label.IsDirty());
}

TEST_F(LabelTest, WithoutABackgroundTheTextIsCentredOnThePosition) {
    LogCapture log;
    // The picture cannot be loaded, so the position stops being a top-left corner and becomes the
    // centre of the text. The capture takes the message about the failed load.
    Label label(160, 120, "no-such-background.png");
    label.SetColor(kInk);
    label.SetText("12345");
    label.Draw();

    const SDL_Rect size = Size("12345");
    EXPECT_EQ(Mismatches("12345", 160 - size.w / 2, 120 - size.h / 2), 0);
}

TEST_F(LabelTest, AnOverhangingTextIsDrawnCentredAndPushedWhole) {
    Label label(100, 50, "label-bg.png");
    label.SetColor(kInk);
    label.SetText("a much longer text");
    testsupport::ClearPushes();
    label.Draw();

    const SDL_Rect size = Size("a much longer text");
    const int x = 100 + 40 / 2 - size.w / 2;
    const int y = 50 + 20 / 2 - size.h / 2;
    // Guards the premise: if the text were narrower than the background, the checks below would
    // prove nothing about an overhang.
    ASSERT_LT(x, 100);
    EXPECT_EQ(Mismatches("a much longer text", x, y), 0);
    ASSERT_EQ(testsupport::Pushes().size(), 2u);
    const testsupport::Push& text = testsupport::Pushes()[0];
    EXPECT_EQ(text.x, x);
    EXPECT_EQ(text.y, y);
    EXPECT_EQ(text.w, size.w);
    EXPECT_EQ(text.h, size.h);
    EXPECT_EQ(testsupport::Pushes()[1].w, 40) << "then the background's own push";
}

TEST_F(LabelTest, EveryChangeMarksItDirtyEvenTheSameText) {
    Label label(0, 0, "label-bg.png");
    label.SetColor(kInk);
    label.SetText("7");
    label.Refresh();
    // The label has to be clean first, or the dirty flag below could be left over from the earlier
    // changes.
    ASSERT_FALSE(label.IsDirty());

    label.SetText("7");
    EXPECT_TRUE(label.IsDirty());
    testsupport::ClearPushes();
    // Setting an equal text is not optimised away: the refresh really draws and pushes again.
    label.Refresh();
    EXPECT_EQ(testsupport::Pushes().size(), 1u);

    label.SetFont("LCD");
    EXPECT_TRUE(label.IsDirty());
    label.Refresh();
    label.SetColor(SDL_Color{255, 255, 255, 0});
    EXPECT_TRUE(label.IsDirty());
}

TEST_F(LabelTest, AnUnregisteredFontNameDrawsInTheDefaultFont) {
    Label label(100, 50, "label-bg.png");
    label.SetColor(kInk);
    label.SetFont("never registered");
    // Text set after an unknown font name must match the fixture's font pixel for pixel, so the
    // fallback affects neither size nor position.
    label.SetText("Ok");
    label.Draw();

    const SDL_Rect size = Size("Ok");
    EXPECT_EQ(Mismatches("Ok", 100 + 20 - size.w / 2, 50 + 10 - size.h / 2), 0);
}

TEST_F(LabelTest, AnEmptyTextDrawsTheBackgroundAndIsReportedAtEveryDraw) {
    Label label(100, 50, "label-bg.png");
    label.SetColor(kInk);
    LogCapture log;
    // No text was ever set. The failure is not remembered, so two draws give two messages, and the
    // background is still drawn each time.
    label.Draw();
    label.Draw();
    EXPECT_EQ(log.Err(), "ERROR: Can't render text!\nERROR: Can't render text!\n");
    EXPECT_TRUE(testsupport::SameRgb(testsupport::ScreenRgb(120, 60), 90, 90, 90));
}

TEST_F(LabelTest, AMissingFontIsReportedAndLeavesTheBackgroundWithoutText) {
    Label label(100, 50, "label-bg.png");
    label.SetColor(kInk);
    label.SetText("Hi");
    label.SetFont("nowhere");
    // From a folder without fonts, not even the default font can be opened.
    const std::filesystem::path here = std::filesystem::current_path();
    // Font paths are relative, so changing the working directory hides them. The label already
    // exists by then, and its background must still appear.
    std::filesystem::create_directory("empty-folder");
    std::filesystem::current_path("empty-folder");
    LogCapture log;
    testsupport::ClearPushes();
    label.Draw();
    // Restored before the checks, because later tests use relative paths too.
    std::filesystem::current_path(here);

    // Only the end is compared, since messages about the fonts that could not be opened may come
    // first.
    EXPECT_THAT(log.Err(), testing::EndsWith("ERROR: Can't render text with invalid font\n"));
    // Row 60 runs through the middle of the background, where centred text would have left its
    // ink.
    for (int x = 100; x < 140; ++x) {
        EXPECT_TRUE(testsupport::SameRgb(testsupport::ScreenRgb(x, 60), 90, 90, 90)) << x;
    }
    EXPECT_EQ(testsupport::Pushes().size(), 1u);
}

}  // namespace
