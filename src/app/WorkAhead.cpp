/*
 * Hands ResourceManager the glyphs of two fonts to warm up and one joint list of pictures to
 * preload.
 */
#include "app/WorkAhead.h"

#include <string>
#include <utility>
#include <vector>

#include "levels/LevelMap.h"
#include "media/GlyphWarmUp.h"
#include "media/ResourceManager.h"
#include "play/PieceQueue.h"
#include "play/TempMeter.h"
#include "screens/HelpPages.h"

void StartWorkAhead(const LevelMap& map) {
    ResourceManager& resources = ResourceManager::Instance();
    for (const char* font : {"LCD", "LCD-small"})
        resources.WarmUpGlyphs(font, GlyphWarmUp::kPrintableCharacters);
    std::vector<std::string> pictures = {PieceQueue::kPicture, TempMeter::kPicture};
    // Picked from `map` as it stands at this call; later changes to it don't alter the list.
    const std::vector<std::string> pages = PagesStillToShow(map);
    pictures.insert(pictures.end(), pages.begin(), pages.end());
    resources.PreloadImages(std::move(pictures));
}
