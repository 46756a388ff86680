/*
 * Draws one of four outlets and derives both flows and the picture from that single draw, so they
 * agree on the side.
 */
#include "tiles/StartTile.h"

#include "core/Random.h"
#include "tiles/Rules.h"

namespace {

struct Outlet {
    int side;
    char letter;
};

// Indexed by a random number mod 4.
constexpr Outlet kOutlets[] = {{Up, 'u'}, {Right, 'r'}, {Down, 'd'}, {Left, 'l'}};

}  // namespace

StartTile::StartTile() {
    const Outlet& drawn = kOutlets[Random::Of(Random::Stream::Level).Below(4)];
    outlet = drawn.side;
    SetReplaceable(false);
    AddFlow(outlet, Any, None);
    // Launch enters by this key; with Up drawn, the coolant exits Up after 1500 ms.
    AddFlow(Centre, Any, outlet).SetDuration(rules::kStartPassageMs);
    LoadTileImage(std::string("images/pipes/start") + drawn.letter + ".png");
}

bool StartTile::Launch(Ball* ball) { return Enter(Centre, ball); }
