/*
 * Draws the gauge and one needle per coolant front. Tick compares each ball's temperature with the
 * reading stored at the last Draw and redraws on a difference; Draw stores the new readings as it
 * paints, which settles the difference. The balls are borrowed, so they must stay alive as long as
 * the meter ticks.
 */
#include "play/TempMeter.h"

#include <algorithm>
#include <cmath>

#include "media/Display.h"
#include "media/ResourceManager.h"
#include "play/FrontColours.h"
#include "tiles/Ball.h"
#include "tiles/Rules.h"

namespace {

// How much shorter each later front's needle is than the one before.
constexpr int kNeedleStep = 7;

}  // namespace

TempMeter::TempMeter(int x, int y) : Sprite(nullptr) {
    SetPosition(x, y);
    SetImage(ResourceManager::Instance().GetImage(kPicture));
}

// The -1 lies off the scale, so the next Tick finds a difference and draws.
void TempMeter::AddBall(Ball* ball) { readings.emplace_back(ball, -1); }

void TempMeter::Tick() {
    Refresh();
    for (const auto& [ball, reading] : readings) {
        if (ball->GetTemperature() != reading) {
            Draw();
            return;
        }
    }
}

void TempMeter::Draw() {
    Blit();
    int front = 0;
    for (auto& [ball, reading] : readings) {
        reading = ball->GetTemperature();
        DrawNeedle(front++, reading);
    }
    // AllCooledDown is also true without fronts, so an empty meter needs its own check to stay
    // silent.
    if (!readings.empty() && AllCooledDown())
        ResourceManager::Instance().PlaySound("sounds/shortlaser.wav", 1);
    if (screen) Display::Instance().MarkChanged(rect.x, rect.y, GetWidth(), GetHeight());
}

// The scale sweeps 250 degrees clockwise from down-left (0) through straight up (1000) to down-right (2000).
void TempMeter::DrawNeedle(int front, int temperature) {
    const int halfWidth = GetWidth() / 2;
    const int centreX = rect.x + halfWidth;
    const int centreY = rect.y + GetHeight() / 2;
    // Screen y grows downwards, so -90 degrees points up: 1000 / 2000 * 250 - 215 = -90.
    const float degrees = static_cast<float>(temperature) / static_cast<float>(rules::kOverheated) * 250.0f - 215.0f;
    const float radians = static_cast<float>(degrees * 3.14159265359 / 180.0);
    // With a half width of 30, fronts 0 to 3 get lengths 30, 23, 16 and 10, the last held at a
    // third.
    const float length = static_cast<float>(std::max(halfWidth - front * kNeedleStep, halfWidth / 3));
    const int endX = centreX + static_cast<int>(length * std::cos(radians));
    const int endY = centreY + static_cast<int>(length * std::sin(radians));
    const Uint32 colour = FrontColours::Pixel(screen ? screen->format : nullptr, front);
    ResourceManager::Instance().DrawLine(centreX, centreY, endX, endY, colour);
}

bool TempMeter::AllCooledDown() const {
    for (const auto& [ball, reading] : readings) {
        if (ball->GetTemperature() != 0) return false;
    }
    return true;
}
