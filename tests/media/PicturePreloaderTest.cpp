#include "media/PicturePreloader.h"

#include <SDL/SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/CampaignTable.h"
#include "levels/Level.h"
#include "levels/LevelMap.h"
#include "media/ResourceManager.h"
#include "media/SurfaceTools.h"
#include "screens/HelpPages.h"
#include "support/Fixtures.h"
#include "support/LogCapture.h"
#include "support/PictureCheck.h"

using testing::ElementsAre;
using testing::StartsWith;

namespace {

// The picture GetImage makes when it loads on the spot.
OwnedSurface LoadedOnTheSpot(const std::string& file) {
    OwnedSurface decoded(IMG_Load(file.c_str()));
    if (!decoded) return nullptr;
    OwnedSurface converted(SDL_DisplayFormat(decoded.get()));
    if (converted) ApplyColorKey(converted.get());
    return converted;
}

void ExpectSamePicture(SDL_Surface* ahead, SDL_Surface* onTheSpot) {
    ASSERT_NE(ahead, nullptr);
    ASSERT_NE(onTheSpot, nullptr);
    EXPECT_EQ(ahead->format->BitsPerPixel, onTheSpot->format->BitsPerPixel);
    EXPECT_EQ(ahead->format->Rmask, onTheSpot->format->Rmask);
    EXPECT_EQ(ahead->format->Gmask, onTheSpot->format->Gmask);
    EXPECT_EQ(ahead->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA | SDL_RLEACCEL),
              onTheSpot->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA | SDL_RLEACCEL));
    EXPECT_EQ(ahead->format->colorkey, onTheSpot->format->colorkey);
    EXPECT_EQ(testsupport::MismatchesBetween(ahead, onTheSpot), 0);
}

void WriteKeyedPicture(const std::string& file) {
    SDL_Surface* picture = testsupport::MakeSurface(3, 2, 40, 80, 120);
    SDL_Rect corner{2, 1, 1, 1};
    SDL_FillRect(picture, &corner, SDL_MapRGB(picture->format, kColorKeyRed, kColorKeyGreen, kColorKeyBlue));
    testsupport::WritePicture(file, picture);
    SDL_FreeSurface(picture);
}

TEST(PicturePreloader, EveryHelpPageAndAKeyedPictureComeOutAsLoadedOnTheSpot) {
    LevelMap map;
    map.BuildCampaign();
    std::vector<std::string> files = PagesStillToShow(map);
    WriteKeyedPicture("pics/keyed-ahead.png");
    files.push_back("pics/keyed-ahead.png");
    PicturePreloader preloader(files);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const OwnedSurface ahead = preloader.Take(file);
        ExpectSamePicture(ahead.get(), LoadedOnTheSpot(file).get());
    }
    EXPECT_TRUE(LoadedOnTheSpot("pics/keyed-ahead.png")->flags & SDL_SRCCOLORKEY);  // the key was compared
}

TEST(PicturePreloader, GivesNothingForAFailedLoadAnUnlistedFileOrASecondTake) {
    testsupport::WritePicture("pics/once-ahead.png", 4, 4, 0, 200, 0);
    PicturePreloader preloader({"pics/missing-ahead.png", "pics/once-ahead.png"});
    EXPECT_EQ(preloader.Take("pics/missing-ahead.png"), nullptr);
    EXPECT_EQ(preloader.Take("pics/unlisted.png"), nullptr);
    EXPECT_NE(preloader.Take("pics/once-ahead.png"), nullptr);
    EXPECT_EQ(preloader.Take("pics/once-ahead.png"), nullptr);
}

TEST(PicturePreloader, StopsAndFreesWhatWasNotTaken) {
    LevelMap map;
    map.BuildCampaign();
    { PicturePreloader stoppedAtOnce(PagesStillToShow(map)); }
    PicturePreloader halfTaken(PagesStillToShow(map));
    EXPECT_NE(halfTaken.Take(PagesStillToShow(map).front()), nullptr);
    // The sanitizers' leak check sees to the rest.
}

TEST(ResourceManagerPreload, APreloadedPictureIsCachedAndAFailedOneLoggedAsBefore) {
    testsupport::WritePicture("pics/ahead.png", 5, 3, 10, 20, 30);
    ResourceManager& resources = ResourceManager::Instance();
    resources.PreloadImages({"pics/ahead.png", "pics/broken-ahead.png"});
    SDL_Surface* picture = resources.GetImage("pics/ahead.png");
    EXPECT_TRUE(resources.IsCachedImage(picture));
    EXPECT_EQ(resources.GetImage("pics/ahead.png"), picture);
    ExpectSamePicture(picture, LoadedOnTheSpot("pics/ahead.png").get());
    LogCapture log;
    EXPECT_EQ(resources.GetImage("pics/broken-ahead.png"), nullptr);
    EXPECT_THAT(log.Err(), StartsWith("ERROR: can't load image 'pics/broken-ahead.png' - "));
    resources.StopPreloading();
}

TEST(HelpPagesStillToShow, LevelOnesPagesFirstTheGeneralHelpLastAndShownLevelsLeftOut) {
    LevelMap map;
    map.BuildCampaign();
    const std::vector<std::string> fresh = PagesStillToShow(map);
    ASSERT_GE(fresh.size(), 9u);
    EXPECT_EQ(fresh.front(), "images/help/level1-1.png");
    EXPECT_THAT(std::vector<std::string>(fresh.end() - 4, fresh.end()),
                ElementsAre("images/help/mainhelp.png", "images/help/mainhelp-2.png",
                            "images/help/mainhelp-3.png", "images/help/mainhelp-4.png"));
    Level* first = map.GetLevel(CampaignTable().front().x, CampaignTable().front().y);
    ASSERT_NE(first, nullptr);
    const std::size_t levelOnePages = first->GetHelpImages().size();
    first->ClearHelpPending();
    const std::vector<std::string> after = PagesStillToShow(map);
    ASSERT_EQ(after.size(), fresh.size() - levelOnePages);
    EXPECT_NE(after.front(), "images/help/level1-1.png");
}

}  // namespace
