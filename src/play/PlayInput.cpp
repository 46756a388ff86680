#include "play/PlayInput.h"

#include "core/Controls.h"
#include "core/FreshButtons.h"
#include "core/GameClock.h"
#include "core/JoystickLayout.h"
#include "media/ResourceManager.h"
#include "play/Board.h"
#include "play/PlayScreen.h"

PlayInput::PlayInput(PlayScreen& playScreen) : screen(playScreen) {}

void PlayInput::StartLevel() {
    paused = false;
    ignoreLeaks = false;
    // A press held over from the campaign map or the help pages (or a button stuck on a pad that is gone)
    // lays nothing and leaves nothing until it has been let go.
    placePressHandled = Controls::Instance().IsButtonDown(kButtonConfirm);
    buttons = std::make_unique<FreshButtons>(Controls::Instance());
}

PlayInput::Verdict PlayInput::ReadFrame() {
    ReadAxes();
    ReadButtons();
    if (buttons && buttons->IsDown(kButtonLeave) && screen.ConfirmLeave()) return Verdict::Leave;
    const Verdict verdict = HandleEvents();
    if (verdict != Verdict::Play) return verdict;
    StepHeldDirections();
    return Verdict::Play;
}

bool PlayInput::ReadPausedFrame() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            paused = false;
            return true;
        }
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_p) paused = false;
    }
    // Arrow keys let go during the pause were never seen released.
    if (!paused) heldDirections.Clear();
    return false;
}

void PlayInput::ReadAxes() {
    const Controls& controls = Controls::Instance();
    heldDirections.ReadAxes(controls.GetAxis(kAxisVertical), controls.GetAxis(kAxisHorizontal));
    heldDirections.ReadHat(controls.GetHat());
}

void PlayInput::ReadButtons() {
    const Controls& controls = Controls::Instance();
    const bool hurry = controls.IsButtonDown(kButtonHurryRight) || controls.IsButtonDown(kButtonHurryLeft) ||
                       controls.IsButtonDown(kButtonHurry);
    if (hurry && !hurryPressHandled && !screen.GetBalls().empty()) {
        hurryPressHandled = true;
        ResourceManager::Instance().SetFastForward(true);
    }
    if (!controls.IsButtonDown(kButtonHurryRight)) hurryPressHandled = false;

    if (controls.IsButtonDown(kButtonConfirm)) {
        if (!placePressHandled) {
            placePressHandled = true;
            screen.PlacePiece();
        }
    } else {
        placePressHandled = false;
    }
}

PlayInput::Verdict PlayInput::HandleEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Verdict verdict = Verdict::Play;
        switch (event.type) {
            case SDL_KEYDOWN:
                verdict = HandleKey(event.key.keysym.sym);
                break;
            case SDL_KEYUP:
                heldDirections.OnKeyUp(event.key.keysym.sym);
                break;
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                HandlePointer(event);
                break;
            case SDL_QUIT:
                if (screen.ConfirmLeave()) verdict = Verdict::Leave;
                break;
            default:
                break;
        }
        if (verdict != Verdict::Play) return verdict;
    }
    return Verdict::Play;
}

// Backspace (the level is won at once) and "i" (a leak no longer ends the level) are the debug keys, kept
// in the released game on purpose: they let a tester reach any level's end, or watch the coolant run on,
// without playing the level out.
PlayInput::Verdict PlayInput::HandleKey(SDLKey key) {
    switch (key) {
        case SDLK_BACKSPACE:
            return Verdict::Won;
        case SDLK_TAB:
            if (!screen.GetBalls().empty()) ResourceManager::Instance().SetFastForward(true);
            break;
        case SDLK_RETURN:
        case SDLK_SPACE:
            screen.PlacePiece();
            break;
        case SDLK_i:
            ignoreLeaks = true;
            break;
        case SDLK_p:
            // The rest of this frame's events and steps still count.
            paused = true;
            break;
        case SDLK_q:
            if (screen.ConfirmLeave()) return Verdict::Leave;
            break;
        default:
            heldDirections.OnKeyDown(key);
            break;
    }
    return Verdict::Play;
}

void PlayInput::HandlePointer(const SDL_Event& event) {
    const bool motion = event.type == SDL_MOUSEMOTION;
    if (!motion && IsWheelButton(event.button.button)) return;
    const int x = motion ? event.motion.x : event.button.x;
    const int y = motion ? event.motion.y : event.button.y;
    int column = 0;
    int row = 0;
    if (!screen.GetBoard().CellUnder(x, y, column, row)) return;  // no tile picture: no cell to point at
    if (screen.MoveCursor(column, row) && event.type == SDL_MOUSEBUTTONUP) screen.PlacePiece();
}

// MoveCursor refuses a step off the board, so the board's edge needs no test here.
void PlayInput::StepHeldDirections() {
    heldDirections.StepDue(GameClock::Now(), [this](int dx, int dy) {
        screen.MoveCursor(screen.GetCursorX() + dx, screen.GetCursorY() + dy);
    });
}
