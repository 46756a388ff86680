/*
 * Draws a level's result over the play screen's left strip and holds it there until it is
 * dismissed. Show works from top to bottom with a running y: the Put helpers return the height
 * they used, and that moves the next line down. Texts are measured in the font they are drawn
 * with, which decides the title's size, whether a row needs two lines and where the note wraps.
 * Show empties `placed` and Put adds each text it really drew, so the list matches the box last
 * shown. Run then waits for the player, or for a fixed time in a demo.
 */
#include "play/ResultsBox.h"

#include <SDL/SDL_ttf.h>

#include <cstdio>
#include <utility>

#include "core/AppState.h"
#include "core/Controls.h"
#include "core/FrameDelay.h"
#include "core/QuitRequest.h"
#include "media/Display.h"
#include "media/OwnedSurface.h"
#include "media/ResourceManager.h"

namespace {

// The play screen's left strip, which holds the instruments during play.
constexpr SDL_Rect kArea{0, 0, 80, 240};
// Leaves 80 - 2 * 4 = 72 pixels for text.
constexpr int kMargin = 4;
constexpr int kGap = 4;  // between a label and its value on one line
constexpr SDL_Color kInk{0, 255, 0, 0};  // the score panel's green
constexpr SDL_Color kTitleInk{255, 220, 0, 0};
constexpr SDL_Color kNoteInk{200, 200, 200, 0};

std::string Points(int points) { return std::to_string(points); }

// One decimal is kept, so 1.5 reads "x1.5" and 2 reads "x2.0".
std::string Multiplier(float factor) {
    char text[16];
    std::snprintf(text, sizeof text, "x%.1f", static_cast<double>(factor));
    return text;
}

const char* Title(LevelResult::End end) {
    switch (end) {
        case LevelResult::End::GameOver:
            return "GAME OVER";
        case LevelResult::End::Overheated:
            return "OVERHEATED";
        case LevelResult::End::Completed:
            break;
    }
    return "COMPLETED";
}

// Why the level ended, and on a loss what became of its points; nothing of the map in a demo, which opens
// no level.
std::string Note(const LevelResult& result) {
    switch (result.end) {
        case LevelResult::End::GameOver:
            return "Stopped above 0. The level's points, the unused pieces' charge too, were given back.";
        case LevelResult::End::Overheated:
            return "A front overheated. The level's points, the unused pieces' charge too, were given back.";
        case LevelResult::End::Completed:
            break;
    }
    return result.newBest ? "Every front is at 0. A new best!" : "Every front is at 0.";
}

// The rows in the order they are drawn. "Given back" appears only on a loss and with its sign
// turned, so 120 points given back read "-120". `best` may be unset and is read only when it holds
// a value.
std::vector<std::pair<std::string, std::string>> Rows(const LevelResult& result) {
    std::vector<std::pair<std::string, std::string>> rows = {
        {"Coolant", Points(result.coolant)},
        {"Bonuses", Points(result.bonuses)},
        {"Unused", Points(result.unused)},
        {"Replaced", Points(result.replacing)},
    };
    if (result.Lost()) rows.emplace_back("Given back", Points(-result.givenBack));
    rows.emplace_back("Level total", Points(result.levelTotal));
    rows.emplace_back("Score", Points(result.score));
    rows.emplace_back("Best", result.best ? Points(*result.best) : "none");
    return rows;
}

// Shrinks the area by `by` pixels on each side: the strip inset by 1 is 78 x 238 at (1, 1). SDL's
// rectangle fields are 16 bits wide, hence the casts. `by` must not exceed half the width or
// height, or the unsigned sizes wrap.
SDL_Rect Inset(SDL_Rect area, int by) {
    return SDL_Rect{static_cast<Sint16>(area.x + by), static_cast<Sint16>(area.y + by),
                    static_cast<Uint16>(area.w - 2 * by), static_cast<Uint16>(area.h - 2 * by)};
}

// A font that cannot be had measures 0, so the layout goes on; Put draws nothing in that case.
int TextWidth(const std::string& font, const std::string& text) {
    int width = 0;
    int height = 0;
    TTF_Font* face = ResourceManager::Instance().GetFont(font);
    if (!face || TTF_SizeText(face, text.c_str(), &width, &height) != 0) return 0;
    return width;
}

}  // namespace

SDL_Rect ResultsBox::Area() { return kArea; }

void ResultsBox::Show(const LevelResult& result) {
    // Emptied before the display is checked, so a box that could not be shown leaves no texts of
    // an earlier one.
    placed.clear();
    display = ResourceManager::Instance().GetScreen();
    if (!display) return;
    SDL_Rect frame = kArea;
    // The green fill and the black one a pixel further in leave a one-pixel frame. They also cover
    // the instruments, so they must come before the texts.
    SDL_FillRect(display, &frame, SDL_MapRGB(display->format, kInk.r, kInk.g, kInk.b));
    SDL_Rect inside = Inset(kArea, 1);
    SDL_FillRect(display, &inside, SDL_MapRGB(display->format, 0, 0, 0));

    const int inner = kArea.w - 2 * kMargin;
    const char* title = Title(result.end);
    // The LCD face where the title fits the strip, its small size where it does not.
    const std::string titleFont = TextWidth("LCD", title) <= inner ? "LCD" : "LCD-small";
    int y = kArea.y + kMargin;
    // Centred on the strip: a title 50 pixels wide starts at x = 15. The 2 is extra space below
    // it.
    y += Put(title, titleFont, kTitleInk, kArea.x + (kArea.w - TextWidth(titleFont, title)) / 2, y) + 2;
    if (result.demo) {
        y += Put("DEMO", "LCD-small", kTitleInk, kArea.x + (kArea.w - TextWidth("LCD-small", "DEMO")) / 2, y);
    }
    // The level's number beside the multiplier its points were scored at.
    y += PutRow("Level " + Points(result.level), Multiplier(result.multiplier), y);
    for (const auto& [label, value] : Rows(result)) y += PutRow(label, value, y);
    y += PutWrapped(Note(result), kNoteInk, y);
    PutWrapped(result.demo ? "Ends by itself." : "Press a key.", kTitleInk, y);
    Display::Instance().MarkChanged(kArea.x, kArea.y, kArea.w, kArea.h);
    Display::Instance().Present();
}

// The box is drawn and presented before the wait starts, since neither wait draws it again.
void ResultsBox::Run(const LevelResult& result) {
    Show(result);
    if (result.demo) {
        HoldForDemo();
    } else {
        WaitForConfirm();
    }
}

// Returns the height drawn, or 0 when the font, the picture or the display is lacking; the
// caller's y then stays put and no gap is left. Only texts that reached the display are recorded.
int ResultsBox::Put(const std::string& text, const std::string& font, SDL_Color ink, int x, int y) {
    TTF_Font* face = ResourceManager::Instance().GetFont(font);
    const OwnedSurface picture(face ? TTF_RenderText_Solid(face, text.c_str(), ink) : nullptr);
    if (!picture || !display) return 0;
    SDL_Rect where{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    SDL_BlitSurface(picture.get(), nullptr, display, &where);
    placed.push_back(Placed{text, font, ink, x, y});
    return picture->h;
}

// Label at the left, value flush with the right margin. The edges are 4 and 76, so a 30-pixel
// label shares its line with a value of up to 38 pixels (4 + 30 + 4 + 38 = 76); a wider value goes
// on a line of its own, and the height returned covers both.
int ResultsBox::PutRow(const std::string& label, const std::string& value, int y) {
    const int left = kArea.x + kMargin;
    const int right = kArea.x + kArea.w - kMargin;
    const int labelWidth = TextWidth("LCD-small", label);
    const int valueWidth = TextWidth("LCD-small", value);
    const int labelHeight = Put(label, "LCD-small", kInk, left, y);
    if (left + labelWidth + kGap + valueWidth <= right) {
        Put(value, "LCD-small", kInk, right - valueWidth, y);
        return labelHeight;
    }
    return labelHeight + Put(value, "LCD-small", kInk, right - valueWidth, y + labelHeight);
}

// Fills each line with as many words as fit in 72 pixels and returns the height of the lines
// drawn, 0 for an empty text.
int ResultsBox::PutWrapped(const std::string& text, SDL_Color ink, int y) {
    const int inner = kArea.w - 2 * kMargin;
    int height = 0;
    std::string line;
    std::string::size_type start = 0;
    while (start < text.size()) {
        std::string::size_type end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        start = end + 1;
        const std::string longer = line.empty() ? word : line + " " + word;
        // The test for an empty line lets a single word wider than the strip stand on its own
        // line, unbroken, instead of drawing an empty line before it.
        if (!line.empty() && TextWidth("LCD-small", longer) > inner) {
            height += Put(line, "LCD-small", ink, kArea.x + kMargin, y + height);
            line = word;
        } else {
            line = longer;
        }
    }
    // The loop draws a line only when the next word overflows it, so the last one is still waiting
    // here.
    if (!line.empty()) height += Put(line, "LCD-small", ink, kArea.x + kMargin, y + height);
    return height;
}

// Any key, click or pad button, or the window's close, ends the demo's box early.
void ResultsBox::HoldForDemo() const {
    const Uint32 shownAt = SDL_GetTicks();
    // The unsigned difference stays right even when the tick counter wraps round to 0 during the
    // hold.
    while (SDL_GetTicks() - shownAt < kDemoHoldMs && !QuitRequested()) {
        FrameDelay(StatePlay);
        SDL_Event event;
        bool stop = false;
        while (SDL_PollEvent(&event)) {
            // `stop` is gathered while the queue is emptied, so the events that came with the key
            // press are used up here and not left for whatever polls next.
            stop = stop || event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONDOWN ||
                   event.type == SDL_JOYBUTTONDOWN;
            if (event.type == SDL_QUIT) NoteQuitRequest();
        }
        if (stop) return;
    }
}
