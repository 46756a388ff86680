#include "screens/YesNoDialog.h"

#include <SDL/SDL_ttf.h>

#include "core/AppState.h"
#include "core/Controls.h"
#include "core/FrameDelay.h"
#include "core/FreshButtons.h"
#include "core/JoystickLayout.h"
#include "core/QuitRequest.h"
#include "media/OwnedSurface.h"
#include "media/ResourceManager.h"
#include "media/SurfaceTools.h"

namespace {

constexpr int kYes = 1;
constexpr int kNo = 0;
constexpr int kNoAnswer = -1;
constexpr SDL_Color kQuestionColour{10, 255, 50, 0};
constexpr SDL_Color kWarningColour{255, 0, 0, 0};
const char* const kWarning = "WARNING! The game is NOT paused!";

// The text rendered solid, or null when it cannot be (no font, empty text).
OwnedSurface RenderText(const std::string& text, const char* fontName, SDL_Color colour) {
    TTF_Font* font = ResourceManager::Instance().GetFont(fontName);
    return OwnedSurface(font ? TTF_RenderText_Solid(font, text.c_str(), colour) : nullptr);
}

}  // namespace

YesNoDialog::YesNoDialog() {
    ResourceManager& resources = ResourceManager::Instance();
    yesButton = std::make_unique<OscillatingSprite>(resources.GetImage("images/buttons/yes.png"));
    noButton = std::make_unique<OscillatingSprite>(resources.GetImage("images/buttons/no.png"));
    SetImage(resources.GetImage("images/backgrounds/yesno.png"));
    CenterAt(160, 120);
}

YesNoDialog::~YesNoDialog() = default;

void YesNoDialog::SetPosition(int x, int y) {
    Sprite::SetPosition(x, y);
    const int width = GetWidth();
    const int height = GetHeight();
    // Both buttons sit on one row, measured by the yes button.
    const int rowCentre = rect.y + height - 3 * yesButton->GetHeight() / 2;
    yesButton->CenterAt(rect.x + width / 4, rowCentre);
    noButton->CenterAt(rect.x + 3 * width / 4, rowCentre);
}

void YesNoDialog::BlitTextAt(SDL_Surface* text, int top) {
    BlitCentred(text, screen, rect.x + GetWidth() / 2, top + text->h / 2);
}

void YesNoDialog::Draw() {
    Blit();
    const int buttonTop = yesButton->GetY();
    const int buttonBottom = buttonTop + yesButton->GetHeight();
    if (const OwnedSurface text = RenderText(question, "LCD", kQuestionColour)) {
        BlitTextAt(text.get(), (rect.y + buttonTop - text->h) / 2);
    }
    if (const OwnedSurface text = RenderText(kWarning, "LCD-small", kWarningColour)) {
        BlitTextAt(text.get(), (buttonBottom + rect.y + GetHeight() - text->h) / 2);
    }
    yesButton->Blit();
    noButton->Blit();
    Update();
}

int YesNoDialog::AnswerFor(const SDL_Event& event) const {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (IsWheelButton(event.button.button)) return kNoAnswer;
            if (yesButton->Contains(event.button.x, event.button.y)) return kYes;
            if (noButton->Contains(event.button.x, event.button.y)) return kNo;
            return kNoAnswer;
        case SDL_QUIT:
            return kNo;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_y) return kYes;
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_n) return kNo;
            return kNoAnswer;
        default:
            return kNoAnswer;
    }
}

int YesNoDialog::Ask(const std::string& newQuestion) {
    question = newQuestion;
    Draw();
    // A button held since before the question (or stuck on a pad that is gone) answers nothing.
    FreshButtons buttons(Controls::Instance());
    for (;;) {
        Refresh();
        // Never set swinging, so they stand still; this only draws them when they are dirty.
        yesButton->Swing();
        noButton->Swing();
        FrameDelay(StateMainMenu);
        if (buttons.IsDown(kButtonYes)) return kYes;
        if (buttons.IsDown(kButtonNo)) return kNo;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            const int answer = AnswerFor(event);
            if (answer == kNoAnswer) continue;
            if (event.type == SDL_MOUSEBUTTONDOWN) FinishGesture(event.button.button);
            return answer;
        }
    }
}

// The box answers on the press; the rest of the click or touch is the box's too. Its release would otherwise
// reach the screen underneath: lay a piece on the board under "no", or pick a level on the map after "yes".
void YesNoDialog::FinishGesture(Uint8 button) {
    const Uint32 pressedAt = SDL_GetTicks();
    while (SDL_GetTicks() - pressedAt < kStuckButtonMs) {
        FrameDelay(StateMainMenu);
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_MOUSEBUTTONUP && event.button.button == button) return;
            if (event.type == SDL_QUIT) {
                NoteQuitRequest();
                return;
            }
        }
    }
}
