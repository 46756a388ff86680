/*
 * Keeps a coolant front's temperature and the chain of tiles behind it. AddTile appends first and
 * then lets the two bonus methods read the grown chain, whose newest tile sets the colour and
 * value of the run. The amounts come from the rules and go to the shared Score.
 */
#include "tiles/Ball.h"

#include <string>

#include "core/Score.h"
#include "media/ResourceManager.h"
#include "tiles/Rules.h"
#include "tiles/Side.h"
#include "tiles/Tile.h"

namespace {

const char* ColourWord(int colour) {
    switch (colour) {
        case Green:
            return "greens";
        case Yellow:
            return "yellows";
        case Red:
            return "reds";
        default:
            return "";
    }
}

}  // namespace

Ball::Ball(int initialTemperature) : Sprite(nullptr), temperature(initialTemperature) {
    SetImage(ResourceManager::Instance().GetImage("images/ball.png"));
    if (screen) SetPosition(screen->w, screen->h);
}

void Ball::SetTemperature(int newTemperature) {
    ResourceManager& resources = ResourceManager::Instance();
    // Old and new values are compared, so a warning sounds only on the way up; a jump from 1700 to
    // 1950 sets off both. The old temperature must therefore stay in place until the last line.
    if (temperature < rules::kFirstWarning && newTemperature >= rules::kFirstWarning)
        resources.PlaySound("sounds/danger.wav", 1);
    if (temperature < rules::kSecondWarning && newTemperature >= rules::kSecondWarning) {
        resources.PlaySound("sounds/danger.wav", 2);
    }
    temperature = newTemperature < rules::kCold ? rules::kCold : newTemperature;
}

void Ball::AddTile(Tile* tile) {
    chain.push_back(tile);
    // A blue tile adds to the length and breaks a run, but no bonus is checked on its step.
    if (tile->GetColour() == Blue) return;
    AwardRunBonus();
    AwardLengthBonus();
}

// The newest tile and those before it of the same colour, up to the first of another colour.
int Ball::RunLength() const {
    const int colour = chain.back()->GetColour();
    int run = 0;
    for (auto tile = chain.rbegin(); tile != chain.rend() && (*tile)->GetColour() == colour; ++tile) ++run;
    return run;
}

void Ball::AwardRunBonus() {
    const Tile* newest = chain.back();
    const int run = RunLength();
    const int multiplier = rules::RunMultiplier(newest->GetColour(), run);
    // A third green in a row, worth 50, earns 3 * 50 = 150; the fourth and fifth earn nothing.
    if (multiplier == 0) return;
    Score::Instance().AddWithNotice(multiplier * newest->GetValue(),
                                    std::to_string(run) + " " + ColourWord(newest->GetColour()));
}

void Ball::AwardLengthBonus() {
    const int length = static_cast<int>(chain.size());
    // The chain only grows, so a ball meets each exact length once.
    const int bonus = rules::ChainBonus(length);
    if (bonus != 0) Score::Instance().AddWithNotice(bonus, "Length " + std::to_string(length));
}
