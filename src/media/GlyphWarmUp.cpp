#include "media/GlyphWarmUp.h"

#include <SDL/SDL_ttf.h>

#include "media/ResourceManager.h"

void GlyphWarmUp::Add(const std::string& fontName, const std::string& characters) {
    work.push_back(Work{fontName, characters});
}

bool GlyphWarmUp::RunNext() {
    while (!IsDone()) {
        const Work& font = work[item];
        if (next >= font.characters.size() + 1) {
            ++item;
            next = 0;
            continue;
        }
        TTF_Font* face = ResourceManager::Instance().GetFont(font.fontName);
        if (next++ == 0) return true;  // the font's opening is a piece of its own
        // Solid, as the game renders every text: the glyph is cached as that rendering needs it.
        const char text[2] = {font.characters[next - 2], '\0'};
        if (face) SDL_FreeSurface(TTF_RenderText_Solid(face, text, SDL_Color{255, 255, 255, 0}));
        return true;
    }
    return false;
}
