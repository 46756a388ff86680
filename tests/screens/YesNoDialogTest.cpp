/*
 * Asks the yes/no question with pictures of known size and colour and checks its layout, its
 * drawing and which input ends it with which answer. Ask blocks until something answers and
 * returns 1 for yes or 0 for no, so the answering input is queued before the call, with its due
 * time. The tests then compare the clock with that time to see that nothing earlier answered, and
 * count the events still pending to see what was consumed. Clock, queue and pad state carry over
 * between cases, so each case takes its times from the current clock.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/Controls.h"
#include "core/QuitRequest.h"
#include "media/ResourceManager.h"
#include "screens/YesNoDialog.h"
#include "support/Fixtures.h"
#include "support/PictureCheck.h"
#include "support/StandInData.h"
#include "support/TestSupport.h"

namespace {

constexpr SDL_Color kQuestionInk{10, 255, 50, 0};
constexpr SDL_Color kWarningInk{255, 0, 0, 0};

// A 200 x 120 box (centred, so at (60, 60)), a 40 x 20 yes button and a taller 40 x 30 no button.
class QuestionBox : public testing::Test {
protected:
    // The pictures have to be written before a dialog is made, since its layout depends on their
    // sizes. Each is one flat colour, so a single pixel tells which of them is on top.
    QuestionBox() {
        testsupport::WritePicture("images/backgrounds/yesno.png", 200, 120, 50, 50, 80);
        testsupport::WritePicture("images/buttons/yes.png", 40, 20, 0, 200, 0);
        testsupport::WritePicture("images/buttons/no.png", 40, 30, 200, 0, 0);
        testsupport::SetDeadline(start + 60000);
    }
    static TTF_Font* Font(const char* name) { return ResourceManager::Instance().GetFont(name); }
    // The game's Controls is made once per process; when all tests share one, an earlier one may have made it
    // without a pad.
    static bool PadMissing() { return !Controls::Instance().HasJoystick(); }
    static constexpr const char* kNoPad = "the game's Controls was made without a joystick";

    // Members are initialised before the constructor's body, so the data is in place when the
    // pictures are written and `start` is set when the deadline needs it.
    testsupport::StandInData data;
    const Uint32 start = testsupport::Ticks();
};

// A quarter of the 200 pixels is 50, which puts the button centres at 60 + 50 = 110 and 60 + 150 =
// 210. Half of each button's own size is then taken off.
TEST_F(QuestionBox, IsCentredWithItsButtonsAQuarterInFromEitherSideOnOneRow) {
    const YesNoDialog dialog;
    EXPECT_EQ(dialog.GetX(), 60);
    EXPECT_EQ(dialog.GetY(), 60);
    // Row centre: 60 + 120 - 3 * 20 / 2 = 150, by the yes button's height for both.
    EXPECT_EQ(dialog.GetYesButton().GetX(), 110 - 20);
    EXPECT_EQ(dialog.GetYesButton().GetY(), 150 - 10);
    EXPECT_EQ(dialog.GetNoButton().GetX(), 210 - 20);
    EXPECT_EQ(dialog.GetNoButton().GetY(), 150 - 15);
}

// The same sums from the new corner: the centres are at 50 and 150, and the row is at 10 + 120 -
// 30 = 100.
TEST_F(QuestionBox, MovingTheBoxMovesItsButtons) {
    YesNoDialog dialog;
    dialog.SetPosition(0, 10);
    EXPECT_EQ(dialog.GetYesButton().GetX(), 50 - 20);
    EXPECT_EQ(dialog.GetNoButton().GetX(), 150 - 20);
    EXPECT_EQ(dialog.GetNoButton().GetY(), 100 - 15);
}

TEST_F(QuestionBox, ShowsTheQuestionTheWarningAndBothButtons) {
    SDL_Surface* display = ResourceManager::Instance().GetScreen();
    // Painted black first, so that the pixel just left of the box can show that nothing was drawn
    // there.
    SDL_FillRect(display, nullptr, SDL_MapRGB(display->format, 0, 0, 0));
    YesNoDialog dialog;
    // Queued so that Ask returns; the drawing is checked afterwards on what it left on the screen.
    testsupport::KeyDown(SDLK_n, start + 100);
    testsupport::ClearPushes();
    dialog.Ask("Leave game?");

    const SDL_Rect question = testsupport::TextSize(Font("LCD"), "Leave game?");
    // Column 160 is the middle of the picture. The text is centred in height between the box's top
    // at 60 and the top of the yes button at 140.
    EXPECT_EQ(testsupport::TextMismatches(Font("LCD"), "Leave game?", 160 - question.w / 2,
                                          (60 + 140 - question.h) / 2, kQuestionInk),
              0);
    const char* const warning = "WARNING! The game is NOT paused!";
    const SDL_Rect size = testsupport::TextSize(Font("LCD-small"), warning);
    // Centred between the bottom of the yes button at 160 and the bottom of the box at 180.
    EXPECT_EQ(testsupport::TextMismatches(Font("LCD-small"), warning, 160 - size.w / 2,
                                          (160 + 180 - size.h) / 2, kWarningInk),
              0);
    EXPECT_TRUE(testsupport::SameRgb(testsupport::ScreenRgb(92, 142), 0, 200, 0));
    // Row 137 lies above the yes button's top at 140 but inside the taller no button, which starts
    // at 135.
    EXPECT_TRUE(testsupport::SameRgb(testsupport::ScreenRgb(192, 137), 200, 0, 0));
    EXPECT_TRUE(testsupport::SameRgb(testsupport::ScreenRgb(61, 61), 50, 50, 80));
    EXPECT_TRUE(testsupport::SameRgb(testsupport::ScreenRgb(59, 61), 0, 0, 0)) << "nothing outside the box";
    // Stops here if nothing was pushed, since the next line reads the first entry.
    ASSERT_FALSE(testsupport::Pushes().empty());
    const testsupport::Push first = testsupport::Pushes()[0];
    EXPECT_EQ(first.x, 60);
    EXPECT_EQ(first.y, 60);
    EXPECT_EQ(first.w, 200);
    EXPECT_EQ(first.h, 120);
}

TEST_F(QuestionBox, AnswersOnTheFirstSignAndNotBefore) {
    struct Case {
        const char* what;
        std::function<void(Uint32 at)> script;
        int answer;
        bool byPad = false;
    };
    // Yes button centre (110, 150), no button centre (210, 150).
    const Case cases[] = {
        {"button 3", [](Uint32 at) { testsupport::SetButton(3, true, at); }, 1, true},
        {"button 1", [](Uint32 at) { testsupport::SetButton(1, true, at); }, 0, true},
        {"y pressed", [](Uint32 at) { testsupport::KeyDown(SDLK_y, at); }, 1},
        {"n pressed", [](Uint32 at) { testsupport::KeyDown(SDLK_n, at); }, 0},
        {"Escape pressed", [](Uint32 at) { testsupport::KeyDown(SDLK_ESCAPE, at); }, 0},
        {"the window closed", [](Uint32 at) { testsupport::QuitRequest(at); }, 0},
        {"a click on yes", [](Uint32 at) { testsupport::MouseClick(110, 150, at); }, 1},
        {"a click on no", [](Uint32 at) { testsupport::MouseClick(210, 150, at); }, 0},
        {"a click on the no button's lower part, below the yes row",
         [](Uint32 at) { testsupport::MouseClick(200, 163, at); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Goes on to the next case instead of skipping the test, so keyboard and mouse are still
        // checked without a pad.
        if (c.byPad && PadMissing()) continue;
        YesNoDialog dialog;
        // Leaves room for the inputs below, which come 2000 to 1400 ms before the answer. If one
        // of them answered, Ask would end before `at` and the clock check would fail even where
        // the answer happened to match.
        const Uint32 at = testsupport::Ticks() + 3000;
        // Things that answer nothing come first.
        testsupport::KeyUp(SDLK_y, at - 2000);
        testsupport::KeyDown(SDLK_q, at - 1900);
        testsupport::MouseDown(160, 75, at - 1800);  // on the box, off both buttons
        testsupport::MouseUp(110, 150, at - 1700);   // a release on yes
        testsupport::MouseMotion(210, 150, at - 1600);
        testsupport::MouseDown(110, 150, at - 1500, SDL_BUTTON_WHEELUP);  // a notch of the wheel on yes
        testsupport::MouseUp(110, 150, at - 1500, SDL_BUTTON_WHEELUP);
        testsupport::MouseDown(210, 150, at - 1400, SDL_BUTTON_WHEELDOWN);  // and on no
        testsupport::MouseUp(210, 150, at - 1400, SDL_BUTTON_WHEELDOWN);
        c.script(at);
        EXPECT_EQ(dialog.Ask("Leave game?"), c.answer);
        // The game's clock ran on while the question was open; a click is answered on its press, and its
        // release comes with it.
        EXPECT_GE(testsupport::Ticks(), at);
        EXPECT_LE(testsupport::Ticks(), at + 10);
        EXPECT_EQ(testsupport::PendingEvents(), 0);
        // Released for the next case: a button held since before the question answers nothing.
        testsupport::SetButton(3, false);
        testsupport::SetButton(1, false);
    }
}

// Both go down at the same moment, so the order in which the dialog looks at them decides, and yes
// comes first.
TEST_F(QuestionBox, Button3WinsWhenBothAreHeld) {
    if (PadMissing()) GTEST_SKIP() << kNoPad;
    YesNoDialog dialog;
    testsupport::SetButton(1, true, start + 50);
    testsupport::SetButton(3, true, start + 50);
    EXPECT_EQ(dialog.Ask("Leave game?"), 1);
}

// The press on no settles the answer, but Ask returns only once the gesture is over: at the
// release, after kStuckButtonMs without one, or at a quit request. Otherwise the late release
// would reach the screen underneath. The first case needs kStuckButtonMs to be longer than its 300
// ms.
TEST_F(QuestionBox, APointerAnswerTakesTheRestOfItsGestureWithIt) {
    struct Case {
        const char* what;
        Uint32 releaseAfter;  // ms after the press; 0: never
        bool quitMeanwhile;
        Uint32 endsAfter;
    };
    const Case cases[] = {
        {"a touch held a while", 300, false, 300},
        {"a release that never comes", 0, false, kStuckButtonMs},
        {"the window closed before the release", 0, true, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier question or case may have left a request noted, and the check below compares
        // the note with this case alone.
        ForgetQuitRequest();
        YesNoDialog dialog;
        const Uint32 at = testsupport::Ticks() + 100;
        testsupport::MouseDown(210, 150, at);
        testsupport::MouseMotion(215, 152, at + 50);
        if (c.releaseAfter) testsupport::MouseUp(215, 152, at + c.releaseAfter);
        if (c.quitMeanwhile) testsupport::QuitRequest(at + 100);
        // Beyond the longest wait, so the key is not yet due when Ask returns in any of the cases.
        // Its press and release are the two events counted as pending.
        const Uint32 later = at + kStuckButtonMs + 1000;
        testsupport::KeyPress(SDLK_SPACE, later);  // the screen underneath's, after the answer
        EXPECT_EQ(dialog.Ask("Leave game?"), 0);
        EXPECT_GE(testsupport::Ticks(), at + c.endsAfter);
        EXPECT_LE(testsupport::Ticks(), at + c.endsAfter + 10);
        EXPECT_EQ(IsQuitNoted(), c.quitMeanwhile) << "a quit request in the middle is kept for the game";
        EXPECT_EQ(testsupport::PendingEvents(), 2) << "the later key is left alone";
        // Moves the clock on until the key is due and empties the queue, so the next case counts
        // only its own events.
        testsupport::SetTicks(later);
        SDL_Event drop;
        while (SDL_PollEvent(&drop)) {
        }
    }
}

TEST_F(QuestionBox, AButtonHeldSinceBeforeTheQuestionAnswersNothing) {
    if (PadMissing()) GTEST_SKIP() << kNoPad;
    struct Case {
        const char* what;
        int button;
        int answer;
    };
    // A pad unplugged with a button down keeps reading it as held; the keyboard must still answer.
    const Case cases[] = {{"button 1 stuck", 1, 1}, {"button 3 stuck", 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set without a time and before the dialog exists, so the button is already down when the
        // question opens.
        testsupport::SetButton(c.button, true);
        YesNoDialog dialog;
        const Uint32 at = testsupport::Ticks() + 500;
        testsupport::KeyDown(c.answer == 1 ? SDLK_y : SDLK_n, at);
        EXPECT_EQ(dialog.Ask("Leave game?"), c.answer);
        EXPECT_GE(testsupport::Ticks(), at);
        testsupport::SetButton(c.button, false);
    }
    // Released and pressed again while the question is open, it answers.
    testsupport::SetButton(1, true);
    YesNoDialog dialog;
    const Uint32 pressedAgain = testsupport::Ticks() + 200;
    // The release at 100 ms ends the old hold and answers nothing itself; the press at 200 ms is
    // new and means no.
    testsupport::SetButton(1, false, pressedAgain - 100);
    testsupport::SetButton(1, true, pressedAgain);
    EXPECT_EQ(dialog.Ask("Leave game?"), 0);
    EXPECT_GE(testsupport::Ticks(), pressedAgain);
    EXPECT_LE(testsupport::Ticks(), pressedAgain + 10);
}

}  // namespace
