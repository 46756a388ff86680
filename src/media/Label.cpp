/*
 * Draws a text over a background picture. The setters only store values, so a font or text that
 * cannot be used shows up in the log at draw time. Draw blits the background before the text,
 * which it would otherwise cover, and Update runs even when the text step gives up.
 */
#include "media/Label.h"

#include <SDL/SDL_ttf.h>

#include <ostream>

#include "core/Log.h"
#include "media/Display.h"
#include "media/ResourceManager.h"
#include "media/SurfaceTools.h"

Label::Label(int x, int y, const std::string& background) : Sprite(nullptr) {
    SetImage(ResourceManager::Instance().GetImage(background));
    Sprite::SetPosition(x, y);
}

void Label::SetText(const char* newText) {
    // A null pointer becomes an empty text, since std::string must not be built from null.
    text = newText ? newText : "";
    dirty = true;
}

void Label::SetFont(const std::string& name) {
    fontName = name;
    dirty = true;
}

void Label::SetColor(SDL_Color newColor) {
    color = newColor;
    dirty = true;
}

void Label::Draw() {
    Blit();
    RenderText();
    Update();
}

void Label::RenderText() {
    TTF_Font* font = ResourceManager::Instance().GetFont(fontName);
    if (!font) {
        Log(0) << "ERROR: Can't render text with invalid font" << std::endl;
        return;
    }
    SDL_Surface* rendered = TTF_RenderText_Solid(font, text.c_str(), color);
    if (!rendered) {
        Log(0) << "ERROR: Can't render text!" << std::endl;
        return;
    }
    // The centre uses whole-number halves: a background 101 wide at x 10 centres the text on 60.
    if (screen) {
        const SDL_Rect destination =
            BlitCentred(rendered, screen, rect.x + GetWidth() / 2, rect.y + GetHeight() / 2);
        // The background's own push (Update) covers a text that fits on it; an overhanging text needs its
        // own.
        if (rendered->w > GetWidth() || rendered->h > GetHeight()) {
            Display::Instance().MarkChanged(destination.x, destination.y, rendered->w, rendered->h);
        }
    }
    // TTF_RenderText_Solid hands over a new surface at each call, so it is freed here even without
    // a screen.
    SDL_FreeSurface(rendered);
}
