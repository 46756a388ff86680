/*
 * Plays scripted frames of keys, stick and hat into HeldDirections and compares the steps it
 * takes, written as letters, with the expected ones. A frame goes through Feed, which passes on
 * its one input, and then through StepDue at the frame's time, whose callback gives the letters;
 * Play joins them into a string. Times are SDL ticks in milliseconds, chosen around the 150 ms
 * repeat and the clock's wrap. What is held, and when it last stepped, lives in the HeldDirections
 * object, so each case starts with a new one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/HeldDirections.h"

namespace {

// What one frame feeds in before the directions are stepped at its time.
struct Input {
    // The helpers below fill these fields by position, so their order matters. The vertical axis
    // comes before the horizontal one, as in ReadAxes.
    enum Kind { None, KeyDown, KeyUp, Tap, Axes, Hat } kind = None;
    SDLKey key = SDLK_UNKNOWN;
    Sint16 vertical = 0;
    Sint16 horizontal = 0;
    Uint8 hat = SDL_HAT_CENTERED;
    int taps = 1;
};

Input Nothing() { return {}; }
Input Down(SDLKey key) { return {Input::KeyDown, key, 0, 0}; }
Input Up(SDLKey key) { return {Input::KeyUp, key, 0, 0}; }
// Pressed and let go `taps` times before the frame steps.
Input Tap(SDLKey key, int taps = 1) { return {Input::Tap, key, 0, 0, SDL_HAT_CENTERED, taps}; }
Input Stick(Sint16 vertical, Sint16 horizontal) { return {Input::Axes, SDLK_UNKNOWN, vertical, horizontal}; }
Input Pad(Uint8 hat) { return {Input::Hat, SDLK_UNKNOWN, 0, 0, hat}; }

struct Frame {
    Uint32 now;
    Input input;
};

// Runs before the frame's step, so an input can cause a step in the very frame that brings it.
void Feed(HeldDirections& held, const Input& input) {
    switch (input.kind) {
        case Input::KeyDown:
            held.OnKeyDown(input.key);
            break;
        case Input::KeyUp:
            held.OnKeyUp(input.key);
            break;
        case Input::Tap:
            // Both calls come before StepDue, so the key is already up when the directions are
            // stepped. The tap has to be remembered by HeldDirections or it would be lost.
            for (int tap = 0; tap < input.taps; ++tap) {
                held.OnKeyDown(input.key);
                held.OnKeyUp(input.key);
            }
            break;
        case Input::Axes:
            held.ReadAxes(input.vertical, input.horizontal);
            break;
        case Input::Hat:
            held.ReadHat(input.hat);
            break;
        case Input::None:
            break;
    }
}

// The steps of each frame as letters ("UDLR"), "-" for a frame without one, frames apart by spaces.
std::string Play(HeldDirections& held, const std::vector<Frame>& frames) {
    // A frame may take several steps: two taps of the right key give "RR", and a diagonal held on
    // the hat gives "DR". The letters stand in the order in which the callback was called, so the
    // expected strings also fix the order of directions.
    std::string steps;
    for (const Frame& frame : frames) {
        Feed(held, frame.input);
        std::string taken;
        held.StepDue(frame.now, [&taken](int dx, int dy) {
            if (dy < 0) taken += 'U';
            if (dy > 0) taken += 'D';
            if (dx < 0) taken += 'L';
            if (dx > 0) taken += 'R';
        });
        // The separator goes in front of every frame but the first, so the string has no space at
        // its end.
        if (!steps.empty()) steps += ' ';
        steps += taken.empty() ? "-" : taken;
    }
    return steps;
}

TEST(HeldDirections, StepsAsKeysAndAxesHoldAndReleaseThem) {
    struct Case {
        const char* what;
        std::vector<Frame> frames;
        const char* steps;
    };
    // The repeat runs from the last step: a press at 10000 steps again at 10150 and 10300, not at
    // 10149. An axis presses beyond 9000 but lets go at 0, so a stick wavering near the limit does
    // not chatter; at 500 it still holds. Keys, stick and hat release what they pressed
    // themselves. A tap steps at once even within the 150 ms. Across the wrap, 4294967200 + 150 is
    // 4294967350, less 4294967296 is 54, so tick 53 is still too early.
    const Case cases[] = {
        {"a fresh press steps at once, then every 150 ms",
         {{10000, Down(SDLK_RIGHT)},
          {10149, Nothing()},
          {10150, Nothing()},
          {10299, Nothing()},
          {10300, Nothing()}},
         "R - R - R"},
        {"due directions step up, down, left, right",
         {{10000, Down(SDLK_RIGHT)},
          {10000, Down(SDLK_LEFT)},
          {10000, Down(SDLK_DOWN)},
          {10000, Down(SDLK_UP)},
          {10150, Nothing()}},
         "R L D U UDLR"},
        {"key up releases",
         {{10000, Down(SDLK_LEFT)}, {10100, Up(SDLK_LEFT)}, {10150, Nothing()}, {10300, Nothing()}},
         "L - - -"},
        {"an axis at 9000 either way presses nothing",
         {{10000, Stick(9000, -9000)}, {10000, Stick(-9000, 9000)}, {10300, Nothing()}},
         "- - -"},
        {"an axis at 9001 either way presses",
         {{10000, Stick(-9001, 0)},
          {10000, Stick(0, 0)},
          {10000, Stick(9001, 0)},
          {10000, Stick(0, 0)},
          {10000, Stick(0, -9001)},
          {10000, Stick(0, 0)},
          {10000, Stick(0, 9001)}},
         "U - D - L - R"},
        {"a stick held past the threshold repeats every 150 ms, not every frame",
         {{10000, Stick(-20000, 20000)}, {10050, Stick(-20000, 20000)}, {10150, Stick(-20000, 20000)}},
         "UR - UR"},
        {"an axis falling back to 500 keeps the direction; 0 releases it",
         {{10000, Stick(-20000, 0)},
          {10100, Stick(500, 0)},
          {10150, Stick(-500, 0)},
          {10200, Stick(0, 0)},
          {10300, Nothing()}},
         "U - U - -"},
        {"an axis reading 0 leaves a held arrow key alone",
         {{10000, Down(SDLK_DOWN)}, {10100, Stick(0, 0)}, {10150, Stick(0, 0)}, {10300, Stick(0, 0)}},
         "D - D D"},
        {"the pad's hat steps each way at once, then every 150 ms; centred it releases",
         {{10000, Pad(SDL_HAT_UP)},
          {10100, Pad(SDL_HAT_UP)},
          {10150, Pad(SDL_HAT_UP)},
          {10200, Pad(SDL_HAT_CENTERED)},
          {10200, Pad(SDL_HAT_DOWN)},
          {10250, Pad(SDL_HAT_CENTERED)},
          {10250, Pad(SDL_HAT_LEFT)},
          {10250, Pad(SDL_HAT_CENTERED)},
          {10250, Pad(SDL_HAT_RIGHT)},
          {10400, Pad(SDL_HAT_RIGHT)},
          {10600, Pad(SDL_HAT_CENTERED)}},
         "U - U - D - L - R R -"},
        {"a diagonal on the hat holds both its directions",
         {{10000, Pad(SDL_HAT_RIGHTDOWN)}, {10150, Pad(SDL_HAT_RIGHTDOWN)}, {10300, Pad(SDL_HAT_RIGHT)}},
         "DR DR R"},
        {"a centred hat leaves the stick's and the keys' directions alone",
         {{10000, Down(SDLK_UP)}, {10000, Stick(0, 20000)}, {10150, Pad(SDL_HAT_CENTERED)}},
         "U R UR"},
        {"a resting stick leaves the hat's directions alone",
         {{10000, Pad(SDL_HAT_LEFT)}, {10150, Stick(0, 0)}},
         "L L"},
        {"an axis reading 0 releases only its own directions",
         {{10000, Down(SDLK_UP)}, {10000, Stick(0, 20000)}, {10150, Stick(0, 0)}, {10300, Stick(0, 0)}},
         "U R U U"},
        {"a tap let go before the frame steps once", {{10000, Tap(SDLK_RIGHT)}, {10150, Nothing()}}, "R -"},
        {"six taps step six times, however close",
         {{10000, Tap(SDLK_RIGHT)},
          {10012, Tap(SDLK_RIGHT)},
          {10024, Tap(SDLK_RIGHT)},
          {10036, Nothing()},
          {10048, Tap(SDLK_RIGHT, 2)},
          {10060, Nothing()},
          {10072, Tap(SDLK_RIGHT)},
          {10084, Nothing()}},
         "R R R - RR - R -"},
        {"a tap while the key repeats steps at once",
         {{10000, Down(SDLK_LEFT)}, {10100, Up(SDLK_LEFT)}, {10110, Tap(SDLK_LEFT)}, {10260, Nothing()}},
         "L - L -"},
        // Every clock value is a time like any other: 0 comes once in 49.7 days, and then the clock wraps.
        {"a step taken at tick 0 keeps the direction held",
         {{0, Down(SDLK_RIGHT)}, {149, Nothing()}, {150, Nothing()}},
         "R - R"},
        {"a fresh press steps at once even within 150 ms of tick 0",
         {{100, Down(SDLK_UP)}, {100, Up(SDLK_UP)}, {120, Down(SDLK_LEFT)}},
         "U - L"},
        {"the repeat runs on across the wrap",
         {{4294967200u, Down(SDLK_DOWN)}, {53, Nothing()}, {54, Nothing()}},
         "D - D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, as directions still held and the time of their last step would
        // otherwise run on into the next.
        HeldDirections held;
        EXPECT_EQ(Play(held, c.frames), c.steps);
    }
}

// The return value tells the caller whether the key was an arrow. Other keys must leave no trace,
// neither held after the press nor after the release.
TEST(HeldDirections, OnlyArrowKeysCount) {
    struct Case {
        SDLKey key;
        bool arrow;
    };
    const Case cases[] = {
        {SDLK_UP, true},      {SDLK_DOWN, true}, {SDLK_LEFT, true}, {SDLK_RIGHT, true},
        {SDLK_RETURN, false}, {SDLK_KP8, false}, {SDLK_d, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        HeldDirections held;
        EXPECT_EQ(held.OnKeyDown(c.key), c.arrow);
        // Asked between press and release: an arrow counts as held here without any frame having
        // been stepped.
        EXPECT_EQ(held.AnyHeld(), c.arrow);
        EXPECT_EQ(held.OnKeyUp(c.key), c.arrow);
        EXPECT_FALSE(held.AnyHeld());
    }
}

TEST(HeldDirections, ClearDropsKeysTapsAndTheAxesClaimOnThem) {
    HeldDirections held;
    // The hat, the stick and a key each hold a direction of their own, so a Clear that forgot one
    // of them would leave AnyHeld true.
    held.ReadHat(SDL_HAT_DOWN);
    held.ReadAxes(0, 20000);
    held.OnKeyDown(SDLK_UP);
    EXPECT_TRUE(held.AnyHeld());
    // A tap not yet stepped. AnyHeld need not show it, but if it outlived the Clear, the first
    // frame below would have an L beside its R.
    held.OnKeyDown(SDLK_LEFT);
    held.OnKeyUp(SDLK_LEFT);
    held.Clear();
    EXPECT_FALSE(held.AnyHeld());
    // After the clear the stick no longer holds right, so its resting 0 must not release the key.
    EXPECT_EQ(Play(held, {{10000, Down(SDLK_RIGHT)}, {10150, Stick(0, 0)}}), "R R");
}

}  // namespace
