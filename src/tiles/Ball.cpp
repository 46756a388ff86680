/*
 * Tracks the heat of one coolant ball and the tiles behind it. A running flow sets the
 * temperature, which may sound a warning; a tile handing the ball on appends itself to the chain.
 * Both bonus checks then read that chain from its newest end, so the append must come first.
 */
#include "tiles/Ball.h"

#include <string>

#include "core/Score.h"
#include "media/ResourceManager.h"
#include "tiles/Side.h"
#include "tiles/Tile.h"

namespace {

constexpr int kFirstWarning = 1800;
constexpr int kSecondWarning = 1900;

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

// How many times the tile's value a run of `run` pipes of `colour` is worth; 0 for no bonus.
int RunMultiplier(int colour, int run) {
    struct Row {
        int run;
        int green, yellow, red;
    };
    // Only an exact length matches, so a growing run pays at 3, 6, 9 and 12 and nothing between.
    // Three yellow pipes worth 300 each earn 6 * 300 = 1800 on the third.
    static const Row rows[] = {{3, 3, 6, 9}, {6, 9, 18, 27}, {9, 12, 24, 36}, {12, 20, 40, 60}};
    for (const Row& row : rows) {
        if (row.run != run) continue;
        switch (colour) {
            case Green:
                return row.green;
            case Yellow:
                return row.yellow;
            case Red:
                return row.red;
            default:
                return 0;
        }
    }
    return 0;
}

}  // namespace

Ball::Ball(int initialTemperature) : Sprite(nullptr), temperature(initialTemperature) {
    SetImage(ResourceManager::Instance().GetImage("images/ball.png"));
    if (screen) SetPosition(screen->w, screen->h);
}

void Ball::SetTemperature(int newTemperature) {
    ResourceManager& resources = ResourceManager::Instance();
    // The old temperature is compared before it is overwritten, so each threshold sounds on the
    // upward crossing only, and again after cooling below it. A jump from 1700 to 1950 requests
    // both sounds.
    if (temperature < kFirstWarning && newTemperature >= kFirstWarning)
        resources.PlaySound("sounds/danger.wav", 1);
    if (temperature < kSecondWarning && newTemperature >= kSecondWarning) {
        resources.PlaySound("sounds/danger.wav", 2);
    }
    temperature = newTemperature < 0 ? 0 : newTemperature;
}

void Ball::AddTile(Tile* tile) {
    chain.push_back(tile);
    // A blue tile counts towards the length and breaks a colour run, but awards nothing itself.
    if (tile->GetColour() == Blue) return;
    AwardRunBonus();
    AwardLengthBonus();
}

// The newest tile and those before it of the same colour, up to the first of another colour.
int Ball::RunLength() const {
    // Needs a non-empty chain.
    const int colour = chain.back()->GetColour();
    int run = 0;
    for (auto tile = chain.rbegin(); tile != chain.rend() && (*tile)->GetColour() == colour; ++tile) ++run;
    return run;
}

void Ball::AwardRunBonus() {
    const Tile* newest = chain.back();
    const int run = RunLength();
    const int multiplier = RunMultiplier(newest->GetColour(), run);
    if (multiplier == 0) return;
    Score::Instance().AddWithNotice(multiplier * newest->GetValue(),
                                    std::to_string(run) + " " + ColourWord(newest->GetColour()));
}

void Ball::AwardLengthBonus() {
    struct Bonus {
        std::size_t length;
        int points;
    };
    static const Bonus bonuses[] = {{30, 5000}, {50, 12000}, {66, 20000}};
    for (const Bonus& bonus : bonuses) {
        if (chain.size() == bonus.length) {
            Score::Instance().AddWithNotice(bonus.points, "Length " + std::to_string(bonus.length));
        }
    }
}
