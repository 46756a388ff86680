#include "core/Controls.h"

#include <ostream>
#include <set>

#include "core/AppState.h"
#include "core/FrameDelay.h"
#include "core/JoystickLayout.h"
#include "core/Log.h"
#include "core/QuitRequest.h"
#include "core/WizHardware.h"
#include "core/WizKeyLayout.h"

namespace {

constexpr int kConfirmed = SDLK_RETURN;  // what a confirming button reports
constexpr int kQuitting = 0;

const char* NameOrEmpty(const char* name) { return name ? name : ""; }

const WizHardware* HandheldKeys() {
#if THERMAZE_HANDHELD
    return &WizHardware::Instance();
#else
    return nullptr;
#endif
}

// Drops every event while `button` stays down, for at most kStuckButtonMs; a quit request is noted and ends
// the wait at once. False after a quit request.
bool DropEventsWhileHeld(const Controls& controls, int button) {
    const Uint32 since = SDL_GetTicks();
    while (controls.IsButtonDown(button) && SDL_GetTicks() - since < kStuckButtonMs) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) {
                NoteQuitRequest();
                return false;
            }
        }
        FrameDelay(StatePlay);
    }
    return true;
}

}  // namespace

Controls& Controls::Instance() {
    // Never destroyed: SDL_Quit releases the joystick, and closing it after that would touch freed memory.
    static Controls* instance = new Controls();
    return *instance;
}

Controls::Controls() : Controls(HandheldKeys()) {}

Controls::Controls(const WizHardware* handheldKeys) {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) == -1) {
        Log(0) << "ERROR: Joystick initialization failed" << std::endl;
    } else if (SDL_NumJoysticks() > 0) {
        joystick = SDL_JoystickOpen(0);
    }
    if (!joystick) keys = handheldKeys;
    ReportJoysticks();
}

Controls::~Controls() {
    if (joystick && SDL_JoystickOpened(0)) SDL_JoystickClose(joystick);
}

void Controls::ReportJoysticks() const {
    const int count = SDL_NumJoysticks();
    Log(2) << "Joysticks found: " << count << std::endl;
    for (int i = 0; i < count; ++i)
        Log(2) << "Joystick nr " << i << ": " << NameOrEmpty(SDL_JoystickName(i)) << std::endl;
    if (joystick && SDL_JoystickOpened(0)) {
        Log(2) << "Joystick opened: " << NameOrEmpty(SDL_JoystickName(0))
               << "; number of axes: " << SDL_JoystickNumAxes(joystick)
               << "; number of buttons: " << SDL_JoystickNumButtons(joystick) << std::endl;
    }
}

bool Controls::IsButtonDown(int button) const {
    if (joystick) return SDL_JoystickGetButton(joystick, button) != 0;
    return keys && IsWizButtonDown(keys->ReadButtons(), button);
}

Sint16 Controls::GetAxis(int axis) const {
    if (joystick) return SDL_JoystickGetAxis(joystick, axis);
    return keys ? WizPadAxis(keys->ReadButtons(), axis) : 0;
}

Uint8 Controls::GetHat() const {
    if (!joystick || SDL_JoystickNumHats(joystick) < 1) return SDL_HAT_CENTERED;
    return SDL_JoystickGetHat(joystick, 0);
}

int Controls::GetButtonCount() const {
    if (joystick) return SDL_JoystickNumButtons(joystick);
    return keys ? WizButtonCount() : 0;
}

int WaitForConfirm() { return WaitForConfirm(Controls::Instance()); }

int WaitForConfirm(const Controls& controls) {
    if (QuitRequested() || !DropEventsWhileHeld(controls, kButtonConfirm)) return kQuitting;
    // Still down after the wait above: stuck, so it counts only once it has been seen released.
    bool buttonHeldOver = controls.IsButtonDown(kButtonConfirm);

    // Presses seen while waiting; a release without one belongs to a press made on the screen before (the
    // menu's "h" that opened the help, say) and must not skip this page.
    std::set<int> keysPressed;
    std::set<int> mouseButtonsPressed;
    for (;;) {
        FrameDelay(StatePlay);
        const bool buttonDown = controls.IsButtonDown(kButtonConfirm);
        if (!buttonDown) buttonHeldOver = false;
        if (buttonDown && !buttonHeldOver) {
            // Confirmed on the release, so that it does not reach the next screen.
            return DropEventsWhileHeld(controls, kButtonConfirm) ? kConfirmed : kQuitting;
        }
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
                case SDL_KEYDOWN:
                    keysPressed.insert(event.key.keysym.sym);
                    break;
                case SDL_KEYUP:
                    if (keysPressed.count(event.key.keysym.sym)) return event.key.keysym.sym;
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (!IsWheelButton(event.button.button)) mouseButtonsPressed.insert(event.button.button);
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (mouseButtonsPressed.count(event.button.button)) return kConfirmed;
                    break;
                case SDL_QUIT:
                    NoteQuitRequest();
                    return kQuitting;
                default:
                    break;
            }
        }
    }
}
