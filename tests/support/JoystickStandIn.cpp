// Virtual joystick 0: a pad with 19 buttons, two axes and a hat, whose state changes at the times the test
// scripted, applied in time order when the game reads it.
#include <algorithm>
#include <iterator>
#include <vector>

#include "support/StandIns.h"
#include "support/TestSupport.h"

namespace {

// Sizes of the state arrays, wider than the 19 buttons and 2 axes the pad reports. The getters
// answer 0 for an index outside them.
constexpr int kButtons = 32;
constexpr int kAxes = 8;

// One scripted change. The value is 1 or 0 for a button, the position for an axis and the SDL hat
// bits for the hat, which leaves the index at 0.
struct JoystickChange {
    enum Kind { Button, Axis, Hat } kind;
    Uint32 at;
    int index;
    int value;
};

struct Joystick {
    bool present = true;
    bool open = false;
    std::vector<JoystickChange> changes;
    int buttons[kButtons] = {};
    int axes[kAxes] = {};
    Uint8 hat = SDL_HAT_CENTERED;
};

Joystick& J() {
    static Joystick joystick;
    return joystick;
}

// The address of a static int serves as the handle. It is only compared here, never read through,
// so it needs no real SDL joystick behind it.
SDL_Joystick* FakeJoystick() {
    static int handle;
    return reinterpret_cast<SDL_Joystick*>(&handle);
}

// Brings the pad up to the present before a read. When several changes to one button are due, the
// last one wins: down at 100 and up at 200, first read at 250, reads as up and the press goes
// unseen.
void ApplyJoystickChanges() {
    namespace standins = testsupport::standins;
    Joystick& j = J();
    // Both the partition and the sort are stable, so changes set for the same time are applied in
    // the order they were scripted.
    auto due = std::stable_partition(j.changes.begin(), j.changes.end(),
                                     [](const JoystickChange& c) { return standins::HasCome(c.at); });
    // Copied out before the erase, which invalidates the iterator that marks the end of the due
    // changes.
    std::vector<JoystickChange> applied(j.changes.begin(), due);
    j.changes.erase(j.changes.begin(), due);
    std::stable_sort(applied.begin(), applied.end(), [](const JoystickChange& a, const JoystickChange& b) {
        return standins::ComesBefore(a.at, b.at);
    });
    for (const JoystickChange& c : applied) {
        switch (c.kind) {
            case JoystickChange::Button:
                j.buttons[c.index] = c.value;
                break;
            case JoystickChange::Axis:
                j.axes[c.index] = c.value;
                break;
            case JoystickChange::Hat:
                j.hat = static_cast<Uint8>(c.value);
                break;
        }
    }
}

}  // namespace

namespace testsupport::standins {

// Whether the game holds the pad open outlives the test: the game opens it once.
void ResetJoystick() {
    Joystick& j = J();
    j.present = true;
    // Changes still waiting are dropped, or they would come due in the next test.
    j.changes.clear();
    std::fill(std::begin(j.buttons), std::end(j.buttons), 0);
    std::fill(std::begin(j.axes), std::end(j.axes), 0);
    j.hat = SDL_HAT_CENTERED;
}

}  // namespace testsupport::standins

extern "C" {

// The __wrap_ prefix is that of the linker's --wrap option, which sends calls to SDL_NumJoysticks
// here; the signatures therefore have to match SDL's.
int __wrap_SDL_NumJoysticks() { return J().present ? 1 : 0; }

SDL_Joystick* __wrap_SDL_JoystickOpen(int index) {
    if (!J().present || index != 0) {
        SDL_SetError("Joystick index out of range");
        return nullptr;
    }
    J().open = true;
    return FakeJoystick();
}

// Presence plays no part: a pad taken away while open still counts as open until it is closed.
int __wrap_SDL_JoystickOpened(int index) { return index == 0 && J().open ? 1 : 0; }

const char* __wrap_SDL_JoystickName(int index) { return index == 0 && J().present ? "Test pad" : nullptr; }

int __wrap_SDL_JoystickNumAxes(SDL_Joystick*) { return 2; }

int __wrap_SDL_JoystickNumButtons(SDL_Joystick*) { return 19; }

int __wrap_SDL_JoystickIndex(SDL_Joystick*) { return 0; }

Uint8 __wrap_SDL_JoystickGetButton(SDL_Joystick* joystick, int button) {
    if (joystick != FakeJoystick() || button < 0 || button >= kButtons) return 0;
    // Applies every due change, not just those of this button, so buttons, axes and hat stay in
    // step whichever is read first.
    ApplyJoystickChanges();
    return J().buttons[button] ? 1 : 0;
}

Sint16 __wrap_SDL_JoystickGetAxis(SDL_Joystick* joystick, int axis) {
    if (joystick != FakeJoystick() || axis < 0 || axis >= kAxes) return 0;
    ApplyJoystickChanges();
    return static_cast<Sint16>(J().axes[axis]);
}

int __wrap_SDL_JoystickNumHats(SDL_Joystick*) { return 1; }

Uint8 __wrap_SDL_JoystickGetHat(SDL_Joystick* joystick, int hat) {
    if (joystick != FakeJoystick() || hat != 0) return SDL_HAT_CENTERED;
    ApplyJoystickChanges();
    return J().hat;
}

void __wrap_SDL_JoystickClose(SDL_Joystick*) { J().open = false; }

}  // extern "C"

namespace testsupport {

// Takes effect at once, while the setters below queue a change that shows at the first read after
// its time.
void SetJoystickPresent(bool present) { J().present = present; }
void SetButton(int button, bool down, Uint32 at) {
    J().changes.push_back({JoystickChange::Button, standins::When(at), button, down ? 1 : 0});
}
void SetAxis(int axis, Sint16 value, Uint32 at) {
    J().changes.push_back({JoystickChange::Axis, standins::When(at), axis, value});
}
void SetHat(Uint8 value, Uint32 at) {
    J().changes.push_back({JoystickChange::Hat, standins::When(at), 0, value});
}

}  // namespace testsupport
