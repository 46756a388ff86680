#include "core/Controls.h"

#include <ostream>
#include <set>

#include "core/AppState.h"
#include "core/Events.h"
#include "core/FrameDelay.h"
#include "core/JoystickLayout.h"
#include "core/Log.h"

namespace {

constexpr int kConfirmed = SDLK_RETURN;  // what a confirming button reports

const char* NameOrEmpty(const char* name) { return name ? name : ""; }

// Paced like any screen loop, so a long hold neither keeps a core busy nor leaves the music silent.
void DiscardEventsWhileHeld(const Controls& controls, int button) {
    while (controls.IsButtonDown(button)) {
        DiscardPendingEvents();
        FrameDelay(StatePlay);
    }
}

}  // namespace

Controls& Controls::Instance() {
    // Never destroyed: SDL_Quit releases the joystick, and closing it after that would touch freed memory.
    static Controls* instance = new Controls();
    return *instance;
}

Controls::Controls() {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) == -1) {
        Log(0) << "ERROR: Joystick initialization failed" << std::endl;
    } else if (SDL_NumJoysticks() > 0) {
        joystick = SDL_JoystickOpen(0);
    }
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
    return joystick && SDL_JoystickGetButton(joystick, button) != 0;
}

Sint16 Controls::GetAxis(int axis) const { return joystick ? SDL_JoystickGetAxis(joystick, axis) : 0; }

int WaitForConfirm() { return WaitForConfirm(Controls::Instance()); }

int WaitForConfirm(const Controls& controls) {
    DiscardEventsWhileHeld(controls, kButtonConfirm);

    // Presses seen while waiting; a release without one belongs to a press made on the screen before (the
    // menu's "h" that opened the help, say) and must not skip this page.
    std::set<int> keysPressed;
    std::set<int> mouseButtonsPressed;
    for (;;) {
        FrameDelay(StatePlay);
        if (controls.IsButtonDown(kButtonConfirm)) {
            DiscardEventsWhileHeld(controls, kButtonConfirm);
            return kConfirmed;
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
                    mouseButtonsPressed.insert(event.button.button);
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (mouseButtonsPressed.count(event.button.button)) return kConfirmed;
                    break;
                default:
                    break;
            }
        }
    }
}
