/*
 * Draws a random outlet and builds two flows, one from the middle out and one back in to a dead
 * end.
 */
#include "tiles/StartTile.h"

#include <cstdlib>

namespace {

constexpr int kFirstFlowMs = 1500;

struct Outlet {
    int side;
    char letter;
};

// Indexed by a random number mod 4.
constexpr Outlet kOutlets[] = {{Up, 'u'}, {Right, 'r'}, {Down, 'd'}, {Left, 'l'}};

}  // namespace

StartTile::StartTile() {
    const Outlet& drawn = kOutlets[rand() % 4];
    outlet = drawn.side;
    SetReplaceable(false);
    AddFlow(outlet, Any, None);
    AddFlow(Centre, Any, outlet).SetDuration(kFirstFlowMs);
    LoadTileImage(std::string("images/pipes/start") + drawn.letter + ".png");
}

// Launching goes through Enter, so it scores too.
bool StartTile::Launch(Ball* ball) { return Enter(Centre, ball); }
