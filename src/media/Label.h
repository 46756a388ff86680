#pragma once

#include <SDL/SDL.h>

#include <string>

#include "media/Sprite.h"

// A line of text centred on a background picture. The text is rendered afresh at every draw; changing the
// text, font or colour only marks the label dirty, so the next Refresh shows it.
class Label : public Sprite {
public:
    // (x, y) is the background's top-left corner. A background that cannot be loaded leaves an invisible
    // picture, and the text is then centred on (x, y).
    Label(int x, int y, const std::string& background);

    void SetText(const char* newText);
    void SetText(const std::string& newText) { SetText(newText.c_str()); }
    // A name the resource manager has not registered is registered with its default font on first draw.
    void SetFont(const std::string& name);
    void SetColor(SDL_Color newColor);

    const std::string& GetText() const { return text; }
    const std::string& GetFontName() const { return fontName; }
    SDL_Color GetColor() const { return color; }

    // The background, then the text; an empty text or a missing font is logged and leaves the background
    // alone.
    void Draw() override;

private:
    void RenderText();

    std::string text;
    std::string fontName = "default";
    SDL_Color color{0, 0, 0, 0};  // every owner sets it right after construction
};
