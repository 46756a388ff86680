#pragma once

// The sides of a tile. Sides are plain integers throughout, because a tile keys its flows by the side the
// coolant enters through, and the numbering is fixed: the start tile's own flow is keyed by Centre.
enum Side : int {
    None = 0,    // no side: the accepted entry of a closed flow, the exit of a dead end
    Any = 1,     // only as a flow's accepted entry: coolant from the side the flow is keyed by
    Centre = 2,  // the middle of the start tile, where its coolant comes from
    Up = 3,
    Right = 4,
    Down = 5,
    Left = 6,
};

// Every piece is blue when built; a colour given to the factory turns it.
enum PipeColour : int {
    Blue = 0,
    Green = 1,
    Yellow = 2,
    Red = 3,
};

// The facing side: Up and Down, Left and Right swap; Any stays Any; everything else has none.
constexpr int Opposite(int side) {
    switch (side) {
        case Up:
            return Down;
        case Down:
            return Up;
        case Left:
            return Right;
        case Right:
            return Left;
        case Any:
            return Any;
        default:
            return None;
    }
}
