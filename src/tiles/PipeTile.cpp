/*
 * Turns a kind name into a pipe: FindKind looks up the table row, and the constructor adds one
 * flow for each entry side in it.
 */
#include "tiles/PipeTile.h"

namespace {

// A closed side refuses all coolant; it exists so that a one-way piece met from its exit side scores and
// leaks.
const PipeTile::Kind kKinds[] = {
    {"ud", {{Up, Up, Down}, {Down, None, None}}, 2},
    {"du", {{Up, None, None}, {Down, Down, Up}}, 2},
    {"lr", {{Left, Left, Right}, {Right, None, None}}, 2},
    {"rl", {{Left, None, None}, {Right, Right, Left}}, 2},
    {"horizontal", {{Left, Any, Right}, {Right, Any, Left}}, 2},
    {"vertical", {{Up, Any, Down}, {Down, Any, Up}}, 2},
    {"cross", {{Up, Any, Down}, {Down, Any, Up}, {Left, Any, Right}, {Right, Any, Left}}, 4},
    {"llcorner", {{Left, Any, Down}, {Down, Any, Left}}, 2},
    {"ulcorner", {{Left, Any, Up}, {Up, Any, Left}}, 2},
    {"lrcorner", {{Right, Any, Down}, {Down, Any, Right}}, 2},
    {"urcorner", {{Right, Any, Up}, {Up, Any, Right}}, 2},
};

}  // namespace

const PipeTile::Kind* PipeTile::FindKind(const std::string& name) {
    for (const Kind& kind : kKinds) {
        if (name == kind.name) return &kind;
    }
    return nullptr;
}

PipeTile::PipeTile(const Kind& kind) {
    // Stops at flowCount because the unused rows of a two-flow kind are zero-filled and would add
    // a flow keyed None.
    for (int i = 0; i < kind.flowCount; ++i)
        AddFlow(kind.flows[i].key, kind.flows[i].acceptedEntry, kind.flows[i].exit);
    // The "blue" in the name is what SetColour later replaces to find the coloured picture.
    LoadTileImage(std::string("images/pipes/") + kind.name + "-blue.png");
}
