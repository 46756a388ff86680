#pragma once

#include <array>

class Tile;

// One cell of the board, or one piece in hand, as a player reads it from its picture: where coolant may come
// in and where it then goes, what a passage does to the coolant's temperature and how long it takes, and
// whether the cell may still be laid on.
struct PipeCell {
    enum class State {
        Empty,  // nothing laid yet
        Laid,   // a piece the player laid that the coolant has not entered: it may be replaced
        Fixed,  // a preset piece, a rock, a start tile or a tile the coolant has entered
    };
    static constexpr int kRefuses = -1;

    State state = State::Empty;
    // By entry side (Up to Left): the exit side, None for a passage that ends in the tile, kRefuses when
    // coolant from that side is refused.
    std::array<int, 7> exitFrom{kRefuses, kRefuses, kRefuses, kRefuses, kRefuses, kRefuses, kRefuses};
    std::array<int, 7> coolingFrom{};   // by entry side: the fall of the temperature over the passage
    std::array<int, 7> durationFrom{};  // by entry side: the passage's length in ms
    int value = 0;
    int colour = 0;
    bool entered = false;  // the coolant has passed some of it

    bool Accepts(int side) const { return side >= 0 && side < 7 && exitFrom[side] != kRefuses; }
    bool operator==(const PipeCell& other) const {
        return state == other.state && exitFrom == other.exitFrom && coolingFrom == other.coolingFrom &&
               durationFrom == other.durationFrom && value == other.value && colour == other.colour &&
               entered == other.entered;
    }
    bool operator!=(const PipeCell& other) const { return !(*this == other); }

    // What `tile` shows; the tile itself tells a piece laid by the player (replaceable, with a value) from a
    // fixed one.
    static PipeCell Read(const Tile& tile);
};
