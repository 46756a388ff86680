#include "screens/MainMenu.h"

#include <algorithm>
#include <iterator>

#include "core/AppState.h"
#include "core/Controls.h"
#include "core/FrameDelay.h"
#include "core/FreshButtons.h"
#include "core/WizHardware.h"
#include "media/ResourceManager.h"

namespace {

constexpr int kQuarterSwingMs = 1000;
constexpr int kVolumeUpKey = 10;
constexpr int kVolumeDownKey = 11;
constexpr int kNoChoice = -1;
constexpr int kButtonChoose = 2;
constexpr int kAxisHorizontal = 0;
constexpr int kAxisVertical = 1;
constexpr int kHighlightThickness = 2;
constexpr SDL_Color kHighlightColour{255, 220, 0, 0};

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

    const int amplitude = buttons.at("play")->GetX();
    for (const SwingDelay& delay : kSwingDelays) {
        OscillatingSprite& button = *buttons.at(delay.button);
        button.Oscillate(amplitude, kQuarterSwingMs);
        button.DelaySwing(delay.ms);
    }
}

MainMenu::~MainMenu() = default;

void MainMenu::AddButton(const std::string& name, const char* picture, int x, int y, int result) {
    auto button = std::make_unique<OscillatingSprite>(ResourceManager::Instance().GetImage(picture));
    button->SetPosition(x, y);
    buttons[name] = std::move(button);
    results[name] = result;
}

const OscillatingSprite* MainMenu::GetButton(const std::string& name) const {
    const auto found = buttons.find(name);
    return found == buttons.end() ? nullptr : found->second.get();
}

void MainMenu::UpdateFrame() {
    for (auto& [name, button] : buttons) button->Swing();
    Draw();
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
    if (!button || !screen) return;
    const Uint32 colour =
        SDL_MapRGB(screen->format, kHighlightColour.r, kHighlightColour.g, kHighlightColour.b);
    const int left = button->GetX() - kHighlightThickness;
    const int top = button->GetY() - kHighlightThickness;
    const int width = button->GetWidth() + 2 * kHighlightThickness;
    const int height = button->GetHeight() + 2 * kHighlightThickness;
    auto fill = [this, colour](int x, int y, int w, int h) {
        SDL_Rect edge{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w),
                      static_cast<Uint16>(h)};
        SDL_FillRect(screen, &edge, colour);
    };
    fill(left, top, width, kHighlightThickness);
    fill(left, top + height - kHighlightThickness, width, kHighlightThickness);
    fill(left, top, kHighlightThickness, height);
    fill(left + width - kHighlightThickness, top, kHighlightThickness, height);
}

void MainMenu::MoveHighlightByPad(HeldDirections& directions) {
    const Controls& controls = Controls::Instance();
    directions.ReadAxes(controls.GetAxis(kAxisVertical), controls.GetAxis(kAxisHorizontal));
    directions.ReadHat(controls.GetHat());
    const auto current = std::find(std::begin(kPadOrder), std::end(kPadOrder), highlighted);
    int place = current == std::end(kPadOrder) ? 0 : static_cast<int>(current - std::begin(kPadOrder));
    directions.StepDue(SDL_GetTicks(),
                       [&place](int, int dy) { place = std::clamp(place + dy, 0, kLastInPadOrder); });
    highlighted = kPadOrder[place];
}

std::string MainMenu::ButtonAt(int x, int y) const {
    std::string hovered;
    for (const auto& [name, button] : buttons) {
        if (button->Contains(x, y)) hovered = name;
    }
    return hovered;
}

void MainMenu::ChangeVolumeByHeldKeys() const {
    const WizHardware& keys = hardwareKeys ? *hardwareKeys : WizHardware::Instance();
    ResourceManager& resources = ResourceManager::Instance();
    if (keys.IsPressed(kVolumeUpKey)) resources.SetMusicVolume(resources.GetMusicVolume() + 1);
    if (keys.IsPressed(kVolumeDownKey)) resources.SetMusicVolume(resources.GetMusicVolume() - 1);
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
    for (;;) {
        UpdateFrame();
        FrameDelay(StateMainMenu);
        ChangeVolumeByHeldKeys();
        MoveHighlightByPad(padDirections);
        if (padButtons.IsDown(kButtonChoose)) {
            choosing = true;
        } else if (choosing) {
            return results.at(highlighted);
        }
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
                case SDL_MOUSEMOTION:
                    hovered = ButtonAt(event.motion.x, event.motion.y);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (IsWheelButton(event.button.button)) break;
                    hovered = ButtonAt(event.button.x, event.button.y);
                    pressed = hovered;
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (IsWheelButton(event.button.button)) break;
                    hovered = ButtonAt(event.button.x, event.button.y);
                    // Pressed on one button and released on another chooses nothing.
                    if (!hovered.empty() && hovered == pressed) return results.at(hovered);
                    break;
                case SDL_KEYDOWN:
                    if (const int result = ResultForKey(event.key.keysym.sym); result != kNoChoice)
                        return result;
                    break;
                case SDL_QUIT:
                    return results.at("exit");
                default:
                    break;
            }
        }
    }
}
