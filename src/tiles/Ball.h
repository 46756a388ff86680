#pragma once

#include <vector>

#include "media/Sprite.h"

class Tile;

// A coolant front: the small picture that runs through the pipes, carrying a temperature. It remembers the
// tiles it has passed and awards the bonuses for runs of one pipe colour and for long chains.
class Ball : public Sprite {
public:
    // Waits just outside the screen's lower right corner until its first passage places it.
    explicit Ball(int temperature);

    // Plays the danger sound when rising past 1800 (once) and 1900 (twice); stored never below 0.
    void SetTemperature(int newTemperature);
    int GetTemperature() const { return temperature; }

    // A tile the ball has passed and that has a neighbour to take it next; awards the chain bonuses.
    void AddTile(Tile* tile);
    // Oldest first; a tile passed twice is in it twice. The tiles are borrowed.
    const std::vector<Tile*>& GetChain() const { return chain; }

private:
    int RunLength() const;
    void AwardRunBonus();
    void AwardLengthBonus();

    int temperature;
    std::vector<Tile*> chain;
};
