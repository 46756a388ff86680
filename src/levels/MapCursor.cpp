/*
 * Keeps the cursor's position solely as the pixel position of its animation, whose frame size
 * doubles as the cell size. Key events and per-frame control readings feed the held directions.
 * StepHeld then turns the directions that are due into one move of the animation.
 */
#include "levels/MapCursor.h"

#include "core/Controls.h"
#include "core/JoystickLayout.h"
#include "media/Animation.h"
#include "media/ResourceManager.h"

namespace {

constexpr int kFramesPerSecond = 20;

}  // namespace

MapCursor::MapCursor(int left, int columns, int rows) : left(left), columns(columns), rows(rows) {
    animation = std::make_unique<Animation>(ResourceManager::Instance().GetImage(kImage));
    animation->AddFrames("images/animations/cursor-", 1, 20);
    animation->SetFrameRate(kFramesPerSecond);
}

// Defined here because the header only forward-declares Animation, and unique_ptr needs the
// complete type to delete it.
MapCursor::~MapCursor() = default;

void MapCursor::PlaceOn(int column, int row) {
    animation->SetPosition(left + column * animation->GetWidth(), row * animation->GetHeight());
}

int MapCursor::GetX() const { return animation->GetX(); }
int MapCursor::GetY() const { return animation->GetY(); }

bool MapCursor::OnKeyDown(SDLKey key) { return held.OnKeyDown(key); }
void MapCursor::OnKeyUp(SDLKey key) { held.OnKeyUp(key); }

void MapCursor::ReadControls() {
    const Controls& controls = Controls::Instance();
    held.ReadAxes(controls.GetAxis(kAxisVertical), controls.GetAxis(kAxisHorizontal));
    held.ReadHat(controls.GetHat());
}

void MapCursor::StepHeld() {
    const Uint32 now = SDL_GetTicks();
    const int stepX = animation->GetWidth();
    const int stepY = animation->GetHeight();
    int nextX = animation->GetX();
    int nextY = animation->GetY();
    // Steps add up in nextX and nextY, so up and right due together give one diagonal move. With
    // left 80, 10 columns and 48-pixel cells, the last column starts at 80 + 9 * 48 = 512, where a
    // right step changes nothing.
    held.StepDue(now, [&](int dx, int dy) {
        if (dy < 0 && nextY > 0) nextY -= stepY;
        if (dy > 0 && nextY < (rows - 1) * stepY) nextY += stepY;
        if (dx < 0 && nextX > left) nextX -= stepX;
        if (dx > 0 && nextX < left + (columns - 1) * stepX) nextX += stepX;
    });
    animation->SetPosition(nextX, nextY);
}

void MapCursor::Start() { animation->Start(-1); }
void MapCursor::Stop() { animation->Stop(); }
void MapCursor::Animate() { animation->Animate(); }
void MapCursor::Draw() { animation->Draw(); }
