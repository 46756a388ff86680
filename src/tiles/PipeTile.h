#pragma once

#include <string>

#include "tiles/Tile.h"

// The eleven kinds of pipe the player lays: one-way and two-way straights, the cross and the four corners,
// each built from its row of a table by kind name. Every pipe is blue when built.
class PipeTile : public Tile {
public:
    struct FlowRow {
        int key;
        int acceptedEntry;
        int exit;
    };
    struct Kind {
        const char* name;  // as the level data writes it: "ud", "cross", "llcorner" ...
        FlowRow flows[4];
        int flowCount;
    };

    // Null for a name that is no pipe kind.
    static const Kind* FindKind(const std::string& name);

    explicit PipeTile(const Kind& kind);
};
