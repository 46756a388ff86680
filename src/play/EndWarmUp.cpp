/*
 * Cuts the caching work into steps numbered by one counter: first the pictures, then the caption's
 * letters, then the number's characters. RunNext does one step per call, and IsDone compares the
 * counter with the sum of the three ranges.
 */
#include "play/EndWarmUp.h"

#include <SDL/SDL_ttf.h>

#include <string>

#include "media/Animation.h"
#include "media/ResourceManager.h"
#include "play/ScorePanel.h"

namespace {

// The notice's caption and the characters its amount can have ("minus 37").
constexpr const char* kCaptionGlyphs = EndWarmUp::kPenaltyCaption;
constexpr std::size_t kPictures = 1 + EndWarmUp::kPenaltyFrames;
constexpr const char* kNumberGlyphs = "minus 0123456789";

std::size_t Length(const char* text) { return std::char_traits<char>::length(text); }

// Rendering a character once leaves its glyph in the font's cache.
void RenderGlyph(const std::string& fontName, char glyph) {
    TTF_Font* font = ResourceManager::Instance().GetFont(fontName);
    if (!font || glyph == ' ') return;
    const char text[2] = {glyph, '\0'};
    // The surface is freed at once, as only the cached glyph is wanted; SDL_FreeSurface accepts
    // the null of a failed rendering.
    SDL_FreeSurface(TTF_RenderText_Solid(font, text, ScorePanel::Instance().GetColor()));
}

}  // namespace

std::string EndWarmUp::PictureFile(std::size_t index) {
    if (index == 0) return kPenaltyPicture;
    return Animation::FrameFile(kPenaltyFramePrefix, static_cast<int>(index));
}

bool EndWarmUp::IsDone() const { return next >= kPictures + Length(kCaptionGlyphs) + Length(kNumberGlyphs); }

void EndWarmUp::RunNext() {
    if (IsDone()) return;
    // Counted before the work, so a failed piece is not tried again. There are 16 + 6 + 16 = 38
    // pieces: piece 24 becomes 8, then 2, the "n" of "minus".
    std::size_t piece = next++;
    if (piece < kPictures) {
        ResourceManager::Instance().GetImage(PictureFile(piece));
        return;
    }
    piece -= kPictures;
    if (piece < Length(kCaptionGlyphs)) {
        RenderGlyph(ScorePanel::Instance().GetFontName(), kCaptionGlyphs[piece]);
        return;
    }
    piece -= Length(kCaptionGlyphs);
    RenderGlyph(ScorePanel::kNumberFont, kNumberGlyphs[piece]);
}
