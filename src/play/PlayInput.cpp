#include "play/PlayInput.h"

#include "core/Controls.h"
#include "core/FreshButtons.h"
#include "core/GameClock.h"
#include "core/JoystickLayout.h"
#include "play/Board.h"

PlayInput::PlayInput(const Board& playBoard) : board(playBoard) {}

void PlayInput::StartLevel() {
    // A press held over from the campaign map or the help pages (or a button stuck on a pad that is gone)
    // lays nothing and leaves nothing until it has been let go.
    placePressHandled = Controls::Instance().IsButtonDown(kButtonConfirm);
    pausePressHandled = Controls::Instance().IsButtonDown(kButtonPause);
    buttons = std::make_unique<FreshButtons>(Controls::Instance());
}

std::vector<PlayIntent> PlayInput::ReadFrame(bool coolantRuns) {
    std::vector<PlayIntent> intents;
    ReadAxes();
    ReadButtons(coolantRuns, intents);
    if (buttons && buttons->IsDown(kButtonLeave)) {
        intents.push_back(PlayIntent::AskToLeave());
        return intents;
    }
    if (ReadEvents(intents)) StepHeldDirections(intents);
    return intents;
}

std::vector<PlayIntent> PlayInput::ReadRestOfFrame() {
    std::vector<PlayIntent> intents;
    if (ReadEvents(intents)) StepHeldDirections(intents);
    return intents;
}

PlayInput::PauseEnd PlayInput::ReadPausedFrame() {
    PauseEnd end = PauseEnd::None;
    SDL_Event event;
    if (PausePressed()) end = PauseEnd::Resume;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) return PauseEnd::Quit;
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_p) end = PauseEnd::Resume;
    }
    // Keys let go during the pause were never seen released.
    if (end == PauseEnd::Resume) ReleaseDirections();
    return end;
}

void PlayInput::ReadAxes() {
    const Controls& controls = Controls::Instance();
    heldDirections.ReadAxes(controls.GetAxis(kAxisVertical), controls.GetAxis(kAxisHorizontal));
    heldDirections.ReadHat(controls.GetHat());
}

void PlayInput::ReadButtons(bool coolantRuns, std::vector<PlayIntent>& intents) {
    const Controls& controls = Controls::Instance();
    const bool hurry = controls.IsButtonDown(kButtonHurryRight) || controls.IsButtonDown(kButtonHurryLeft) ||
                       controls.IsButtonDown(kButtonHurry);
    // A press before the coolant runs does nothing, and counts when held on into the run.
    if (hurry && !hurryPressHandled && coolantRuns) {
        hurryPressHandled = true;
        intents.push_back(PlayIntent::Hurry());
    }
    if (!controls.IsButtonDown(kButtonHurryRight)) hurryPressHandled = false;

    if (controls.IsButtonDown(kButtonConfirm)) {
        if (!placePressHandled) {
            placePressHandled = true;
            intents.push_back(PlayIntent::Lay());
        }
    } else {
        placePressHandled = false;
    }
    // The rest of this frame still counts, as after the "p" key.
    if (PausePressed()) intents.push_back(PlayIntent::Pause());
}

bool PlayInput::PausePressed() {
    const bool down = Controls::Instance().IsButtonDown(kButtonPause);
    const bool pressed = down && !pausePressHandled;
    pausePressHandled = down;
    return pressed;
}

bool PlayInput::ReadEvents(std::vector<PlayIntent>& intents) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_KEYDOWN:
                ReadKey(event.key.keysym.sym, intents);
                break;
            case SDL_KEYUP:
                heldDirections.OnKeyUp(event.key.keysym.sym);
                layKeysHeld.erase(event.key.keysym.sym);
                break;
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                ReadPointer(event, intents);
                break;
            case SDL_QUIT:
                intents.push_back(PlayIntent::AskToLeave());
                break;
            default:
                break;
        }
        if (!intents.empty() && intents.back().MayEndLevel()) return false;
    }
    return true;
}

// Backspace (the level is won at once) and "i" (a leak no longer ends the level) are the debug keys, kept
// in the released game on purpose: they let a tester reach any level's end, or watch the coolant run on,
// without playing the level out.
void PlayInput::ReadKey(SDLKey key, std::vector<PlayIntent>& intents) {
    switch (key) {
        case SDLK_BACKSPACE:
            intents.push_back(PlayIntent::WinNow());
            break;
        case SDLK_TAB:
            intents.push_back(PlayIntent::Hurry());
            break;
        case SDLK_RETURN:
        case SDLK_SPACE:
            // A repeat of a press still held would lay over the piece just laid, and charge for it.
            if (layKeysHeld.insert(key).second) intents.push_back(PlayIntent::Lay());
            break;
        case SDLK_i:
            intents.push_back(PlayIntent::IgnoreLeaks());
            break;
        case SDLK_p:
            // The rest of this frame's events and steps still count.
            intents.push_back(PlayIntent::Pause());
            break;
        case SDLK_q:
            intents.push_back(PlayIntent::AskToLeave());
            break;
        default:
            heldDirections.OnKeyDown(key);
            break;
    }
}

void PlayInput::ReadPointer(const SDL_Event& event, std::vector<PlayIntent>& intents) const {
    const bool motion = event.type == SDL_MOUSEMOTION;
    if (!motion && IsWheelButton(event.button.button)) return;
    const int x = motion ? event.motion.x : event.button.x;
    const int y = motion ? event.motion.y : event.button.y;
    int column = 0;
    int row = 0;
    if (!board.CellUnder(x, y, column, row)) return;  // no tile picture: no cell to point at
    intents.push_back(event.type == SDL_MOUSEBUTTONUP ? PlayIntent::PointAndLay(column, row)
                                                      : PlayIntent::PointAt(column, row));
}

void PlayInput::StepHeldDirections(std::vector<PlayIntent>& intents) {
    heldDirections.StepDue(GameClock::Now(),
                           [&intents](int dx, int dy) { intents.push_back(PlayIntent::MoveBy(dx, dy)); });
}
