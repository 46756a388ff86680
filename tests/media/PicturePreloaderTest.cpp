/*
 * Checks that pictures loaded ahead equal those loaded on the spot, and when the work ahead is
 * done. A thread decodes the listed files in order, ConvertAhead converts one band of a decoded
 * picture for each call, and Take hands a picture over once, finishing what is still to do. Since
 * the thread's progress varies, tests that count bands first take the last listed picture, which
 * means all decoding is over. The ResourceManager tests follow the same path through GetImage and
 * the frame delay, and the last test checks the order of the help pages to preload.
 */
#include <SDL/SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AppState.h"
#include "core/FrameDelay.h"
#include "levels/CampaignTable.h"
#include "levels/Level.h"
#include "levels/LevelMap.h"
#include "media/PicturePreloader.h"
#include "media/ResourceManager.h"
#include "media/SurfaceTools.h"
#include "screens/HelpPages.h"
#include "support/Fixtures.h"
#include "support/LogCapture.h"
#include "support/SamePicture.h"

using testing::ElementsAre;
using testing::StartsWith;

namespace {

// The picture GetImage makes when it loads on the spot.
OwnedSurface LoadedOnTheSpot(const std::string& file) {
    const OwnedSurface decoded(IMG_Load(file.c_str()));
    return testsupport::DisplayFormatOf(decoded.get());
}

// The bottom right pixel of the 3 x 2 picture gets the transparent colour, so that its conversion
// has to set a colour key, which the comparison then covers.
void WriteKeyedPicture(const std::string& file) {
    SDL_Surface* picture = testsupport::MakeSurface(3, 2, 40, 80, 120);
    SDL_Rect corner{2, 1, 1, 1};
    SDL_FillRect(picture, &corner, SDL_MapRGB(picture->format, kColorKeyRed, kColorKeyGreen, kColorKeyBlue));
    testsupport::WritePicture(file, picture);
    SDL_FreeSurface(picture);
}

std::vector<std::string> HelpPagesOfAFreshCampaign() {
    LevelMap map;
    map.BuildCampaign();
    return PagesStillToShow(map);
}

// A help page is 220 rows high.
constexpr int kBandsAPage = (220 + PicturePreloader::kRowsABand - 1) / PicturePreloader::kRowsABand;

// Counts the calls that had a band to convert, up to the first that had none. The limit keeps a
// preloader that never runs dry from hanging the test.
int BandsConvertedAhead(PicturePreloader& preloader) {
    int bands = 0;
    while (preloader.ConvertAhead() && bands < 10000) ++bands;
    return bands;
}

TEST(PicturePreloader, EveryHelpPageAndAKeyedPictureComeOutAsLoadedOnTheSpotHoweverFarConvertedAhead) {
    std::vector<std::string> files = HelpPagesOfAFreshCampaign();
    WriteKeyedPicture("pics/keyed-ahead.png");
    files.push_back("pics/keyed-ahead.png");
    PicturePreloader preloader(files);
    int bandsBetween = 0;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        // Taken before, during or after its conversion, as far as the thread has got.
        for (int band = 0; band < bandsBetween; ++band) preloader.ConvertAhead();
        // The count starts at 0, so the first page is taken with no band converted by the test,
        // and it can reach kBandsAPage + 2, more than a whole page needs. The steps of 5 spread
        // the takes over different stages of a conversion.
        bandsBetween = (bandsBetween + 5) % (kBandsAPage + 3);
        const OwnedSurface ahead = preloader.Take(file);
        EXPECT_EQ(testsupport::PictureDifference(ahead.get(), LoadedOnTheSpot(file).get()), "");
    }
    EXPECT_TRUE(LoadedOnTheSpot("pics/keyed-ahead.png")->flags & SDL_SRCCOLORKEY);  // the key was compared
}

TEST(PicturePreloader, ConvertsTheDecodedPicturesInTheListsOrderABandAtATime) {
    const std::vector<std::string> files = HelpPagesOfAFreshCampaign();
    ASSERT_GE(files.size(), 3u);
    PicturePreloader preloader(files);
    // Waiting for the last picture waits for every picture's decoding.
    EXPECT_EQ(testsupport::PictureDifference(preloader.Take(files.back()).get(),
                                             LoadedOnTheSpot(files.back()).get()),
              "");
    // The last page is already taken, so only the others are left to convert, each costing its
    // full number of bands.
    EXPECT_EQ(BandsConvertedAhead(preloader), kBandsAPage * static_cast<int>(files.size() - 1));
    EXPECT_FALSE(preloader.ConvertAhead());
    for (std::size_t page = 0; page + 1 < files.size(); ++page) {
        SCOPED_TRACE(files[page]);
        EXPECT_EQ(testsupport::PictureDifference(preloader.Take(files[page]).get(),
                                                 LoadedOnTheSpot(files[page]).get()),
                  "");
    }
}

TEST(PicturePreloader, GivesNothingForAFailedLoadAnUnlistedFileOrASecondTake) {
    testsupport::WritePicture("pics/once-ahead.png", 4, 4, 0, 200, 0);
    PicturePreloader preloader({"pics/missing-ahead.png", "pics/once-ahead.png"});
    // Taking the missing file has to return null instead of waiting for a picture that will never
    // come, and the file listed after it must still load.
    EXPECT_EQ(preloader.Take("pics/missing-ahead.png"), nullptr);
    EXPECT_EQ(preloader.Take("pics/unlisted.png"), nullptr);
    EXPECT_NE(preloader.Take("pics/once-ahead.png"), nullptr);
    EXPECT_EQ(preloader.Take("pics/once-ahead.png"), nullptr);
    // One file failed and the other is taken, so no picture is left to convert.
    EXPECT_FALSE(preloader.ConvertAhead());
}

TEST(PicturePreloader, StopsWhereverTheThreadIsAndFreesWhatWasNotTaken) {
    const std::vector<std::string> files = HelpPagesOfAFreshCampaign();
    { PicturePreloader stoppedAtOnce(files); }
    {
        // The thread stops with pictures decoded ahead, waiting for their conversion.
        PicturePreloader halfTaken(files);
        EXPECT_NE(halfTaken.Take(files.front()), nullptr);
    }
    {
        PicturePreloader halfConverted(files);
        // Taking the third page means the first two are decoded, so half a page's bands are sure
        // to find work, and the preloader is destroyed with a conversion under way.
        EXPECT_NE(halfConverted.Take(files[2]), nullptr);
        for (int band = 0; band < kBandsAPage / 2; ++band) EXPECT_TRUE(halfConverted.ConvertAhead());
    }
    // The sanitizers' leak check sees to the rest.
}

TEST(ResourceManagerPreload, APreloadedPictureIsCachedAndAFailedOneLoggedAsBefore) {
    testsupport::WritePicture("pics/ahead.png", 5, 3, 10, 20, 30);
    ResourceManager& resources = ResourceManager::Instance();
    resources.PreloadImages({"pics/ahead.png", "pics/broken-ahead.png"});
    SDL_Surface* picture = resources.GetImage("pics/ahead.png");
    EXPECT_TRUE(resources.IsCachedImage(picture));
    // The same pointer shows that the second call is served from the cache. A preloader hands a
    // picture over only once, so the cache has to keep it.
    EXPECT_EQ(resources.GetImage("pics/ahead.png"), picture);
    EXPECT_EQ(testsupport::PictureDifference(picture, LoadedOnTheSpot("pics/ahead.png").get()), "");
    LogCapture log;
    // No such file was written, so the preload fails silently and the error is logged only when
    // the picture is asked for.
    EXPECT_EQ(resources.GetImage("pics/broken-ahead.png"), nullptr);
    EXPECT_THAT(log.Err(), StartsWith("ERROR: can't load image 'pics/broken-ahead.png' - "));
    // The ResourceManager is a single shared instance, so its preloading is stopped here to keep
    // it from reaching into other tests.
    resources.StopPreloading();
}

TEST(ResourceManagerPreload, OnlyTheMenusAndTheMapsFramesWorkAheadTheGlyphsFirstThenThePictures) {
    const std::vector<std::string> files = HelpPagesOfAFreshCampaign();
    const std::vector<std::string> three = {files[0], files[1], files[2]};
    ResourceManager& resources = ResourceManager::Instance();
    // Uses up glyph work that earlier tests may have left in the shared ResourceManager, as it
    // would upset the count of frames below.
    while (resources.WarmUpNextGlyph()) {
    }
    resources.WarmUpGlyphs("LCD", "0123");  // the font's opening and four glyphs
    resources.PreloadImages(three);
    ASSERT_NE(resources.GetImage(three[2]), nullptr);  // every picture decoded
    // These are more frames than all the waiting work has pieces, so if play or splash frames did
    // any of it, too little would be left at the end.
    for (int frame = 0; frame < 3 * kBandsAPage; ++frame) {
        FrameDelay(StatePlay);  // a fade's steps, the play screen, a help page waiting
        FrameDelay(StateSplash);
    }
    // Seven frames do one piece each: five go to the glyphs (one opening and four characters) and
    // the last two convert a band each.
    for (int frame = 0; frame < 3; ++frame) FrameDelay(StateMainMenu);
    for (int frame = 0; frame < 4; ++frame) FrameDelay(StateLevelMap);
    EXPECT_FALSE(resources.WarmUpNextGlyph());
    int left = 0;
    while (resources.ConvertAhead() && left < 10000) ++left;
    // The third page was taken by GetImage, so two pages remained, less the two bands converted by
    // the menu and map frames.
    EXPECT_EQ(left, 2 * kBandsAPage - 2);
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
    // Counted before the level's help is marked as shown, so the expected drop in the list doesn't
    // depend on what ClearHelpPending does to the level.
    const std::size_t levelOnePages = first->GetHelpImages().size();
    first->ClearHelpPending();
    const std::vector<std::string> after = PagesStillToShow(map);
    ASSERT_EQ(after.size(), fresh.size() - levelOnePages);
    EXPECT_NE(after.front(), "images/help/level1-1.png");
}

}  // namespace
