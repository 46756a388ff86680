/*
 * Shows help pictures as overlays that block until confirmed. ShowHelp and ShowLevelHelp hand
 * their pages to ShowOverlay one by one and look for a quit request before each, while
 * PagesStillToShow only gathers file names and draws nothing. Of these functions only
 * ShowLevelHelp clears a level's pending mark, once its pages are through.
 */
#include "screens/HelpPages.h"

#include <SDL/SDL.h>

#include <iterator>

#include "core/AppState.h"
#include "core/Controls.h"
#include "core/QuitRequest.h"
#include "levels/CampaignTable.h"
#include "levels/Level.h"
#include "levels/LevelMap.h"
#include "media/Display.h"
#include "media/ResourceManager.h"
#include "media/SurfaceTools.h"

namespace {

const char* const kGeneralHelpPages[] = {"images/help/mainhelp.png", "images/help/mainhelp-2.png",
                                         "images/help/mainhelp-3.png", "images/help/mainhelp-4.png"};

// Pages are laid out for the handheld's screen, whatever the display's actual size.
constexpr int kScreenCentreX = 160;
constexpr int kScreenCentreY = 120;

}  // namespace

int ShowHelp(int state) {
    if (state != StateMainMenu) return state;
    for (const char* page : kGeneralHelpPages) {
        if (QuitRequested()) break;
        ShowOverlay(page);
    }
    return state;
}

void ShowOverlay(const std::string& imageFile) {
    SDL_Surface* display = ResourceManager::Instance().GetScreen();
    if (!display) return;
    // Copied before the page is drawn, or the page itself would be in the copy; keeping the
    // display's format lets the pixels come back unchanged.
    SDL_Surface* underneath = SDL_ConvertSurface(display, display->format, SDL_SWSURFACE);
    SDL_Surface* page = ResourceManager::Instance().GetImage(imageFile);
    if (page) {
        if (underneath) SDL_BlitSurface(underneath, nullptr, display, nullptr);
        BlitCentred(page, display, kScreenCentreX, kScreenCentreY);
        Display::Instance().MarkAllChanged();
        WaitForConfirm();
    }
    if (underneath) {
        SDL_BlitSurface(underneath, nullptr, display, nullptr);
        SDL_FreeSurface(underneath);
    }
    Display::Instance().MarkAllChanged();
}

void ShowLevelHelp(Level* level) {
    if (!level->IsHelpPending()) return;
    for (const std::string& page : level->GetHelpImages()) {
        // Pages not seen because the game is ending are still due next time.
        if (QuitRequested()) return;
        ShowOverlay(page);
    }
    // Asked again because a quit during the last page still ends the loop normally, and the help
    // must then stay pending.
    if (!QuitRequested()) level->ClearHelpPending();
}

std::vector<std::string> PagesStillToShow(const LevelMap& map) {
    std::vector<std::string> pages;
    for (const CampaignRow& row : CampaignTable()) {
        const Level* level = map.GetLevel(row.x, row.y);
        // Rows without a level on the map are passed over, as are levels whose help is no longer
        // pending.
        if (!level || !level->IsHelpPending()) continue;
        pages.insert(pages.end(), level->GetHelpImages().begin(), level->GetHelpImages().end());
    }
    pages.insert(pages.end(), std::begin(kGeneralHelpPages), std::end(kGeneralHelpPages));
    return pages;
}
