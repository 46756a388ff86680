/*
 * Checks the score panel's arithmetic, its timed notices and the pixels it leaves on the display.
 * Expected text is rendered with fonts that the fixture opens itself and compared where the panel
 * should have put it, leaving out the area that a notice's number covers. ShowNotice changes the
 * score at once, while the picture appears with later ticks, so a test shows a notice, moves the
 * clock and ticks before it looks. The panel is one shared object, so tests set the score or
 * multiplier they rely on.
 */
#include <SDL/SDL_ttf.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "core/GameClock.h"
#include "core/Score.h"
#include "media/ResourceManager.h"
#include "play/ScorePanel.h"
#include "support/Fixtures.h"
#include "support/PictureCheck.h"
#include "support/TestSupport.h"

using testing::ElementsAre;

namespace {

// The colour of the panel's text; SDL 1.2 does not use the fourth member.
constexpr SDL_Color kGreen{0, 255, 0, 0};

// The panel of a fresh process (each test runs in its own); the steps set whatever state they rely on.
class ScorePanelTest : public testing::Test {
protected:
    ScorePanelTest() : panel(ScorePanel::Instance()) {
        // The fixture's own handles, at the panel's two sizes, keep the expected text independent
        // of the fonts that the panel has registered.
        lcd = TTF_OpenFont("fonts/lcdm2u__.ttf", 14);
        lcdSmall = TTF_OpenFont("fonts/lcdm2u__.ttf", 10);
        // With a multiplier of 1 points count in full unless a test changes it, and the black
        // display keeps leftovers from passing for the panel's drawing.
        panel.SetMultiplier(1.0f);
        SDL_Surface* display = ResourceManager::Instance().GetScreen();
        SDL_FillRect(display, nullptr, SDL_MapRGB(display->format, 0, 0, 0));
    }
    ~ScorePanelTest() override {
        // A font that failed to open is null and has nothing to close.
        if (lcd) TTF_CloseFont(lcd);
        if (lcdSmall) TTF_CloseFont(lcdSmall);
    }

    // The text as the panel centres it on its background; `number`, a notice's number, is drawn over it.
    int CentredTextMismatches(const std::string& text, const std::string& number = "") const {
        // Both halves are integer divisions, as the panel's must be: a text shifted by a single
        // pixel already counts as mismatches.
        const SDL_Rect size = testsupport::TextSize(lcd, text);
        return testsupport::TextMismatches(lcd, text, panel.GetWidth() / 2 - size.w / 2,
                                           panel.GetHeight() / 2 - size.h / 2, kGreen, NumberRect(number));
    }
    SDL_Rect NumberRect(const std::string& number) const {
        // A plain score has no number over it; the empty rectangle leaves nothing out of the
        // comparison.
        if (number.empty()) return SDL_Rect{0, 0, 0, 0};
        const SDL_Rect size = testsupport::TextSize(lcdSmall, number);
        // SDL_Rect keeps 16-bit positions and braces refuse to narrow an int, hence the cast. The
        // number is centred across only; its top is at 0.
        return SDL_Rect{static_cast<Sint16>(panel.GetWidth() / 2 - size.w / 2), 0, size.w, size.h};
    }
    // The notice's number as the panel puts it on the screen's top edge. Over a caption (same colour) only
    // its ink can be compared.
    int NumberMismatches(const std::string& number, bool overCaption = false) const {
        const SDL_Rect where = NumberRect(number);
        if (overCaption) return testsupport::MissingInk(lcdSmall, number, where.x, 0, kGreen);
        return testsupport::TextMismatches(lcdSmall, number, where.x, 0, kGreen);
    }
    // The picture centred on the panel, under the number.
    int CentredPictureMismatches(SDL_Surface* picture, const std::string& number) const {
        // -1 can be neither a match nor a pixel count, so a picture that did not load reads as
        // "not shown" instead of being dereferenced.
        if (!picture) return -1;
        return testsupport::MismatchesOnDisplay(picture, panel.GetWidth() / 2 - picture->w / 2,
                                                panel.GetHeight() / 2 - picture->h / 2, NumberRect(number));
    }
    bool ShowsBonusPicture(const std::string& number) const {
        return CentredPictureMismatches(ResourceManager::Instance().GetImage("images/bonus.png"), number) ==
               0;
    }
    bool ShowsPenaltyPicture(const std::string& number) const {
        return CentredPictureMismatches(ResourceManager::Instance().GetImage("images/penalty.png"), number) ==
               0;
    }
    // The background everywhere but under `overlay`.
    static bool ShowsBackground(SDL_Rect overlay) {
        // The panel sits at (0, 0), so the background's coordinates are also the display's.
        SDL_Surface* background = ResourceManager::Instance().GetImage("images/backgrounds/score.png");
        return testsupport::MismatchesOnDisplay(background, 0, 0, overlay) == 0;
    }

    ScorePanel& panel;
    TTF_Font* lcd = nullptr;
    TTF_Font* lcdSmall = nullptr;
};

TEST_F(ScorePanelTest, StartsAtFiveHundredWithItsFontsAndShowsIt) {
    EXPECT_EQ(panel.GetScore(), 500);
    EXPECT_FLOAT_EQ(panel.GetMultiplier(), 1.0f);
    EXPECT_EQ(panel.GetText(), "500");
    {
        // The capture lives only in this block, so just the messages of the first Draw count.
        LogCapture log;
        panel.Draw();
        EXPECT_EQ(log.Err(), "") << "a fresh panel draws its score without complaint";
    }
    EXPECT_EQ(panel.GetFontName(), "LCD");
    EXPECT_EQ(panel.GetSurface()->w, ResourceManager::Instance().GetImage("images/backgrounds/score.png")->w);
    EXPECT_EQ(panel.GetX(), 0);
    EXPECT_EQ(panel.GetY(), 0);
    ResourceManager& resources = ResourceManager::Instance();
    ASSERT_NE(resources.GetFont("LCD"), nullptr);
    ASSERT_NE(resources.GetFont("LCD-small"), nullptr);
    // Line heights tell the two fonts apart without comparing glyphs. The last check of the three
    // makes sure that the heights differ, or swapped fonts would pass.
    EXPECT_EQ(TTF_FontHeight(resources.GetFont("LCD")), TTF_FontHeight(lcd));
    EXPECT_EQ(TTF_FontHeight(resources.GetFont("LCD-small")), TTF_FontHeight(lcdSmall));
    EXPECT_NE(TTF_FontHeight(lcd), TTF_FontHeight(lcdSmall));

    panel.AddScore(300);
    EXPECT_EQ(panel.RestoreLevelStart(), 500) << "the level start is 500 until marked";
}

TEST_F(ScorePanelTest, AddScoreAppliesTheMultiplierTruncatedTowardZero) {
    struct Case {
        float multiplier;
        int points;
        int expectedScore;
    };
    // The fraction is dropped, not rounded down: 0.9 * -25 = -22.5 becomes -22 and leaves 978,
    // where rounding down would leave 977. Likewise 0.7 * 3 = 2.1 adds 2. As 0.9f is slightly
    // below 0.9, 100 points give 90 because the float product rounds up to it; the same product in
    // double would be cut to 89. The score may fall below zero.
    const Case cases[] = {
        {0.9f, 100, 1090},  {0.9f, -25, 978},  // -22.5 takes 22
        {0.0f, 5000, 1000}, {0.0f, -300, 1000}, {1.0f, -1500, -500}, {0.7f, 3, 1002},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << " at " << c.multiplier);
        panel.SetScore(1000);
        panel.SetMultiplier(c.multiplier);
        EXPECT_EQ(panel.AddScore(c.points), c.expectedScore);
        EXPECT_EQ(panel.GetScore(), c.expectedScore);
        EXPECT_EQ(panel.GetText(), std::to_string(c.expectedScore));
    }
}

// A doctored save once loaded INT_MIN and the first penalty overflowed; the score now stops at its limits.
TEST_F(ScorePanelTest, AddScoreSaturatesAtTheLimitsInsteadOfWrapping) {
    struct Case {
        int start;
        int points;
        int expectedScore;
    };
    // Starting from INT_MIN, a plain int addition of -600 would overflow, which is undefined in
    // C++. Points at the ends matter too: INT_MAX becomes 2147483648 as a float, one more than an
    // int holds, so a scaled value needs its limit before it is cast back. The last row shows that
    // a score at its limit can still come down.
    const Case cases[] = {
        {Score::kMaxScore - 10, 100, Score::kMaxScore},
        {Score::kMinScore + 10, -600, Score::kMinScore},
        {INT_MIN, -600, Score::kMinScore},
        {INT_MAX, 600, Score::kMaxScore},
        {0, INT_MAX, Score::kMaxScore},
        {0, INT_MIN, Score::kMinScore},
        {Score::kMaxScore, -1, Score::kMaxScore - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.points);
        panel.SetScore(c.start);
        EXPECT_EQ(panel.AddScore(c.points), c.expectedScore);
    }
}

TEST_F(ScorePanelTest, TheScoreIsShownCentredOnTheBackgroundWithANegativeSign) {
    panel.SetScore(-40);
    testsupport::ClearPushes();
    panel.Tick();
    EXPECT_EQ(CentredTextMismatches("-40"), 0);
    const SDL_Rect size = testsupport::TextSize(lcd, "-40");
    EXPECT_TRUE(
        ShowsBackground(SDL_Rect{static_cast<Sint16>(panel.GetWidth() / 2 - size.w / 2),
                                 static_cast<Sint16>(panel.GetHeight() / 2 - size.h / 2), size.w, size.h}));
    // One push as wide as the panel: background and text reach the display together.
    ASSERT_EQ(testsupport::Pushes().size(), 1u);
    EXPECT_EQ(testsupport::Pushes()[0].w, panel.GetWidth());

    testsupport::ClearPushes();
    panel.Tick();
    EXPECT_TRUE(testsupport::Pushes().empty()) << "an unchanged panel is not drawn again";
}

TEST_F(ScorePanelTest, ABonusNoticeAlternatesCaptionAndPictureUnderItsNumberForThreeSeconds) {
    panel.SetScore(1000);
    // The plain score is drawn first, so the notice has to replace something that is already on
    // the display.
    panel.Tick();
    const Uint32 start = testsupport::Ticks();
    // The points are added by the call itself, 1000 + 5000 = 6000, before any frame has shown the
    // notice.
    EXPECT_EQ(panel.ShowNotice(5000, "Length 30"), 6000);
    EXPECT_THAT(testsupport::SoundsPlayed(), ElementsAre("sounds/bonus.wav"));
    EXPECT_THAT(testsupport::SoundLoops(), ElementsAre(0)) << "played once";

    struct Step {
        Uint32 at;
        bool caption;
    };
    // The phase is the elapsed time divided by 300, rounded down; even phases show the caption,
    // odd ones the picture. 299 gives 0, 300 gives 1 and 2700 gives 9. 3000 gives 10 and still
    // belongs to the notice.
    for (const Step& step : {Step{0, true}, Step{299, true}, Step{300, false}, Step{599, false},
                             Step{600, true}, Step{2700, false}, Step{3000, true}}) {
        SCOPED_TRACE(testing::Message() << step.at << " ms into the notice");
        testsupport::SetTicks(start + step.at);
        testsupport::ClearPushes();
        panel.Tick();
        EXPECT_EQ(testsupport::Pushes().size(), 1u) << "drawn every frame";
        EXPECT_EQ(NumberMismatches("5000", step.caption), 0);
        // Caption and picture exclude each other, so each step checks that one is there and the
        // other is not.
        EXPECT_EQ(CentredTextMismatches("Length 30", "5000") == 0, step.caption);
        EXPECT_EQ(ShowsBonusPicture("5000"), !step.caption);
        EXPECT_NE(CentredTextMismatches("6000", "5000"), 0) << "the score is not shown meanwhile";
    }

    // The first frame past three seconds ends the notice and draws nothing; the next shows the score.
    testsupport::SetTicks(start + 3001);
    testsupport::ClearPushes();
    panel.Tick();
    EXPECT_TRUE(testsupport::Pushes().empty());
    panel.Tick();
    EXPECT_EQ(testsupport::Pushes().size(), 1u);
    EXPECT_EQ(CentredTextMismatches("6000"), 0);
    EXPECT_FALSE(ShowsBonusPicture(""));
}

// 0 is a tick like any other, once in 49.7 days; so is a notice that runs across the clock's wrap.
TEST_F(ScorePanelTest, ANoticeShownAtAnyTickLastsThreeSeconds) {
    testsupport::SetDeadline(std::numeric_limits<Uint32>::max());
    // The second start lies 1000 ms before the largest tick, so start + 3000 wraps round to 1999.
    // The elapsed time has to be an unsigned difference, which stays 3000 across the wrap. The
    // start at 0 rules out a zero tick as the sign for "no notice".
    for (const Uint32 start : {0u, std::numeric_limits<Uint32>::max() - 1000}) {
        SCOPED_TRACE(testing::Message() << "shown at " << start);
        testsupport::SetTicks(start);
        panel.SetScore(1000);
        panel.ShowNotice(100, "Crossing");
        testsupport::SetTicks(start + 3000);
        panel.Tick();
        EXPECT_EQ(CentredTextMismatches("Crossing", "100"), 0);
        testsupport::SetTicks(start + 3001);
        // The first tick ends the notice without drawing; it takes the second to bring the score
        // back.
        panel.Tick();
        panel.Tick();
        EXPECT_EQ(CentredTextMismatches("1100"), 0);
    }
}

TEST_F(ScorePanelTest, APauseHoldsANoticeWhereItStood) {
    panel.SetScore(1000);
    panel.ShowNotice(100, "Crossing");
    testsupport::AdvanceTicks(2000);
    GameClock::Pause();
    // Counted as notice time, this minute would end the notice many times over; the phase must
    // stay at 2000 / 300 = 6.
    testsupport::AdvanceTicks(60000);
    panel.Tick();
    EXPECT_EQ(CentredTextMismatches("Crossing", "100"), 0) << "2000 ms in: an even phase, the caption";
    GameClock::Resume();
    testsupport::AdvanceTicks(300);
    panel.Tick();
    EXPECT_TRUE(ShowsBonusPicture("100")) << "2300 ms in: an odd phase, the picture";
    // 2300 + 701 = 3001, the first moment past the end when the pause is left out.
    testsupport::AdvanceTicks(701);
    panel.Tick();
    panel.Tick();
    EXPECT_EQ(CentredTextMismatches("1100"), 0);
}

TEST_F(ScorePanelTest, PenaltiesAndZeroNoticesUseThePenaltySoundAndPicture) {
    struct Case {
        int points;
        const char* number;
        int expectedScore;
    };
    // Zero sits on the penalty side: it costs nothing and its number has no minus. A negative
    // number is written with the word, unlike a negative score, which is shown with a sign.
    const Case cases[] = {{-150, "minus 150", 850}, {0, "0", 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        testsupport::ClearSounds();
        panel.SetScore(1000);
        EXPECT_EQ(panel.ShowNotice(c.points, "Unused"), c.expectedScore);
        EXPECT_THAT(testsupport::SoundsPlayed(), ElementsAre("sounds/penalty.wav"));

        // 300 ms in is phase 1, the picture; the next 300 lead to phase 2, the caption.
        testsupport::AdvanceTicks(300);
        panel.Tick();
        EXPECT_TRUE(ShowsPenaltyPicture(c.number));
        EXPECT_FALSE(ShowsBonusPicture(c.number));
        EXPECT_EQ(NumberMismatches(c.number), 0);
        testsupport::AdvanceTicks(300);
        panel.Tick();
        EXPECT_EQ(CentredTextMismatches("Unused", c.number), 0);
    }
}

TEST_F(ScorePanelTest, AMultiplierScalesTheScoreButNotTheNumberShown) {
    panel.SetScore(1000);
    panel.SetMultiplier(0.5f);
    // 500 * 0.5 = 250 goes to the score, while the notice keeps the 500 it was given.
    EXPECT_EQ(panel.ShowNotice(500, "Crossing"), 1250);
    testsupport::AdvanceTicks(300);
    panel.Tick();
    EXPECT_EQ(NumberMismatches("500"), 0);
}

TEST_F(ScorePanelTest, ANewNoticeReplacesTheRunningOneAndStartsItsOwnThreeSeconds) {
    panel.ShowNotice(150, "3 greens");
    testsupport::AdvanceTicks(2000);
    const Uint32 second = testsupport::Ticks();
    panel.ShowNotice(450, "6 greens");
    panel.Tick();
    EXPECT_EQ(CentredTextMismatches("6 greens", "450"), 0);
    // The caption is up and has the number's colour, so only the number's own ink is compared.
    EXPECT_EQ(NumberMismatches("450", true), 0);

    // 2400 / 300 = 8, the caption. The first notice began 4400 ms ago, so the second must have
    // brought its own start time and not just its text.
    testsupport::SetTicks(second + 2400);  // past the first notice's end, an even phase of the second
    testsupport::ClearPushes();
    panel.Tick();
    EXPECT_EQ(testsupport::Pushes().size(), 1u);
    EXPECT_EQ(CentredTextMismatches("6 greens", "450"), 0);
}

TEST_F(ScorePanelTest, ACaptionThatCannotBeRenderedLeavesTheBareBackground) {
    panel.ShowNotice(100, "");  // the font engine renders no empty text
    panel.Tick();
    // The number does not depend on the caption: with no text to centre, the rest of the frame is
    // still drawn.
    EXPECT_TRUE(ShowsBackground(NumberRect("100")));
    EXPECT_EQ(NumberMismatches("100"), 0);
}

TEST_F(ScorePanelTest, RestoreLevelStartGivesBackEverythingSinceTheMark) {
    panel.SetScore(2000);
    panel.MarkLevelStart();
    panel.SetMultiplier(0.9f);
    // At 0.9 the three changes are 90, 1350 and -45, which take 2000 to 3395. Restoring puts the
    // marked value back as it is, without applying the multiplier.
    panel.AddScore(100);
    panel.ShowNotice(1500, "Crossing");
    panel.AddScore(-50);
    ASSERT_NE(panel.GetScore(), 2000);
    EXPECT_EQ(panel.RestoreLevelStart(), 2000);
    EXPECT_EQ(panel.GetScore(), 2000);
    EXPECT_EQ(panel.GetText(), "2000");
}

TEST_F(ScorePanelTest, BonusAndPenaltyPicturesCanBeReplaced) {
    SDL_Surface* plate = testsupport::MakeSurface(40, 20, 10, 200, 200);
    panel.SetBonusImage(plate);
    panel.ShowNotice(10, "x");
    // The picture shows only in odd phases, so the clock moves on by one phase before the tick.
    testsupport::AdvanceTicks(300);
    panel.Tick();
    EXPECT_EQ(CentredPictureMismatches(plate, "10"), 0);
    SDL_FreeSurface(plate);  // the panel keeps its own copy

    // Null is accepted and means that there is no picture to draw in the odd phases.
    panel.SetPenaltyImage(nullptr);
    panel.ShowNotice(-10, "x");
    testsupport::AdvanceTicks(300);
    panel.Tick();
    EXPECT_TRUE(ShowsBackground(NumberRect("minus 10"))) << "no picture: the background shows";
}

}  // namespace
