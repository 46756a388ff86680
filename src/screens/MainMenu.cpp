#include "screens/MainMenu.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "core/AppState.h"
#include "core/Controls.h"
#include "core/FrameDelay.h"
#include "core/FreshButtons.h"
#include "core/JoystickLayout.h"
#include "core/WizHardware.h"
#include "media/Display.h"
#include "media/ResourceManager.h"
#include "media/SurfaceTools.h"
#include "screens/HighlightFrame.h"
#include "storage/SettingsKeeper.h"

namespace {

constexpr int kQuarterSwingMs = 1000;
// Kept free at the screen's edges, and twice over between the columns, at the widest swing: room for the
// highlight's frame, so that no button, framed or not, covers another or leaves the screen.
constexpr int kSwingMargin = 4;
constexpr int kVolumeUpKey = 10;
constexpr int kVolumeDownKey = 11;
constexpr int kNoChoice = -1;

// The highlight's path up and down the buttons: the left column top to bottom, then the right one.
const char* const kPadOrder[] = {"play", "help", "settings", "exit"};
constexpr int kLastInPadOrder = static_cast<int>(std::size(kPadOrder)) - 1;

// Each button starts its swing this much later than the one before, so the four move out of step.
struct SwingDelay {
    const char* button;
    int ms;
};
constexpr SwingDelay kSwingDelays[] = {{"play", 800}, {"help", 1600}, {"settings", 2400}, {"exit", 3200}};

}  // namespace

MainMenu::MainMenu() {
    ResourceManager& resources = ResourceManager::Instance();
    SetImage(resources.GetImage("images/backgrounds/menu.png"));
    const SDL_Surface* display = resources.GetScreen();
    const int width = display ? display->w : 320;
    const int height = display ? display->h : 240;
    AddButton("play", "images/buttons/play.png", width / 4, height / 3, StateLevelMap);
    AddButton("help", "images/buttons/help.png", width / 4, 2 * height / 3, StateHelp);
    AddButton("settings", "images/buttons/settings.png", 3 * width / 4, height / 3, StateSettings);
    AddButton("exit", "images/buttons/exit.png", 3 * width / 4, 2 * height / 3, StateExit);

    // Each button swings inside its own half of the screen, centred in it.
    const int buttonWidth = buttons.at("play")->GetWidth();
    const int amplitude = std::max(0, (width / 2 - buttonWidth) / 2 - kSwingMargin);
    for (const SwingDelay& delay : kSwingDelays) {
        OscillatingSprite& button = *buttons.at(delay.button);
        button.Oscillate(amplitude, kQuarterSwingMs);
        button.DelaySwing(delay.ms);
    }
}

MainMenu::~MainMenu() = default;

void MainMenu::AddButton(const std::string& name, const char* picture, int centreX, int top, int result) {
    auto button = std::make_unique<OscillatingSprite>(ResourceManager::Instance().GetImage(picture));
    button->SetPosition(centreX - button->GetWidth() / 2, top);
    buttons[name] = std::move(button);
    results[name] = result;
}

const OscillatingSprite* MainMenu::GetButton(const std::string& name) const {
    const auto found = buttons.find(name);
    return found == buttons.end() ? nullptr : found->second.get();
}

namespace {

// Where a sprite's whole picture stands (its rectangle may hold only the part a clipped blit showed).
SDL_Rect Footprint(const Sprite& sprite) {
    return SDL_Rect{static_cast<Sint16>(sprite.GetX()), static_cast<Sint16>(sprite.GetY()),
                    static_cast<Uint16>(sprite.GetWidth()), static_cast<Uint16>(sprite.GetHeight())};
}

}  // namespace

void MainMenu::UpdateFrame() {
    // A button moves a pixel or two a frame, so the place it left and the place it took make one small area.
    std::vector<SDL_Rect> moved;
    for (auto& [name, button] : buttons) {
        const SDL_Rect before = Footprint(*button);
        // Held where it stands, so that the player's aim, by pointer or pad, stays on it.
        button->HoldSwing(button->Contains(pointerX, pointerY) || (highlightShown && name == highlighted));
        const bool didMove = button->FollowSwing();
        if (!didMove) continue;
        const SDL_Rect area = RectUnion(before, Footprint(*button));
        moved.push_back(highlightShown && name == highlighted ? WithHighlightFrame(area) : area);
    }
    for (const SDL_Rect& area : moved) RedrawArea(area);
}

void MainMenu::RedrawArea(const SDL_Rect& area) {
    if (!screen) return;
    SDL_Rect clip = area;
    SDL_SetClipRect(screen, &clip);
    // Copies of the rectangles: a clipped blit writes the visible part back into its destination.
    SDL_Rect where = Footprint(*this);
    if (GetSurface()) SDL_BlitSurface(GetSurface(), nullptr, screen, &where);
    for (auto& [name, button] : buttons) {
        where = Footprint(*button);
        if (button->GetSurface()) SDL_BlitSurface(button->GetSurface(), nullptr, screen, &where);
    }
    DrawHighlight();
    SDL_SetClipRect(screen, nullptr);
    Display::Instance().MarkChanged(area.x, area.y, area.w, area.h);
}

void MainMenu::Draw() {
    Blit();
    for (auto& [name, button] : buttons) button->Draw();
    DrawHighlight();
    Update();
}

// A frame just outside the highlighted button, so the picture itself stays as it is.
void MainMenu::DrawHighlight() {
    const OscillatingSprite* button = GetButton(highlighted);
    if (!highlightShown || !button || !screen) return;
    DrawHighlightFrame(screen, Footprint(*button));
}

void MainMenu::MoveHighlightByPad(HeldDirections& directions) {
    const Controls& controls = Controls::Instance();
    directions.ReadAxes(controls.GetAxis(kAxisVertical), controls.GetAxis(kAxisHorizontal));
    directions.ReadHat(controls.GetHat());
    const auto current = std::find(std::begin(kPadOrder), std::end(kPadOrder), highlighted);
    int place = current == std::end(kPadOrder) ? 0 : static_cast<int>(current - std::begin(kPadOrder));
    bool stepped = false;
    directions.StepDue(SDL_GetTicks(), [&place, &stepped](int, int dy) {
        place = std::clamp(place + dy, 0, kLastInPadOrder);
        stepped = true;
    });
    if (!stepped) return;
    // Shown from the pad's first move on: a player on keys, mouse or touch sees the menu as it always was.
    const OscillatingSprite* before = GetButton(highlighted);
    highlighted = kPadOrder[place];
    highlightShown = true;
    if (before) RedrawArea(WithHighlightFrame(Footprint(*before)));
    if (const OscillatingSprite* now = GetButton(highlighted))
        RedrawArea(WithHighlightFrame(Footprint(*now)));
}

std::string MainMenu::ButtonAt(int x, int y) const {
    std::string hovered;
    for (const auto& [name, button] : buttons) {
        if (button->Contains(x, y)) hovered = name;
    }
    return hovered;
}

void MainMenu::PointAt(int x, int y) {
    pointerX = x;
    pointerY = y;
}

void MainMenu::ChangeVolumeByHeldKeys(int keyboardStep) {
    const WizHardware& keys = hardwareKeys ? *hardwareKeys : WizHardware::Instance();
    const int held = int{keys.IsPressed(kVolumeUpKey)} - int{keys.IsPressed(kVolumeDownKey)} + keyboardStep;
    const Uint32 now = SDL_GetTicks();
    volume.Hold(std::clamp(held, -1, 1), now);
    volume.UpdateBar(screen, GetSurface(), now);
    if (settingsKeeper) settingsKeeper->SaveWhenDue(now);
}

// "+" is a key of its own on many keyboards and shares the "=" key on others.
int MainMenu::VolumeStepOfKey(SDLKey key) {
    switch (key) {
        case SDLK_PLUS:
        case SDLK_EQUALS:
        case SDLK_KP_PLUS:
            return +1;
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            return -1;
        default:
            return 0;
    }
}

int MainMenu::ResultForKey(SDLKey key) const {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_e:
        case SDLK_q:
        case SDLK_x:
            return results.at("exit");
        case SDLK_h:
            return results.at("help");
        case SDLK_p:
            return results.at("play");
        case SDLK_s:
            return results.at("settings");
        default:
            return kNoChoice;
    }
}

int MainMenu::Run() {
    Draw();
    std::string hovered;
    std::string pressed;
    HeldDirections padDirections;
    // Button 2 chooses on its release, so that it does not reach the next screen; one held since before the
    // menu (or stuck) chooses nothing.
    FreshButtons padButtons(Controls::Instance());
    bool choosing = false;
    SDLKey heldVolumeKey = SDLK_UNKNOWN;
    for (;;) {
        // The swings follow the clock: moved only for the frames the display shows, they show the same.
        if (Display::Instance().IsPushDue()) UpdateFrame();
        FrameDelay(StateMainMenu);
        ChangeVolumeByHeldKeys(VolumeStepOfKey(heldVolumeKey));
        MoveHighlightByPad(padDirections);
        if (padButtons.IsDown(kButtonConfirm)) {
            choosing = true;
        } else if (choosing) {
            return results.at(highlighted);
        }
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
                case SDL_MOUSEMOTION:
                    PointAt(event.motion.x, event.motion.y);
                    hovered = ButtonAt(event.motion.x, event.motion.y);
                    break;
                case SDL_ACTIVEEVENT:
                    if ((event.active.state & SDL_APPMOUSEFOCUS) && !event.active.gain) PointAt(-1, -1);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (IsWheelButton(event.button.button)) break;
                    PointAt(event.button.x, event.button.y);
                    hovered = ButtonAt(event.button.x, event.button.y);
                    pressed = hovered;
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (IsWheelButton(event.button.button)) break;
                    PointAt(event.button.x, event.button.y);
                    hovered = ButtonAt(event.button.x, event.button.y);
                    // Pressed on one button and released on another chooses nothing.
                    if (!hovered.empty() && hovered == pressed) return results.at(hovered);
                    break;
                case SDL_KEYDOWN:
                    if (const int result = ResultForKey(event.key.keysym.sym); result != kNoChoice)
                        return result;
                    // A press steps at once, so a tap shorter than a frame still counts; holding goes on
                    // stepping as the handheld's keys do.
                    if (const int step = VolumeStepOfKey(event.key.keysym.sym); step != 0) {
                        heldVolumeKey = event.key.keysym.sym;
                        volume.Press(step, SDL_GetTicks());
                    }
                    break;
                case SDL_KEYUP:
                    if (event.key.keysym.sym == heldVolumeKey) heldVolumeKey = SDLK_UNKNOWN;
                    break;
                case SDL_QUIT:
                    return results.at("exit");
                default:
                    break;
            }
        }
    }
}
