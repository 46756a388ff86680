#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Characters rendered once ahead, so that SDL_ttf has their glyphs cached when a screen first shows them:
// opening a font and rendering its first glyphs (FreeType reads, hints and rasterizes each) cost the level
// map's first frame some 2 M instructions of the handheld's CPU, the level's set-up and the results box
// more. Done a glyph at a time in frames that idle; what is shown later is the same.
class GlyphWarmUp {
public:
    static constexpr const char* kPrintableCharacters =
        " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

    // Every character of `characters` in the font the resource manager registers as `fontName`, after what
    // was added before.
    void Add(const std::string& fontName, const std::string& characters);
    // Does the next piece of the work: opening a font, or rendering one glyph. False when nothing was left.
    bool RunNext();
    bool IsDone() const { return item >= work.size(); }

private:
    struct Work {
        std::string fontName;
        std::string characters;
    };

    std::vector<Work> work;
    std::size_t item = 0;
    std::size_t next = 0;  // 0: the font is still to open; n: the n-th character is next
};
