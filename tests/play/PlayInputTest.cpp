// The player's input as intents: what a frame's keys, buttons, stick and pointer ask of the play screen.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Controls.h"
#include "play/Board.h"
#include "play/PlayInput.h"
#include "play/PlayIntent.h"
#include "support/TestSupport.h"

namespace {

using Intents = std::vector<PlayIntent>;

constexpr Uint32 kStart = 10000;  // the clock when the level starts

// One frame: the clock then, whether the coolant runs, and what the input should ask for.
struct Frame {
    // Times in a case must rise and start no earlier than the current clock: the test advances by
    // an unsigned difference, which would wrap to a huge step if it went backwards.
    Uint32 at;
    // Passed straight to ReadFrame, so a case can turn the coolant on between two frames without
    // playing a level.
    bool coolantRuns;
    // Compared as a whole vector: order and repeats count, and an empty list means the frame must
    // ask for nothing.
    Intents expected;
};

// The whole script runs before the first frame; the time given with an input decides which frame
// meets it.
struct InputCase {
    const char* name;
    std::function<void()> script;  // input scripted for the frames; some of it from before the level
    std::vector<Frame> frames;
};

// Centre of a board cell on the display.
int CellX(int column) { return 80 + column * 24 + 12; }
// Cell (5, 4) gives the point (212, 108); going back, (212 - 80) / 24 and 108 / 24 truncate to 5
// and 4.
int CellY(int row) { return row * 24 + 12; }

// These stand above kCases because its rows copy them, and constants in one source file are
// initialised from top to bottom.
const PlayIntent kLay = PlayIntent::Lay();
const PlayIntent kHurry = PlayIntent::Hurry();
const PlayIntent kRight = PlayIntent::MoveBy(1, 0);

const InputCase kCases[] = {
    {"ReturnAndSpaceLay",
     [] {
         // Two different keys in one frame are two presses, so the lays are not merged into one.
         testsupport::KeyDown(SDLK_RETURN, kStart + 10);
         testsupport::KeyDown(SDLK_SPACE, kStart + 10);
     },
     {{kStart + 10, false, {kLay, kLay}}}},
    {"TabHurriesEvenBeforeTheCoolantTheScreenDecides",
     [] { testsupport::KeyDown(SDLK_TAB, kStart + 10); },
     {{kStart + 10, false, {kHurry}}}},
    {"PAndIAreForTheScreen",
     [] {
         testsupport::KeyDown(SDLK_p, kStart + 10);
         testsupport::KeyDown(SDLK_i, kStart + 10);
     },
     {{kStart + 10, false, {PlayIntent::Pause(), PlayIntent::IgnoreLeaks()}}}},
    {"BackspaceStopsTheReadingAndTheRestWaits",
     [] {
         // WinNow may end the level, so reading stops there and the Return behind it must not show
         // up as a lay in this frame.
         testsupport::KeyDown(SDLK_BACKSPACE, kStart + 10);
         testsupport::KeyDown(SDLK_RETURN, kStart + 10);
     },
     {{kStart + 10, false, {PlayIntent::WinNow()}}}},
    {"QAndTheQuitRequestAsk",
     [] {
         // The two requests fall in separate frames because the first one already stops the
         // reading of its frame.
         testsupport::KeyDown(SDLK_q, kStart + 10);
         testsupport::QuitRequest(kStart + 20);
     },
     {{kStart + 10, false, {PlayIntent::AskToLeave()}}, {kStart + 20, false, {PlayIntent::AskToLeave()}}}},
    {"AnArrowStepsAtOnceThenEvery150Ms",
     [] {
         // The press steps at kStart + 10, so the next step is due at kStart + 160: the frame at +
         // 150 is 140 ms after the press and gets nothing. The release at + 170 ends the stepping.
         testsupport::KeyDown(SDLK_RIGHT, kStart + 10);
         testsupport::KeyUp(SDLK_RIGHT, kStart + 170);
     },
     {{kStart + 10, false, {kRight}},
      {kStart + 150, false, {}},
      {kStart + 160, false, {kRight}},
      {kStart + 170, false, {}}}},
    {"ArrowsStepUpDownLeftRight",
     [] {
         // Pressed in the order right, left, down, up, yet expected as up, down, left, right:
         // steps come out in a fixed order of directions, not in the order of the presses.
         for (SDLKey key : {SDLK_RIGHT, SDLK_LEFT, SDLK_DOWN, SDLK_UP})
             testsupport::KeyDown(key, kStart + 10);
     },
     {{kStart + 10,
       false,
       {PlayIntent::MoveBy(0, -1), PlayIntent::MoveBy(0, 1), PlayIntent::MoveBy(-1, 0), kRight}}}},
    {"TheStickAndThePadHoldDirections",
     [] {
         // One past the threshold of 9000 counts as held. The stick is back at 0 before the frame
         // at kStart + 30, so the hat's step at + 40 stands alone.
         testsupport::SetAxis(0, 9001, kStart + 10);
         testsupport::SetAxis(0, 0, kStart + 20);
         testsupport::SetAxis(1, 9000, kStart + 30);  // the threshold itself is no press
         testsupport::SetHat(SDL_HAT_UP, kStart + 40);
     },
     {{kStart + 10, false, {kRight}},
      {kStart + 30, false, {}},
      {kStart + 40, false, {PlayIntent::MoveBy(0, -1)}}}},
    {"ThePointerPointsAndALetGoLays",
     [] {
         // Motion and a press both just point; the release is what lays. For the release at (60,
         // 30), (60 - 80) / 24 truncates to 0 and 30 / 24 to 1, and for x = 330, 250 / 24 gives
         // column 10. The wheel's press adds no intent.
         testsupport::MouseMotion(CellX(5), CellY(4), kStart + 10);
         testsupport::MouseDown(CellX(6), CellY(4), kStart + 10);
         testsupport::MouseUp(60, 30, kStart + 10);         // left of the board: column 0
         testsupport::MouseUp(330, CellY(4), kStart + 10);  // right of it: the screen refuses column 10
         testsupport::MouseDown(CellX(1), CellY(1), kStart + 10, SDL_BUTTON_WHEELUP);
     },
     {{kStart + 10,
       false,
       {PlayIntent::PointAt(5, 4), PlayIntent::PointAt(6, 4), PlayIntent::PointAndLay(0, 1),
        PlayIntent::PointAndLay(10, 4)}}}},
    {"OnePressOfButtonTwoLaysOnce",
     [] {
         // The frame at kStart + 20 finds the button still held and the one at + 30 finds it up,
         // which is what makes the press at + 40 a new one.
         testsupport::SetButton(2, true, kStart + 10);
         testsupport::SetButton(2, false, kStart + 30);
         testsupport::SetButton(2, true, kStart + 40);
     },
     {{kStart + 10, false, {kLay}},
      {kStart + 20, false, {}},
      {kStart + 30, false, {}},
      {kStart + 40, false, {kLay}}}},
    {"ButtonsHeldOverFromBeforeTheLevelDoNothingUntilLetGo",
     [] {
         // Without a time these are down before StartLevel runs, so they count as held over. After
         // the release at kStart + 20, button 6 pressed again at + 30 asks to leave as usual.
         testsupport::SetButton(2, true);
         testsupport::SetButton(6, true);
         testsupport::SetButton(7, true);
         testsupport::SetButton(2, false, kStart + 20);
         testsupport::SetButton(6, false, kStart + 20);
         testsupport::SetButton(7, false, kStart + 20);
         testsupport::SetButton(6, true, kStart + 30);
     },
     {{kStart + 10, false, {}}, {kStart + 20, false, {}}, {kStart + 30, false, {PlayIntent::AskToLeave()}}}},
    {"OnePressOfButtonSevenPausesOnce",
     [] {
         // Same pattern as button 2: a held button pauses once, and a release has to be seen
         // before it can pause again.
         testsupport::SetButton(7, true, kStart + 10);
         testsupport::SetButton(7, false, kStart + 30);
         testsupport::SetButton(7, true, kStart + 40);
     },
     {{kStart + 10, false, {PlayIntent::Pause()}},
      {kStart + 20, false, {}},
      {kStart + 30, false, {}},
      {kStart + 40, false, {PlayIntent::Pause()}}}},
    {"AHurryButtonCountsOnceTheCoolantRuns",
     [] { testsupport::SetButton(4, true, kStart + 10); },
     {{kStart + 10, false, {}}, {kStart + 20, true, {kHurry}}}},
    // The latch that keeps a press from counting twice is re-armed by button 5's release alone.
    {"Button5HurriesOncePerPressButton0EveryFrame",
     [] {
         // Button 5 held at kStart + 20 adds nothing. From + 30 on it is up, so the latch is
         // re-armed in each of those frames and button 0, held at + 40 and + 50, hurries in both.
         testsupport::SetButton(5, true, kStart + 10);
         testsupport::SetButton(5, false, kStart + 30);
         testsupport::SetButton(0, true, kStart + 40);
     },
     {{kStart + 10, true, {kHurry}},
      {kStart + 20, true, {}},
      {kStart + 30, true, {}},
      {kStart + 40, true, {kHurry}},
      {kStart + 50, true, {kHurry}}}},
    // Pressed and let go between two frames: each tap steps once, as many as there were.
    {"EveryTapShorterThanAFrameStepsOnce",
     [] {
         // The 150 ms between steps applies to a held key, not to taps: the two at kStart + 22 and
         // + 26 both step, though the last step was at + 10. Nothing is held afterwards, so + 40
         // stays empty.
         testsupport::KeyDown(SDLK_RIGHT, kStart + 2);
         testsupport::KeyUp(SDLK_RIGHT, kStart + 5);
         testsupport::KeyPress(SDLK_RIGHT, kStart + 22);
         testsupport::KeyPress(SDLK_RIGHT, kStart + 26);
     },
     {{kStart + 10, false, {kRight}}, {kStart + 30, false, {kRight, kRight}}, {kStart + 40, false, {}}}},
    // Key repeats (SDL's own, or a browser's) bring more presses of a key never let go.
    {"AHeldLayKeyLaysOnce",
     [] {
         // Held keys are tracked one by one. Return's repeats at kStart + 20 and + 30 are ignored
         // while Space, newly pressed at + 30, lays; at + 40 it is Space that repeats. Return lays
         // again at + 50 because its release came at + 40.
         testsupport::KeyDown(SDLK_RETURN, kStart + 10);
         testsupport::KeyDown(SDLK_RETURN, kStart + 20);
         testsupport::KeyDown(SDLK_RETURN, kStart + 30);
         testsupport::KeyDown(SDLK_SPACE, kStart + 30);
         testsupport::KeyUp(SDLK_RETURN, kStart + 40);
         testsupport::KeyDown(SDLK_SPACE, kStart + 40);
         testsupport::KeyDown(SDLK_RETURN, kStart + 50);
     },
     {{kStart + 10, false, {kLay}},
      {kStart + 20, false, {}},
      {kStart + 30, false, {kLay}},
      {kStart + 40, false, {}},
      {kStart + 50, false, {kLay}}}},
    {"ButtonsComeBeforeTheEventsAndTheStepsLast",
     [] {
         // The arrow was pressed first but its step comes after both lays, so the pieces go on the
         // cell the cursor stood on before the step.
         testsupport::KeyDown(SDLK_RIGHT, kStart + 10);
         testsupport::KeyDown(SDLK_RETURN, kStart + 10);
         testsupport::SetButton(2, true, kStart + 10);
     },
     {{kStart + 10, false, {kLay, kLay, kRight}}}},
};

// Runs the test below once for each row of kCases.
class PlayInputTable : public testing::TestWithParam<InputCase> {};

TEST_P(PlayInputTable, TurnsAFramesInputIntoIntents) {
    // Many rows script buttons, the stick or the hat, which reach PlayInput through the shared
    // Controls; without a joystick the whole table is skipped, keyboard rows included.
    if (!Controls::Instance().HasJoystick())
        GTEST_SKIP() << "the game's Controls was made without a joystick";
    const InputCase& c = GetParam();
    Board board;
    PlayInput input(board);
    // The script has to come before StartLevel: the held-over case needs its buttons down when the
    // level starts.
    c.script();
    input.StartLevel();
    for (const Frame& frame : c.frames) {
        SCOPED_TRACE(testing::Message() << "frame at " << frame.at);
        // Moves the clock exactly to the frame's time, from 10000 to 10010 for a first frame at
        // kStart + 10.
        testsupport::AdvanceTicks(frame.at - testsupport::Ticks());
        EXPECT_EQ(input.ReadFrame(frame.coolantRuns), frame.expected);
    }
}

// The case's name becomes part of the test's name, so it must be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, PlayInputTable, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// After an intent that may end the level, the events behind it wait for the screen's answer; the rest of the
// frame then brings them and the held directions' steps.
TEST(PlayInput, TheRestOfTheFrameFollowsAQuestionAnsweredNo) {
    Board board;
    PlayInput input(board);
    input.StartLevel();
    // Right is queued ahead of Q, so the first read takes its press but must hold back the step
    // until the rest of the frame.
    testsupport::KeyDown(SDLK_RIGHT, kStart + 10);
    testsupport::KeyDown(SDLK_q, kStart + 10);
    testsupport::KeyDown(SDLK_RETURN, kStart + 10);
    testsupport::AdvanceTicks(10);
    EXPECT_EQ(input.ReadFrame(false), Intents{PlayIntent::AskToLeave()});
    // The one event left is Return; Right and Q have been taken from the queue.
    EXPECT_EQ(testsupport::PendingEvents(), 1);
    EXPECT_EQ(input.ReadRestOfFrame(), (Intents{kLay, kRight}));
    EXPECT_EQ(testsupport::PendingEvents(), 0);
}

struct PauseCase {
    const char* name;
    std::function<void()> script;
    PlayInput::PauseEnd end;
    // Events still in the queue after the one paused frame: 0 when the rest was dropped, 1 when it
    // was left for a later reader.
    int pendingAfter;
};

class PausedFrame : public testing::TestWithParam<PauseCase> {};

TEST_P(PausedFrame, DropsAllButPAndTheQuitRequest) {
    const PauseCase& c = GetParam();
    Board board;
    PlayInput input(board);
    input.StartLevel();
    // Unlike the table above, the script runs after StartLevel and its events carry no time, so
    // they are waiting when the paused frame reads.
    c.script();
    EXPECT_EQ(input.ReadPausedFrame(), c.end);
    EXPECT_EQ(testsupport::PendingEvents(), c.pendingAfter);
}

INSTANTIATE_TEST_SUITE_P(Events, PausedFrame,
                         testing::Values(PauseCase{"OtherKeysAreDropped",
                                                   [] {
                                                       testsupport::KeyDown(SDLK_RETURN);
                                                       testsupport::KeyDown(SDLK_BACKSPACE);
                                                   },
                                                   PlayInput::PauseEnd::None, 0},
                                         PauseCase{"PResumesAndTheRestIsDropped",
                                                   [] {
                                                       // Resuming does not stop the reading: Return behind
                                                       // P is taken and thrown away, or it would lay a
                                                       // piece once play goes on.
                                                       testsupport::KeyDown(SDLK_p);
                                                       testsupport::KeyDown(SDLK_RETURN);
                                                   },
                                                   PlayInput::PauseEnd::Resume, 0},
                                         PauseCase{"AQuitRequestEndsItAndTheRestWaits",
                                                   [] {
                                                       // Quitting does stop it, so Return stays in the
                                                       // queue.
                                                       testsupport::QuitRequest();
                                                       testsupport::KeyDown(SDLK_RETURN);
                                                   },
                                                   PlayInput::PauseEnd::Quit, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// An arrow let go during the pause was never seen released: after the pause it is no longer held.
TEST(PlayInput, TheEndOfAPauseLetsGoOfTheArrows) {
    Board board;
    PlayInput input(board);
    input.StartLevel();
    // No release is scripted anywhere in this test; ending the pause alone has to clear the arrow.
    testsupport::KeyDown(SDLK_RIGHT, kStart + 10);
    testsupport::AdvanceTicks(10);
    EXPECT_EQ(input.ReadFrame(false), Intents{kRight});
    testsupport::KeyDown(SDLK_p);
    EXPECT_EQ(input.ReadPausedFrame(), PlayInput::PauseEnd::Resume);
    // A second is well past the 150 ms between steps, so an arrow still counted as held would step
    // in the next read.
    testsupport::AdvanceTicks(1000);
    EXPECT_EQ(input.ReadFrame(false), Intents{});
}

// The press that paused is still held when the first paused frame looks: only a new press resumes, and the
// press that resumed does not pause again.
TEST(PlayInput, ThePauseButtonResumesOnANewPressOnly) {
    if (!Controls::Instance().HasJoystick())
        GTEST_SKIP() << "the game's Controls was made without a joystick";
    Board board;
    PlayInput input(board);
    input.StartLevel();
    // The button then stays down through the first paused frame, which must not take it for a new
    // press.
    testsupport::SetButton(7, true);
    EXPECT_EQ(input.ReadFrame(false), Intents{PlayIntent::Pause()});
    EXPECT_EQ(input.ReadPausedFrame(), PlayInput::PauseEnd::None) << "the press that paused";
    testsupport::SetButton(7, false);
    // Seeing the release does not resume by itself; it makes the next press count as new.
    EXPECT_EQ(input.ReadPausedFrame(), PlayInput::PauseEnd::None);
    testsupport::SetButton(7, true);
    EXPECT_EQ(input.ReadPausedFrame(), PlayInput::PauseEnd::Resume);
    // Button 7 is still down here, so the pause and the normal frame must share what they know of
    // it, or the game would pause again at once.
    EXPECT_EQ(input.ReadFrame(false), Intents{}) << "the press that resumed";
}

}  // namespace
