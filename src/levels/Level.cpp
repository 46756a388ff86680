#include "levels/Level.h"

#include <cstdlib>
#include <ostream>

#include "core/Log.h"
#include "tiles/Tile.h"
#include "tiles/TileFactory.h"

namespace {

constexpr int kMaxCompletions = 10;
constexpr Uint8 kLockedAlpha = 0;
constexpr Uint8 kOpenAlpha = 128;
constexpr Uint8 kWonAlpha = 255;

bool IsLowerCaseLetter(char c) { return c >= 'a' && c <= 'z'; }

}  // namespace

Level::Level() : Sprite(nullptr) {}

Level::Level(const Level* predecessor)
    : Sprite(nullptr),
      helpPending(predecessor->helpPending),
      prerequisites(predecessor->prerequisites),
      pieceMix(predecessor->pieceMix),
      boardPieces(predecessor->boardPieces) {
    SetImage(predecessor->GetSurface());
}

void Level::AddPieces(const std::string& name, int count) {
    for (int i = 0; i < count; ++i) pieceMix.push_back(name);
}

bool Level::IsUnlocked() const {
    for (const Level* prerequisite : prerequisites) {
        if (prerequisite->GetCompletions() == 0) return false;
    }
    return true;
}

void Level::SetCompletions(int count) { completions = count > kMaxCompletions ? kMaxCompletions : count; }

void Level::AddWin() { SetCompletions(completions + 1); }

std::unique_ptr<Tile> Level::DrawRandomPiece() const {
    if (pieceMix.empty()) {
        Log(0) << "ERROR: Level has no pieces to deal" << std::endl;
        return nullptr;
    }
    const std::string name = pieceMix[static_cast<unsigned>(rand()) % pieceMix.size()];
    return TileFactory::Create(name);
}

void Level::Draw() {
    if (!image) return;
    // The lock test comes first: a locked level stays hidden even with wins of its own.
    Uint8 alpha = kLockedAlpha;
    if (IsUnlocked()) alpha = completions != 0 ? kWonAlpha : kOpenAlpha;
    SDL_SetAlpha(image, SDL_SRCALPHA, alpha);
    Sprite::Draw();
}

std::string Level::ToSaveString() const {
    std::string line;
    line += static_cast<char>('a' + (helpPending ? 1 : 0));
    line += static_cast<char>('a' + completions);
    line += '\n';
    return line;
}

bool Level::FromSaveString(const std::string& token) {
    // Anything else would give a negative win count, which raises the score multiplier above 1 and is written
    // back as a character that is no letter.
    if (token.size() < 2 || !IsLowerCaseLetter(token[0]) || !IsLowerCaseLetter(token[1])) return false;
    helpPending = ((token[0] - 'a') & 1) != 0;
    // No upper bound here: a count above 10 stays until the next win brings it down to 10.
    completions = token[1] - 'a';
    return true;
}
