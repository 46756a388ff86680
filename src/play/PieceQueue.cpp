#include "play/PieceQueue.h"

#include "levels/Level.h"
#include "media/ResourceManager.h"
#include "tiles/Tile.h"

namespace {

constexpr int kPlaces = 5;
constexpr unsigned int kSlideMs = 250;
// A mix whose every entry has the same kind name can never deal a different one; with two or more kinds the
// chance of this many refusals in a row is negligible.
constexpr int kMaxDeals = 100;

}  // namespace

PieceQueue::PieceQueue(const Level* level) : Sprite(nullptr), level(level) {
    SetPosition(32, 80);
    SetImage(ResourceManager::Instance().GetImage(kPicture));
    for (int place = 1; place <= kPlaces; ++place) {
        if (Tile* piece = AddRandomPiece()) {
            const SDL_Rect spot = PlaceOf(place, *piece);
            piece->SetPosition(spot.x, spot.y);
        }
    }
}

PieceQueue::~PieceQueue() = default;

std::unique_ptr<Tile> PieceQueue::Take() {
    if (pieces.empty()) return nullptr;
    std::unique_ptr<Tile> taken = std::move(pieces.front());
    pieces.pop_front();

    Tile* added = AddRandomPiece();
    if (added) {
        const SDL_Rect top = PlaceOf(kPlaces, *pieces.front());
        added->SetPosition(top.x, top.y);
    }
    int place = 1;
    for (const std::unique_ptr<Tile>& piece : pieces) {
        if (piece.get() == added) break;
        const SDL_Rect spot = PlaceOf(place++, *piece);
        piece->MoveTo(spot.x, spot.y, kSlideMs);
    }
    const SDL_Rect exit = PlaceOf(0, *taken);
    taken->MoveTo(exit.x, exit.y, kSlideMs);
    return taken;
}

Tile* PieceQueue::AddRandomPiece() {
    std::unique_ptr<Tile> piece = level->DrawRandomPiece();
    for (int deals = 1; deals < kMaxDeals && !Accepts(piece.get()); ++deals) {
        std::unique_ptr<Tile> next = level->DrawRandomPiece();
        // Past the limit a refused piece is kept, so do not trade one for a failed deal.
        if (next || !piece) piece = std::move(next);
    }
    if (!piece) return nullptr;
    pieces.push_back(std::move(piece));
    return pieces.back().get();
}

bool PieceQueue::Accepts(const Tile* piece) const {
    if (!piece) return false;
    return pieces.empty() || piece->GetKindName() != pieces.back()->GetKindName();
}

void PieceQueue::Tick() {
    Refresh();
    if (pieces.empty()) return;
    // The top piece is drawn every frame; the others only when they slid or changed.
    pieces.back()->Draw();
    for (auto piece = pieces.rbegin() + 1; piece != pieces.rend(); ++piece) (*piece)->Tick();
}

void PieceQueue::Draw() {
    Sprite::Draw();
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) (*piece)->Draw();
}

const Tile* PieceQueue::GetPiece(int place) const {
    if (place < 1 || place > GetCount()) return nullptr;
    return pieces[static_cast<std::size_t>(place - 1)].get();
}

SDL_Rect PieceQueue::PlaceOf(int place, const Tile& piece) const {
    const int x = rect.x + GetWidth() / 2 - piece.GetWidth() / 2;
    const int y = rect.y + GetHeight() - place * piece.GetHeight();
    return SDL_Rect{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
}
