/*
 * Checks how the game reads its pad and the handheld's keys, and which press ends a waiting
 * screen. testsupport stands in for the joystick, the clock and the event queue: a setter given a
 * time takes effect when the test clock gets there, so the waiting tests script a timeline first
 * and then call WaitForConfirm, which runs along it. The key tests write pin values into a block
 * of memory that a WizHardware reads on behalf of a Controls. Pad, clock and queue outlive a
 * single wait, so a loop over several waits takes a new start time for each case.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "core/Controls.h"
#include "core/FreshButtons.h"
#include "core/QuitRequest.h"
#include "core/WizHardware.h"
#include "media/ResourceManager.h"
#include "support/TestSupport.h"

using testing::HasSubstr;
using testing::Not;

namespace {

TEST(Controls, WithoutAJoystickEveryButtonIsReleasedAndEveryAxisReadsZero) {
    testsupport::SetJoystickPresent(false);
    // Held buttons and far-out axes are set on the absent pad, so that the zeros below show it is
    // not read, rather than that nothing was set.
    for (int button = 0; button < 32; ++button) testsupport::SetButton(button, true);
    testsupport::SetAxis(0, -20000);
    testsupport::SetAxis(1, 20000);
    LogCapture log;
    const Controls controls;
    EXPECT_FALSE(controls.HasJoystick());
    for (int button = 0; button < 32; ++button) EXPECT_FALSE(controls.IsButtonDown(button)) << button;
    EXPECT_EQ(controls.GetAxis(0), 0);
    EXPECT_EQ(controls.GetAxis(1), 0);
    EXPECT_EQ(log.Out(), "Joysticks found: 0\n");
    // A missing joystick is an ordinary state: it is counted on the normal output and is no error.
    EXPECT_EQ(log.Err(), "");
}

TEST(Controls, OpensJoystickZeroReportsItAndReadsItsButtonsAndAxes) {
    LogCapture log;
    {
        // The inner scope ends this object's life before the last check, since it is the
        // destructor that closes the joystick.
        const Controls controls;
        EXPECT_EQ(log.Out(),
                  "Joysticks found: 1\n"
                  "Joystick nr 0: Test pad\n"
                  "Joystick opened: Test pad; number of axes: 2; number of buttons: 19\n");
        testsupport::SetButton(2, true);
        // The two values lie on either side of the limit HeldDirections sets at 9000. Controls
        // hands both on unchanged, with no dead zone of its own.
        testsupport::SetAxis(0, -9001);
        testsupport::SetAxis(1, 9000);
        EXPECT_TRUE(controls.IsButtonDown(2));
        EXPECT_FALSE(controls.IsButtonDown(3));
        EXPECT_EQ(controls.GetAxis(0), -9001);
        EXPECT_EQ(controls.GetAxis(1), 9000);
        EXPECT_EQ(SDL_JoystickOpened(0), 1);
    }
    EXPECT_EQ(SDL_JoystickOpened(0), 0) << "a destroyed Controls closes its joystick";
}

TEST(Controls, ReadsThePadsHatAndCountsItsButtons) {
    const Controls controls;
    EXPECT_EQ(controls.GetHat(), SDL_HAT_CENTERED);
    // A diagonal is two direction bits in one value, and both must come through.
    testsupport::SetHat(SDL_HAT_LEFTUP);
    EXPECT_EQ(controls.GetHat(), SDL_HAT_LEFTUP);
    EXPECT_EQ(controls.GetButtonCount(), 19);

    testsupport::SetJoystickPresent(false);
    // The null keeps the handheld's keys out as well, so the count is 0 in its build too, where a
    // Controls made without an argument would report 8.
    const Controls noPad(nullptr);
    EXPECT_EQ(noPad.GetHat(), SDL_HAT_CENTERED);
    EXPECT_EQ(noPad.GetButtonCount(), 0);
}

// Without a joystick the game's controls fall back on the handheld's pin registers in its build (under the
// emulator, the stand-in /dev/mem of scripts/test-handheld, every key released), on nothing in any other.
TEST(Controls, WithoutAJoystickOnlyTheHandheldBuildFallsBackOnItsKeys) {
    testsupport::SetJoystickPresent(false);
    const Controls controls;
#if THERMAZE_HANDHELD
    EXPECT_EQ(controls.GetButtonCount(), 8);
#else
    EXPECT_EQ(controls.GetButtonCount(), 0);
#endif
    for (int button = 0; button < 32; ++button) EXPECT_FALSE(controls.IsButtonDown(button)) << button;
}

// The handheld's pin registers, every pin high (no key held) but those a case pulls low.
class HandheldKeys : public testing::Test {
protected:
    // The offsets count bytes while the block holds 16-bit registers, so they are halved to become
    // indexes.
    void SetPins(std::uint16_t low, std::uint16_t high) {
        block[WizHardware::kLowPinsOffset / 2] = low;
        block[WizHardware::kHighPinsOffset / 2] = high;
    }

    // Declared before hardware, whose initialiser takes the address of this data. The vector must
    // not be resized afterwards, or hardware would point at freed memory.
    std::vector<std::uint16_t> block = std::vector<std::uint16_t>(WizHardware::kRegisterBlockSize / 2, 0xFFFF);
    const WizHardware hardware{reinterpret_cast<const volatile std::uint8_t*>(block.data())};
};

// Gives a register with the named pins pulled low, which means held, and the rest high: Low({0,
// 3}) clears bits 0 and 3 of 0xFFFF and gives 0xFFF6. Pins run from 0 to 15, so keys of the upper
// register are passed as their key bit less 16. The complement is wider than 16 bits, hence the
// cast back.
std::uint16_t Low(std::initializer_list<int> pins) {
    std::uint16_t value = 0xFFFF;
    for (const int pin : pins) value = static_cast<std::uint16_t>(value & ~(1u << pin));
    return value;
}

TEST_F(HandheldKeys, WithoutAJoystickThePinRegistersAreTheButtonsAndTheDPadTheAxes) {
    struct Case {
        const char* what;
        std::uint16_t low, high;  // the pins at 0xA058 (key bits 0-15) and 0xA098 (16-31)
        std::set<int> buttons;    // held, of 0 to 31
        Sint16 horizontal, vertical;
    };
    // The key bits do not follow the button numbers: bit 21 is pin 5 of the upper register and
    // reads as button 2, the one WaitForConfirm listens to. A direction gives the full 32767 on
    // its axis, and two opposite ones add up to 0, which is why the row with every pin low holds
    // all eight buttons and yet moves neither axis.
    const Case cases[] = {
        {"nothing held", 0xFFFF, 0xFFFF, {}, 0, 0},
        {"B confirms", 0xFFFF, Low({21 - 16}), {2}, 0, 0},
        {"X is back and no", 0xFFFF, Low({22 - 16}), {1}, 0, 0},
        {"Y is yes", 0xFFFF, Low({23 - 16}), {3}, 0, 0},
        {"A hurries", 0xFFFF, Low({20 - 16}), {0}, 0, 0},
        {"L hurries", Low({7}), 0xFFFF, {4}, 0, 0},
        {"R hurries", Low({6}), 0xFFFF, {5}, 0, 0},
        {"Menu leaves", Low({9}), 0xFFFF, {6}, 0, 0},
        {"Select pauses", Low({8}), 0xFFFF, {7}, 0, 0},
        {"the volume keys are no buttons", Low({10, 11}), 0xFFFF, {}, 0, 0},
        {"left", 0xFFFF, Low({16 - 16}), {}, -32767, 0},
        {"right", 0xFFFF, Low({17 - 16}), {}, 32767, 0},
        {"up", 0xFFFF, Low({18 - 16}), {}, 0, -32767},
        {"down", 0xFFFF, Low({19 - 16}), {}, 0, 32767},
        {"a diagonal is both axes", 0xFFFF, Low({17 - 16, 18 - 16}), {}, 32767, -32767},
        {"B held while the pad moves down-left", 0xFFFF, Low({16 - 16, 19 - 16, 21 - 16}), {2}, -32767, 32767},
        {"opposite directions cancel", 0xFFFF, Low({16 - 16, 17 - 16}), {}, 0, 0},
        {"every pin low", 0x0000, 0x0000, {0, 1, 2, 3, 4, 5, 6, 7}, 0, 0},
    };
    testsupport::SetJoystickPresent(false);
    // One object serves all the cases: the pins change underneath it, so a value remembered from
    // an earlier case would show up as a failure.
    const Controls controls(&hardware);
    EXPECT_FALSE(controls.HasJoystick());
    EXPECT_EQ(controls.GetButtonCount(), 8);
    EXPECT_EQ(controls.GetHat(), SDL_HAT_CENTERED);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetPins(c.low, c.high);  // read afresh at every question
        // Goes past the eight keys, so that with every pin low the numbers 8 to 31 must still read
        // as released.
        for (int button = 0; button < 32; ++button)
            EXPECT_EQ(controls.IsButtonDown(button), c.buttons.count(button) == 1) << button;
        // A number below the range has to be turned away before it is used to pick a pin.
        EXPECT_FALSE(controls.IsButtonDown(-1));
        EXPECT_EQ(controls.GetAxis(0), c.horizontal);
        EXPECT_EQ(controls.GetAxis(1), c.vertical);
        EXPECT_EQ(controls.GetAxis(2), 0);
    }
}

TEST_F(HandheldKeys, AJoystickSDLFindsKeepsPrecedence) {
    // With every pin low the keys would report button 2 as held, so the released button below
    // shows that the registers are not mixed into the pad's state.
    SetPins(0x0000, 0x0000);
    const Controls controls(&hardware);
    ASSERT_TRUE(controls.HasJoystick());
    EXPECT_FALSE(controls.IsButtonDown(2));
    EXPECT_EQ(controls.GetAxis(0), 0);
    // The pad's own 19 buttons, not the handheld's 8.
    EXPECT_EQ(controls.GetButtonCount(), 19);
    testsupport::SetButton(2, true);
    EXPECT_TRUE(controls.IsButtonDown(2));
}

TEST_F(HandheldKeys, KeysThatCannotBeReadHoldNothing) {
    testsupport::SetJoystickPresent(false);
    // Unlike a null given to Controls, this is a hardware object without a register block. Pins
    // count as held when low, so a missing block must not be taken for zeros, which would hold all
    // the buttons.
    const WizHardware unreadable(nullptr);
    const Controls controls(&unreadable);
    for (int button = 0; button < 32; ++button) EXPECT_FALSE(controls.IsButtonDown(button)) << button;
    EXPECT_EQ(controls.GetAxis(0), 0);
    EXPECT_EQ(controls.GetAxis(1), 0);
}

TEST(FreshButtons, AButtonHeldWhenTheScreenStartedCountsOnlyAfterItsRelease) {
    const Controls controls;
    // Pressed before FreshButtons is made, as by a player whose press opened the screen. The order
    // of these two lines is what makes the button held over.
    testsupport::SetButton(1, true);
    FreshButtons buttons(controls);
    EXPECT_FALSE(buttons.IsDown(1)) << "held over";
    testsupport::SetButton(3, true);
    EXPECT_TRUE(buttons.IsDown(3)) << "pressed after the start";
    testsupport::SetButton(1, false);
    // Asked once while the button is up, between the old press and the new one.
    EXPECT_FALSE(buttons.IsDown(1));
    testsupport::SetButton(1, true);
    EXPECT_TRUE(buttons.IsDown(1)) << "pressed again after its release";
    EXPECT_FALSE(buttons.IsDown(40)) << "a button the pad does not have";
}

// Waiting on the virtual pad, or (as the game does) on the game's own controls.
class WaitingForConfirm : public testing::Test {
protected:
    // Member initialisers run before the constructor's body, so start has been read by now; the
    // deadline lies 60 seconds of test clock after it.
    WaitingForConfirm() { testsupport::SetDeadline(start + 60000); }
    const Controls pad;  // the game's own is made once per process, perhaps without a pad
    const Uint32 start = testsupport::Ticks();
};

TEST_F(WaitingForConfirm, WithoutAJoystickAReleasedKeyOrMouseButtonConfirmsOnItsRelease) {
    testsupport::SetJoystickPresent(false);
    const Controls noPad;
    // The script takes the time of the release, from which its earlier events are counted back. A
    // lambda without captures converts to this plain function pointer. A key confirms with its own
    // code, a mouse button with SDLK_RETURN.
    struct Case {
        const char* what;
        void (*script)(Uint32 at);
        int result;
    };
    const Case cases[] = {
        {"key", [](Uint32 at) { testsupport::KeyPress(SDLK_a, at); }, SDLK_a},
        {"key held a while",
         [](Uint32 at) {
             testsupport::KeyDown(SDLK_SPACE, at - 150);
             testsupport::KeyUp(SDLK_SPACE, at);
         },
         SDLK_SPACE},
        {"mouse button",
         [](Uint32 at) {
             testsupport::MouseDown(40, 40, at - 100);
             testsupport::MouseUp(40, 40, at);
         },
         SDLK_RETURN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for each case, because the wait before it has moved the clock on.
        const Uint32 at = testsupport::Ticks() + 300;
        testsupport::MouseMotion(10, 10, at - 200);
        testsupport::KeyDown(SDLK_LSHIFT, at - 200);  // a press alone confirms nothing
        c.script(at);
        EXPECT_EQ(WaitForConfirm(noPad), c.result);
        // The lower bound catches a wait that ends on the press: the space bar goes down 150 ms
        // before its release and the mouse button 100 ms before. The upper bound allows 10 ms for
        // noticing the release.
        EXPECT_GE(testsupport::Ticks(), at);
        EXPECT_LE(testsupport::Ticks(), at + 10);
    }
}

TEST_F(WaitingForConfirm, Button2ConfirmsOnItsReleaseAndEventsMeanwhileAreDropped) {
    testsupport::SetButton(2, true, start + 200);
    testsupport::KeyPress(SDLK_b, start + 300);  // while the button is held
    testsupport::SetButton(2, false, start + 500);
    testsupport::KeyPress(SDLK_c, start + 600);
    EXPECT_EQ(WaitForConfirm(pad), SDLK_RETURN);
    EXPECT_GE(testsupport::Ticks(), start + 500);
    EXPECT_LT(testsupport::Ticks(), start + 600);
    // The two events are the press and the release of the key at 600, after the wait ended. The
    // key at 300 fell within the hold and is gone.
    EXPECT_EQ(testsupport::PendingEvents(), 2) << "the key pressed later is left for the next screen";
}

// The mixer reports the end of a track on its own thread; the next one is started between frames.
TEST_F(WaitingForConfirm, TheNextTrackStartsWhileAButtonIsHeldOrTheWaitGoesOn) {
    ResourceManager& resources = ResourceManager::Instance();
    resources.PlayMusic("music");
    // Counted after the first track was started, so that the differences below are the tracks that
    // followed by themselves.
    const std::size_t tracksBefore = testsupport::MusicLoaded().size();
    std::size_t tracksWhileHeld = 0;
    std::size_t tracksWhileWaiting = 0;
    // Held from before the wait, so its release at 2000 confirms nothing and the wait goes on to
    // the second track's end at 3000. The key at 4000 is what ends it.
    testsupport::SetButton(2, true);
    testsupport::RunAt(start + 1000, [] { testsupport::FinishMusicTrack(); });
    // Looks 100 ms after the track's end, while the button is still down. The locals are captured
    // by reference, which holds because these calls fall due during the wait below.
    testsupport::RunAt(start + 1100, [&] { tracksWhileHeld = testsupport::MusicLoaded().size(); });
    testsupport::SetButton(2, false, start + 2000);
    testsupport::RunAt(start + 3000, [] { testsupport::FinishMusicTrack(); });
    testsupport::RunAt(start + 3100, [&] { tracksWhileWaiting = testsupport::MusicLoaded().size(); });
    testsupport::KeyPress(SDLK_RETURN, start + 4000);
    WaitForConfirm(pad);
    EXPECT_EQ(tracksWhileHeld, tracksBefore + 1);
    EXPECT_EQ(tracksWhileWaiting, tracksBefore + 2);
}

TEST_F(WaitingForConfirm, Button2HeldOverMustBeReleasedPressedAndReleasedAgain) {
    testsupport::SetButton(2, true);
    testsupport::KeyPress(SDLK_d, start + 100);  // dropped while the old press is held
    testsupport::SetButton(2, false, start + 200);
    testsupport::SetButton(2, true, start + 400);
    testsupport::SetButton(2, false, start + 700);
    // A key that was not dropped would give SDLK_d here, and a wait that took the old press's
    // release at 200 for a confirmation would fail the time check below.
    EXPECT_EQ(WaitForConfirm(pad), SDLK_RETURN);
    EXPECT_GE(testsupport::Ticks(), start + 700);
}

TEST_F(WaitingForConfirm, AReleaseWhosePressCameBeforeTheWaitIsIgnored) {
    // The menu acts on the press of "h"; its release arrives once the first help page is waiting.
    testsupport::KeyUp(SDLK_h, start + 80);
    // The same rule holds for the mouse: a release counts when its press was seen during this
    // wait.
    testsupport::MouseUp(50, 50, start + 90);
    testsupport::KeyPress(SDLK_RETURN, start + 400);
    EXPECT_EQ(WaitForConfirm(), SDLK_RETURN);  // the game's own controls
    EXPECT_GE(testsupport::Ticks(), start + 400);
}

// SDL 1.2 reports a turn of the wheel as the press and release of a mouse button, so without an
// exception the first turn would confirm with SDLK_RETURN at 100.
TEST_F(WaitingForConfirm, TheWheelConfirmsNothing) {
    testsupport::MouseDown(40, 40, start + 100, SDL_BUTTON_WHEELUP);
    testsupport::MouseUp(40, 40, start + 100, SDL_BUTTON_WHEELUP);
    testsupport::MouseDown(40, 40, start + 200, SDL_BUTTON_WHEELDOWN);
    testsupport::MouseUp(40, 40, start + 200, SDL_BUTTON_WHEELDOWN);
    testsupport::KeyPress(SDLK_SPACE, start + 500);
    EXPECT_EQ(WaitForConfirm(pad), SDLK_SPACE);
    EXPECT_GE(testsupport::Ticks(), start + 500);
}

// A pad unplugged with button 2 down reads as held for ever; the wait must neither freeze nor confirm on it.
TEST_F(WaitingForConfirm, AStuckButtonTwoNeitherFreezesNorConfirms) {
    struct Case {
        const char* what;
        Uint32 stuckFrom;  // after the start of the wait; 0: held over from before it
        Uint32 keyAt;      // a key pressed and released then
        int result;
        Uint32 endsBy;
    };
    const Case cases[] = {
        // Held over: its events are dropped for a while, then it is ignored and the keyboard confirms.
        {"held over", 0, 2500, SDLK_a, 2510},
        // Pressed during the wait: that press confirms, when it is taken for stuck at the latest.
        {"pressed during the wait", 300, 5000, SDLK_RETURN, 300 + kStuckButtonMs + 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Uint32 at = testsupport::Ticks();
        // With 0 the button is down from the moment the wait begins and so counts as held over;
        // with 300 the wait sees it go down.
        testsupport::SetButton(2, true, at + c.stuckFrom);
        testsupport::KeyPress(SDLK_a, at + c.keyAt);
        EXPECT_EQ(WaitForConfirm(pad), c.result);
        EXPECT_LE(testsupport::Ticks(), at + c.endsBy);
        // Let go so that the next case does not begin with a held-over button. The clock then
        // moves past the latest scripted key, at 5000, and the queue is emptied, since the case
        // that ends on the button leaves that key behind.
        testsupport::SetButton(2, false);
        testsupport::SetTicks(at + 6000);
        SDL_Event drop;
        while (SDL_PollEvent(&drop)) {
        }
    }
}

TEST_F(WaitingForConfirm, AQuitRequestEndsTheWaitAtOnceAndIsKept) {
    struct Case {
        const char* what;
        bool buttonHeld;
    };
    const Case cases[] = {{"waiting", false}, {"while button 2 is held", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The noted request outlasts a wait, so without this the second case would end before its
        // script began.
        ForgetQuitRequest();
        const Uint32 at = testsupport::Ticks();
        testsupport::SetButton(2, c.buttonHeld);
        testsupport::QuitRequest(at + 200);
        // 0 stands for no confirmation. It has to come through during a hold as well, when other
        // events are dropped.
        EXPECT_EQ(WaitForConfirm(pad), 0);
        EXPECT_LE(testsupport::Ticks(), at + 220);
        EXPECT_TRUE(IsQuitNoted());
        EXPECT_EQ(WaitForConfirm(pad), 0) << "a noted request ends the next wait at once";
        // The same limit as before the second call: nothing further is scripted, so that wait must
        // return without letting time pass.
        EXPECT_LE(testsupport::Ticks(), at + 220);
    }
}

}  // namespace
