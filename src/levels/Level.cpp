/*
 * Keeps one level's setup and the player's record on it, and derives from them whether it is open,
 * how its icon looks and which piece comes next. Whether it is open is not stored but read from
 * the prerequisites' win counts, so a win on one level opens its successor without any call to it.
 * Saving and loading pass through a LevelRecord, whose text form ProgressRecord handles.
 */
#include "levels/Level.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>

#include "core/Log.h"
#include "core/Random.h"
#include "storage/ProgressRecord.h"
#include "tiles/Tile.h"
#include "tiles/TileFactory.h"

namespace {

constexpr int kMaxCompletions = ProgressRecord::kMaxCompletions;
constexpr Uint8 kLockedAlpha = 0;
constexpr Uint8 kOpenAlpha = 128;
constexpr Uint8 kWonAlpha = 255;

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

int Level::GetFrontCount() const {
    return static_cast<int>(std::count(boardPieces.begin(), boardPieces.end(), "start"));
}

// An empty list counts as unlocked, which is how the campaign's first level is open from the
// start. Only direct prerequisites are looked at, not theirs in turn.
bool Level::IsUnlocked() const {
    for (const Level* prerequisite : prerequisites) {
        if (prerequisite->GetCompletions() == 0) return false;
    }
    return true;
}

// At 10 wins AddWin asks for 11 and 10 is stored again.
void Level::SetCompletions(int count) { completions = count > kMaxCompletions ? kMaxCompletions : count; }

void Level::AddWin() { SetCompletions(completions + 1); }

std::unique_ptr<Tile> Level::DrawRandomPiece() const {
    if (pieceMix.empty()) {
        Log(0) << "ERROR: Level has no pieces to deal" << std::endl;
        return nullptr;
    }
    // The draw is over entries, not distinct names, so repeats act as weights: a mix of 4
    // "corners" and 3 others has "corners" in 4 of its 7 places.
    const std::string name = pieceMix[static_cast<std::size_t>(Random::Of(Random::Stream::Level).Below(static_cast<int>(pieceMix.size())))];
    return TileFactory::Create(name);
}

void Level::Draw() {
    if (!GetSurface()) return;
    // The lock test comes first: a locked level stays hidden even with wins of its own.
    Uint8 alpha = kLockedAlpha;
    if (IsUnlocked()) alpha = completions != 0 ? kWonAlpha : kOpenAlpha;
    SetPictureAlpha(alpha);
    Sprite::Draw();
}

std::string Level::ToSaveString() const { return ProgressRecord::EncodeLevel(GetRecord()); }

bool Level::FromSaveString(const std::string& token) {
    // Decoding works on a copy, so a rejected token leaves the level as it was.
    LevelRecord record = GetRecord();
    if (!ProgressRecord::DecodeLevel(token, &record)) return false;
    SetRecord(record);
    return true;
}

LevelRecord Level::GetRecord() const { return LevelRecord{helpPending, completions}; }

void Level::SetRecord(const LevelRecord& record) {
    helpPending = record.helpPending;
    completions = record.completions;
}
