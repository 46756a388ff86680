#include "tiles/EmptyTile.h"

#include "media/ResourceManager.h"

// The picture's name is not kept: an empty cell is never coloured.
EmptyTile::EmptyTile() {
    SetImage(ResourceManager::Instance().GetImage("images/pipes/empty.png"));
    SetValue(0);
}
