#pragma once

#include <SDL/SDL.h>

#include <memory>
#include <string>

#include "media/OscillatingSprite.h"
#include "media/Sprite.h"

// A modal question box drawn over the current screen: the question, a red warning that the game goes on
// underneath, and a "yes" and a "no" button. It does not restore what it covered; the caller redraws.
class YesNoDialog : public Sprite {
public:
    // Centred on the 320 x 240 screen.
    YesNoDialog();
    ~YesNoDialog() override;

    // Moves the box and its buttons with it.
    void SetPosition(int x, int y) override;
    // The picture, the question, the warning and both buttons, pushed as one rectangle.
    void Draw() override;

    // Shows `question` and waits for the answer: 1 for yes, 0 for no. Game time keeps running meanwhile. A
    // click or touch answers on its press and takes its own release with it; a joystick button held since
    // before the question answers nothing.
    int Ask(const std::string& question);

    const OscillatingSprite& GetYesButton() const { return *yesButton; }
    const OscillatingSprite& GetNoButton() const { return *noButton; }

private:
    // The answer an event gives, or -1 when it answers nothing.
    int AnswerFor(const SDL_Event& event) const;
    // Takes the events of a pointer answer up to the release of `button` (at most kStuckButtonMs); a quit
    // request meanwhile is noted, not lost.
    void FinishGesture(Uint8 button);
    // Blits `text` centred across the box with its top at `top`; the caller keeps and frees the text.
    void BlitTextAt(SDL_Surface* text, int top);

    std::unique_ptr<OscillatingSprite> yesButton;
    std::unique_ptr<OscillatingSprite> noButton;
    std::string question;
};
