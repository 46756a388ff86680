#pragma once

// The rules of the game, once: what a piece is worth and how it cools by its colour, the bonuses for runs of
// one colour and for long chains, the crossing bonus, the temperature limits, the laying time and the bot's
// pace. The tiles, the coolant fronts, the play screen, the meter and the bot all read them here, so the bot
// can never play a game other than the player's.

#include "tiles/Side.h"

namespace rules {

// ---- Temperatures ----
constexpr int kOverheated = 2000;  // a front this hot loses the level at once
constexpr int kCold = 0;           // every front must reach it for a win; none goes below it
constexpr int kFirstWarning = 1800;   // the danger sound once
constexpr int kSecondWarning = 1900;  // and twice

// ---- Times, in ms of game time ----
constexpr int kLayingMs = 25000;        // from the level's start until the coolant runs
constexpr int kStartPassageMs = 1500;   // through the start tile
constexpr int kPassageMs = 3000;        // through a blue pipe; a green one takes twice as long
constexpr int kBotStepMs = 150;         // the bot moves the cursor or lays a piece no faster than this

// ---- A blue piece, before its colour ----
constexpr int kPieceValue = 100;    // points when the coolant enters it
constexpr int kPassageCooling = 100;  // degrees it takes off a front over one passage

// The second passage through a tile scores its value this many times over, as a "Crossing".
constexpr int kCrossingFactor = 5;

// Green pieces are worth half and cool half as much over twice the time; yellow ones are worth three times
// as much and do not cool; red ones are worth ten times as much and heat as much as a blue one cools.
constexpr int ColouredValue(int colour, int blueValue) {
    switch (colour) {
        case Green:
            return static_cast<int>(blueValue * 0.5);
        case Yellow:
            return blueValue * 3;
        case Red:
            return blueValue * 10;
        default:
            return blueValue;
    }
}

constexpr int ColouredCooling(int colour, int blueCooling) {
    switch (colour) {
        case Green:
            return static_cast<int>(blueCooling * 0.5);
        case Yellow:
            return 0;
        case Red:
            return -blueCooling;
        default:
            return blueCooling;
    }
}

constexpr int ColouredPassageMs(int colour, int blueMs) { return colour == Green ? blueMs * 2 : blueMs; }

// How many times the tile's value a run of `run` pipes of `colour` is worth, awarded when the run reaches
// exactly 3, 6, 9 or 12; 0 for no bonus (and always for blue).
constexpr int RunMultiplier(int colour, int run) {
    constexpr int multipliers[4][4] = {{0, 0, 0, 0}, {3, 9, 12, 20}, {6, 18, 24, 40}, {9, 27, 36, 60}};
    if (colour < Green || colour > Red || run < 3 || run > 12 || run % 3 != 0) return 0;
    return multipliers[colour][run / 3 - 1];
}

// The points for a front's chain reaching exactly `length` tiles; 0 for no bonus.
constexpr int ChainBonus(int length) {
    switch (length) {
        case 30:
            return 5000;
        case 50:
            return 12000;
        case 66:
            return 20000;
        default:
            return 0;
    }
}

// Laying a piece over one the coolant has not reached costs half the old piece's value.
constexpr int ReplacingCost(int value) { return value / 2; }

}  // namespace rules
