#include "tiles/Tile.h"

#include <algorithm>
#include <ostream>

#include "core/Log.h"
#include "core/Score.h"
#include "media/ResourceManager.h"
#include "tiles/Ball.h"
#include "tiles/Rules.h"

namespace {

// A fraction of a side's length in whole pixels, the remainder dropped, reckoned in `Real` precision. The
// coolant is painted in double and the ball placed in single precision: on some frames the two round to
// different pixels, and each keeps its own so the pictures stay as they have always been.
template <typename Real>
int PartOfSide(Real fraction, int side) {
    return static_cast<int>(fraction * static_cast<Real>(side));
}

}  // namespace

Tile::Tile() : Sprite(nullptr) {}

Tile::~Tile() = default;

void Tile::SetNeighbour(int side, Tile* tile) { neighbours[side] = tile; }

Tile* Tile::GetNeighbour(int side) const {
    const auto found = neighbours.find(side);
    return found == neighbours.end() ? nullptr : found->second;
}

FlowSegment* Tile::GetFlow(int side) const {
    for (const auto& [key, flow] : flows) {
        if (key == side) return flow.get();
    }
    return nullptr;
}

bool Tile::Enter(int side, Ball* ball) {
    bool crossing = false;
    for (const auto& [key, flow] : flows) {
        if (flow->IsRunning()) return false;
        if (flow->GetProgress() != 0) crossing = true;
    }
    replaceable = false;
    FlowSegment* flow = GetFlow(side);
    if (!flow) return false;
    // Scored before the flow is asked: coolant that the side refuses still earns the value.
    Score::Instance().Add(value);
    if (!flow->Start(side, ball)) return false;
    if (crossing) Score::Instance().AddWithNotice(rules::kCrossingFactor * value, "Crossing");
    return true;
}

void Tile::AdvanceFlows() {
    for (const auto& [key, flow] : flows) {
        // An idle flow has nothing to advance; most of the board is idle in every frame.
        if (!flow->IsRunning() || !flow->Advance()) continue;
        DrawFlow(key, flow->GetExitSide(), flow->GetBall());
        flow->OnProgress();
        dirty = true;
        if (flow->IsRunning() && flow->IsFinished()) HandOn(key, *flow);
    }
}

// The passage keyed by `key` is over: the neighbour on its exit side takes the ball, or the coolant leaks
// here.
void Tile::HandOn(int key, FlowSegment& flow) {
    Ball* ball = flow.GetBall();
    const int exit = flow.GetExitSide();
    if (Tile* next = GetNeighbour(exit)) {
        if (ball) ball->AddTile(this);
        if (!next->Enter(Opposite(exit), ball)) leakSide = key;
    } else {
        leakSide = key;
    }
    flow.Stop();
}

void Tile::Tick() {
    AdvanceFlows();
    Refresh();
    if (!HasFlowed()) return;
    for (const auto& [key, flow] : flows) {
        Ball* ball = flow->GetBall();
        if (!ball) continue;
        // Until the ball is wholly inside, part of it lies over the tile it came from, which must be redrawn.
        if (!flow->IsBallClear()) {
            if (Tile* behind = GetNeighbour(flow->GetEntrySide())) behind->Draw();
        }
        ball->Draw();
    }
}

void Tile::DrawFlow(int entry, int exit, Ball* ball) {
    const FlowSegment* flow = GetFlow(entry);
    if (!flow) return;
    PaintFlow(*flow, entry, exit);
    if (ball) {
        const float ratio = static_cast<float>(flow->GetProgress()) / static_cast<float>(flow->GetDuration());
        PlaceBall(*ball, ratio, entry, exit);
    }
}

// The coolant runs from the entry edge to the middle in the first half of the passage and from the middle to
// the exit edge in the second; everything reached so far is painted again.
void Tile::PaintFlow(const FlowSegment& flow, int entry, int exit) {
    if (!GetSurface()) return;
    const float ratio = static_cast<float>(flow.GetProgress()) / static_cast<float>(flow.GetDuration());
    const double entryPart = ratio > 0.5 ? 0.5 : static_cast<double>(ratio);
    const double exitPart = ratio < 0.5 ? 0.0 : static_cast<double>(ratio) - 0.5;
    const int w = GetWidth();
    const int h = GetHeight();
    const int left = ChannelEdge(Left);
    const int right = ChannelEdge(Right);
    const int top = ChannelEdge(Up);
    const int bottom = ChannelEdge(Down);
    // How far the coolant has come in each half, across a side of either length.
    const int entryWidth = PartOfSide<double>(entryPart, w);
    const int entryHeight = PartOfSide<double>(entryPart, h);
    const int exitWidth = PartOfSide<double>(exitPart, w);
    const int exitHeight = PartOfSide<double>(exitPart, h);

    switch (entry) {
        case Up:
            FillCoolant(left, 0, right - left, entryHeight);
            break;
        case Down:
            FillCoolant(left, h - entryHeight, right - left, entryHeight);
            break;
        case Right:
            FillCoolant(w - entryWidth, top, entryWidth, bottom - top);
            break;
        case Left:
            FillCoolant(0, top, entryWidth, bottom - top);
            break;
        default:
            break;  // the start tile's middle: its first half shows nothing
    }
    switch (exit) {
        case Up:
            FillCoolant(left, h / 2 - exitHeight, right - left, exitHeight);
            break;
        case Down:
            FillCoolant(left, h / 2, right - left, exitHeight);
            break;
        case Right:
            FillCoolant(w / 2, top, exitWidth, bottom - top);
            break;
        case Left:
            FillCoolant(w / 2 - exitWidth, top, exitWidth, bottom - top);
            break;
        default:
            break;  // a dead end
    }
}

void Tile::FillCoolant(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return;
    SDL_Rect area{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(width),
                  static_cast<Uint16>(height)};
    SDL_FillRect(EditablePicture(), &area, ResourceManager::Instance().GetBackgroundColor());
}

// The ball runs in from the entry edge in the first half of the passage and out to the exit edge in the
// second. `fromEdge` is how far it is from that edge toward the middle and `toEdge` the rest of the way (both
// as fractions of the side), so no fraction is ever recomputed and the pixels come out the same either way.
void Tile::PlaceBall(Ball& ball, float ratio, int entry, int exit) const {
    const float remaining = 1.0f - ratio;
    if (ratio >= 0.5f) {
        CenterOnSpoke(ball, exit, remaining, ratio);  // a dead end keeps the ball where it is
    } else if (entry == Centre) {
        ball.SetPosition(-1000, -1000);  // still inside the start tile: not shown
    } else {
        CenterOnSpoke(ball, entry, ratio, remaining);
    }
}

void Tile::CenterOnSpoke(Ball& ball, int side, float fromEdge, float toEdge) const {
    const int x = rect.x;
    const int y = rect.y;
    const int middleX = (ChannelEdge(Left) + ChannelEdge(Right)) / 2;
    const int middleY = (ChannelEdge(Up) + ChannelEdge(Down)) / 2;
    switch (side) {
        case Up:
            ball.CenterAt(x + middleX, y + PartOfSide<float>(fromEdge, GetHeight()));
            break;
        case Right:
            ball.CenterAt(x + PartOfSide<float>(toEdge, GetWidth()), y + middleY);
            break;
        case Down:
            ball.CenterAt(x + middleX, y + PartOfSide<float>(toEdge, GetHeight()));
            break;
        case Left:
            ball.CenterAt(x + PartOfSide<float>(fromEdge, GetWidth()), y + middleY);
            break;
        default:
            break;
    }
}

int Tile::ChannelEdge(int side) const {
    const int w = GetWidth();
    const int h = GetHeight();
    switch (side) {
        case Up:
            return 4 * h / 10;
        case Right:
            return 6 * w / 10;
        case Down:
            return 6 * h / 10;
        case Left:
            return 4 * w / 10;
        default:
            return -1;
    }
}

bool Tile::HasFlowed() const {
    for (const auto& [key, flow] : flows) {
        if (flow->GetProgress() != 0) return true;
    }
    return false;
}

bool Tile::HasValuedNeighbour() const {
    for (const auto& [side, tile] : neighbours) {
        if (tile && tile->GetValue() != 0) return true;
    }
    return false;
}

void Tile::DrawBorder(Uint32 lineColour, int count) {
    const int w = GetWidth();
    const int h = GetHeight();
    if (count == 0) count = w / 20;
    ResourceManager& resources = ResourceManager::Instance();
    for (int i = 0; i < count; ++i) {
        Log(4) << "DrawBorder: i==" << i << " , width/height: " << w << "/" << h << std::endl;
        SDL_Surface* picture = EditablePicture();
        if (!picture) continue;  // the lines would land on the display itself
        resources.DrawLine(i, i, w - i, i, lineColour, picture);
        resources.DrawLine(i, h - i, w - i, h - i, lineColour, picture);
        resources.DrawLine(i, i, i, h - i, lineColour, picture);
        resources.DrawLine(w - i, i, w - i, h - i, lineColour, picture);
    }
    dirty = true;
}

void Tile::SetColour(const std::string& colourName) {
    const std::size_t blue = imageName.rfind("blue");
    if (blue == std::string::npos) {
        Log(0) << "ERROR: no 'blue' in filename ('" << imageName << "')" << std::endl;
    } else {
        LoadTileImage(imageName.substr(0, blue) + colourName + imageName.substr(blue + 4));
    }

    if (colourName == "green") {
        colour = Green;
    } else if (colourName == "yellow") {
        colour = Yellow;
    } else if (colourName == "red") {
        colour = Red;
    } else {
        Log(0) << "ERROR: unknown color: '" << colourName << "'" << std::endl;
        return;
    }
    value = rules::ColouredValue(colour, value);
    for (const auto& [key, flow] : flows) {
        flow->SetCooling(rules::ColouredCooling(colour, flow->GetCooling()));
        flow->SetDuration(rules::ColouredPassageMs(colour, flow->GetDuration()));
    }
}

FlowSegment& Tile::AddFlow(int key, int acceptedEntry, int exit) {
    auto flow = std::make_unique<FlowSegment>();
    flow->SetAcceptedEntry(acceptedEntry);
    flow->SetExitSide(exit);
    FlowSegment& added = *flow;
    const auto at = std::lower_bound(flows.begin(), flows.end(), key,
                                     [](const auto& entry, int side) { return entry.first < side; });
    if (at != flows.end() && at->first == key) {
        at->second = std::move(flow);
    } else {
        flows.emplace(at, key, std::move(flow));
    }
    return added;
}

void Tile::LoadTileImage(const std::string& name) {
    imageName = name;
    SetImage(ResourceManager::Instance().GetImage(name));
}
