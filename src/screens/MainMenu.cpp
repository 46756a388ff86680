#include "screens/MainMenu.h"

#include "core/AppState.h"
#include "core/FrameDelay.h"
#include "core/WizHardware.h"
#include "media/ResourceManager.h"

namespace {

constexpr int kQuarterSwingMs = 1000;
constexpr int kVolumeUpKey = 10;
constexpr int kVolumeDownKey = 11;
constexpr int kNoChoice = -1;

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
    Update();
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
    for (;;) {
        UpdateFrame();
        FrameDelay(StateMainMenu);
        ChangeVolumeByHeldKeys();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
                case SDL_MOUSEMOTION:
                    hovered = ButtonAt(event.motion.x, event.motion.y);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    hovered = ButtonAt(event.button.x, event.button.y);
                    pressed = hovered;
                    break;
                case SDL_MOUSEBUTTONUP:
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
