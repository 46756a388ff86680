/*
 * Builds a tile from a name such as "red-corners": an optional colour, a dash, then a kind or a
 * group of kinds. Create tries the exact kind first and draws from a group only when that fails,
 * then applies the colour to the finished tile.
 */
#include "tiles/TileFactory.h"

#include <ostream>

#include "core/Log.h"
#include "core/Random.h"
#include "tiles/EmptyTile.h"
#include "tiles/PipeTile.h"
#include "tiles/RockTile.h"
#include "tiles/StartTile.h"

namespace {

// Null tells Create that the name is no single kind and may be a group.
std::unique_ptr<Tile> CreateKind(const std::string& kind) {
    if (kind == "empty") return std::make_unique<EmptyTile>();
    if (const PipeTile::Kind* pipe = PipeTile::FindKind(kind)) return std::make_unique<PipeTile>(*pipe);
    if (kind == "rock") return std::make_unique<RockTile>();
    if (kind == "start") return std::make_unique<StartTile>();
    return nullptr;
}

// One draw of the random generator per group piece; an empty name for no group.
std::string DrawFromGroup(const std::string& group) {
    if (group == "straight") {
        static const char* const straights[] = {"vertical", "horizontal"};
        // The bound passed to Below must match the array's size, and the order of the entries
        // decides which kind a draw gives.
        return straights[Random::Of(Random::Stream::Level).Below(2)];
    }
    if (group == "oneways") {
        static const char* const oneways[] = {"ud", "du", "lr", "rl"};
        return oneways[Random::Of(Random::Stream::Level).Below(4)];
    }
    if (group == "corners") {
        static const char* const corners[] = {"urcorner", "ulcorner", "llcorner", "lrcorner"};
        return corners[Random::Of(Random::Stream::Level).Below(4)];
    }
    return "";
}

}  // namespace

std::unique_ptr<Tile> TileFactory::Create(const std::string& fullName) {
    std::string name = fullName;
    std::string colourName;
    const std::size_t dash = name.find('-');
    const bool coloured = dash != std::string::npos;
    if (coloured) {
        colourName = name.substr(0, dash);
        name = name.substr(dash + 1);
    }

    std::unique_ptr<Tile> tile = CreateKind(name);
    if (!tile) {
        const std::string drawn = DrawFromGroup(name);
        if (!drawn.empty()) tile = CreateKind(drawn);
    }
    if (!tile) {
        Log(0) << "ERROR: Invalid tile type to create: " << name << std::endl;
        return nullptr;
    }
    // Colouring has to follow construction, because it rescales the value and flows the
    // constructor set up.
    if (coloured) tile->SetColour(colourName);
    // For a group this is the group's name, "corners" for instance, not the kind drawn.
    tile->SetKindName(name);
    return tile;
}
