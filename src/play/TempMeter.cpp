#include "play/TempMeter.h"

#include <cmath>

#include "media/Display.h"
#include "media/ResourceManager.h"
#include "tiles/Ball.h"
#include "tiles/Rules.h"

namespace {

// The needle's pixel value; on the 16-bit display only its low 16 bits are written.
constexpr Uint32 kNeedleColour = 0x123456FF;

}  // namespace

TempMeter::TempMeter(int x, int y) : Sprite(nullptr) {
    SetPosition(x, y);
    SetImage(ResourceManager::Instance().GetImage("images/backgrounds/tempmeter.png"));
}

void TempMeter::AddBall(Ball* ball) { readings[ball] = -1; }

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
    for (auto& [ball, reading] : readings) {
        reading = ball->GetTemperature();
        DrawNeedle(reading);
    }
    if (!readings.empty() && AllCooledDown())
        ResourceManager::Instance().PlaySound("sounds/shortlaser.wav", 1);
    if (screen) Display::Instance().MarkChanged(rect.x, rect.y, GetWidth(), GetHeight());
}

// The scale sweeps 250 degrees clockwise from down-left (0) through straight up (1000) to down-right (2000).
void TempMeter::DrawNeedle(int temperature) {
    const int halfWidth = GetWidth() / 2;
    const int centreX = rect.x + halfWidth;
    const int centreY = rect.y + GetHeight() / 2;
    const float degrees = static_cast<float>(temperature) / static_cast<float>(rules::kOverheated) * 250.0f - 215.0f;
    const float radians = static_cast<float>(degrees * 3.14159265359 / 180.0);
    const float length = static_cast<float>(halfWidth);
    const int endX = centreX + static_cast<int>(length * std::cos(radians));
    const int endY = centreY + static_cast<int>(length * std::sin(radians));
    ResourceManager::Instance().DrawLine(centreX, centreY, endX, endY, kNeedleColour);
}

bool TempMeter::AllCooledDown() const {
    for (const auto& [ball, reading] : readings) {
        if (ball->GetTemperature() != 0) return false;
    }
    return true;
}
