/*
 * Draws a small plate about one level onto the screen surface, or copies the background picture
 * back over that spot when there is no level. Show only remembers the pointer and raises a flag,
 * Refresh draws while the flag is up, and Draw works whatever the flag says and lowers it. Texts
 * and pipes share the vertical grid of LineCentreY, where the pipes take the line after the last
 * text. The level is read again at each Draw, so it must still exist then.
 */
#include "levels/MapLevelInfo.h"

#include <algorithm>

#include "levels/Level.h"
#include "media/Display.h"
#include "media/ResourceManager.h"
#include "media/Sprite.h"
#include "media/SurfaceTools.h"
#include "media/TextPlate.h"

namespace {

// Over the legend of open and won icons, between "CAMPAIGN" and the keys.
constexpr int kLeft = 2;
constexpr int kTop = 68;
constexpr int kWidth = 76;
constexpr int kHeight = 62;
constexpr int kTitleHeight = 18;
constexpr int kLineHeight = 13;
constexpr int kPipeSize = 12;
constexpr int kPipeGap = 3;
constexpr SDL_Color kFrame{90, 90, 110, 0};
constexpr SDL_Color kAmber{255, 200, 0, 0};  // the panel's own titles
constexpr SDL_Color kWhite{255, 255, 255, 0};
const char* const kColours[] = {"blue", "green", "yellow", "red"};

// The dash belongs to the match, so a name has to start with "red-" to count as red. A rock gives
// an empty string, which equals no entry of kColours and so adds no pipe to the plate.
std::string ColourOf(const std::string& piece) {
    if (piece == "rock") return "";
    for (const char* colour : kColours) {
        const std::string prefix = std::string(colour) + "-";
        if (piece.compare(0, prefix.size(), prefix) == 0) return colour;
    }
    return "blue";  // pieces without a colour in their name are the first, blue ones
}

}  // namespace

SDL_Rect MapLevelInfo::Area() { return MakeRect(kLeft, kTop, kWidth, kHeight); }

int MapLevelInfo::LineCentreY(int line) {
    if (line == 0) return kTop + 1 + kTitleHeight / 2;
    return kTop + 1 + kTitleHeight + kLineHeight * (line - 1) + kLineHeight / 2;
}

SDL_Color MapLevelInfo::Ink(int line) { return line == 0 ? kAmber : kWhite; }

std::vector<std::string> MapLevelInfo::Lines(const Level& level) {
    const int fronts = level.GetFrontCount();
    return {"LEVEL " + std::to_string(level.GetNumber()),
            "TEMP " + std::to_string(level.GetInitialTemperature()),
            std::to_string(fronts) + (fronts == 1 ? " FRONT" : " FRONTS")};
}

std::vector<std::string> MapLevelInfo::PieceColours(const Level& level) {
    const std::vector<std::string>& mix = level.GetPieceMix();
    std::vector<std::string> colours;
    // Walking the colours rather than the mix gives each colour at most once and in a fixed order,
    // however many pieces share it.
    for (const char* colour : kColours) {
        const bool dealt = std::any_of(
            mix.begin(), mix.end(), [colour](const std::string& piece) { return ColourOf(piece) == colour; });
        if (dealt) colours.emplace_back(colour);
    }
    return colours;
}

void MapLevelInfo::Show(const Level* shown) {
    // Only the pointers are compared, so the same level can be passed in every frame without
    // causing a redraw.
    if (shown == level) return;
    level = shown;
    changed = true;
}

void MapLevelInfo::Refresh() {
    if (changed) Draw();
}

void MapLevelInfo::Draw() {
    changed = false;
    SDL_Surface* display = ResourceManager::Instance().GetScreen();
    if (!display) return;
    SDL_Rect area = Area();
    if (!level) {
        if (!background) return;
        // The same rectangle serves as source and target, since the background uses the screen's
        // coordinates. SDL writes the clipped result back into the target, so the area is marked
        // from the constants instead.
        SDL_Rect from = area;
        SDL_BlitSurface(background, &from, display, &area);
        Display::Instance().MarkChanged(kLeft, kTop, kWidth, kHeight);
        return;
    }
    const TextPlate plate(area, kFrame);
    plate.Clear();
    const std::vector<std::string> lines = Lines(*level);
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const int index = static_cast<int>(line);
        plate.DrawLine(lines[line], index == 0 ? "LCD" : "LCD-small", Ink(index), LineCentreY(index));
    }
    DrawPipes(plate, *level);
    plate.Push();
}

void MapLevelInfo::DrawPipes(const TextPlate& plate, const Level& shown) {
    const std::vector<std::string> colours = PieceColours(shown);
    const int count = static_cast<int>(colours.size());
    // There is one gap fewer than pipes: four colours take 4 * 12 + 3 * 3 = 57 pixels, so the row
    // starts at x = 2 + 19 / 2 = 11. With no colours the width is negative, but the loop then
    // draws nothing.
    const int rowWidth = count * kPipeSize + (count - 1) * kPipeGap;
    int x = kLeft + (kWidth - rowWidth) / 2;
    const int y = LineCentreY(3) + 2 - kPipeSize / 2;  // a little below the text, whose line it would touch
    for (const std::string& colour : colours) {
        plate.DrawPicture(SmallPipe(colour), x, y);
        x += kPipeSize + kPipeGap;
    }
}

SDL_Surface* MapLevelInfo::SmallPipe(const std::string& colour) {
    for (const auto& [name, picture] : smallPipes) {
        if (name == colour) return picture.get();
    }
    SDL_Surface* full = ResourceManager::Instance().GetImage("images/pipes/horizontal-" + colour + ".png");
    OwnedSurface small(full ? ScaleSurface(full, kPipeSize, kPipeSize) : nullptr);
    // A picture that could not be loaded is stored too, as null, so later draws find the entry and
    // do not ask for the image again.
    smallPipes.emplace_back(colour, std::move(small));
    return smallPipes.back().second.get();
}
