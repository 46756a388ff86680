/*
 * Checks ResourceManager's caches of pictures, fonts and sounds, its volumes, its shuffled music
 * playlist and its drawing of lines and pixels. The manager is a single shared instance, so
 * settings such as volumes last from one case to the next. For music, FinishMusicTrack plays the
 * part of the mixer's thread and only reports the end of a track; the next one starts in a later
 * FrameDelay on the game's thread, which is why the two calls come in that order throughout.
 */
#include "media/ResourceManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>

#include "core/FrameDelay.h"
#include "media/Sprite.h"
#include "support/Fixtures.h"
#include "support/TestSupport.h"

using testing::HasSubstr;
using testing::StartsWith;

namespace {

// Shorthand for the one shared instance.
ResourceManager& Resources() { return ResourceManager::Instance(); }

TEST(ResourceManagerImages, CachesOnFirstLoadAndNeverReadsTheFileAgain) {
    testsupport::WritePicture("pics/once.png", 4, 4, 200, 0, 0);
    SDL_Surface* first = Resources().GetImage("pics/once.png");
    ASSERT_NE(first, nullptr);
    // With the file gone, an equal pointer can only come from the cache.
    std::filesystem::remove("pics/once.png");
    EXPECT_EQ(Resources().GetImage("pics/once.png"), first);
    // Keys are exact strings: another spelling of the same file is another entry.
    testsupport::WritePicture("pics/once.png", 4, 4, 200, 0, 0);
    // The file was written again so that the other spelling has something to load; a failed load
    // would also differ from `first`.
    EXPECT_NE(Resources().GetImage("./pics/once.png"), first);
}

TEST(ResourceManagerImages, AFailedLoadIsLoggedAndRetried) {
    LogCapture log;
    EXPECT_EQ(Resources().GetImage("pics/late.png"), nullptr);
    EXPECT_THAT(log.Err(), StartsWith("ERROR: can't load image 'pics/late.png' - "));
    // The failure must not be stored as a null entry, or the picture would stay missing after the
    // file appears.
    testsupport::WritePicture("pics/late.png", 2, 2, 0, 0, 200);
    EXPECT_NE(Resources().GetImage("pics/late.png"), nullptr);
}

TEST(ResourceManagerImages, AnEmptyNameGivesNullSilently) {
    LogCapture log;
    EXPECT_EQ(Resources().GetImage(""), nullptr);
    EXPECT_EQ(log.Err(), "");
}

TEST(ResourceManagerImages, ColourKeyPixelsAreTransparentWhenBlitted) {
    // The left pixel has the key colour and the right one does not. After the blit the left shows
    // the red screen beneath it and the right its own yellow.
    SDL_Surface* picture = testsupport::MakeSurface(2, 1, 0, 255, 255);
    SDL_Rect right{1, 0, 1, 1};
    SDL_FillRect(picture, &right, SDL_MapRGB(picture->format, 250, 250, 0));
    testsupport::WritePicture("pics/keyed.png", picture);
    SDL_FreeSurface(picture);

    SDL_Surface* display = Resources().GetScreen();
    SDL_FillRect(display, nullptr, SDL_MapRGB(display->format, 200, 0, 0));
    // A blit uses only the position of the target rectangle, so its size can stay zero.
    SDL_Rect where{10, 10, 0, 0};
    SDL_BlitSurface(Resources().GetImage("pics/keyed.png"), nullptr, display, &where);
    EXPECT_TRUE(testsupport::SameRgb(testsupport::ScreenRgb(10, 10), 200, 0, 0));
    EXPECT_TRUE(testsupport::SameRgb(testsupport::ScreenRgb(11, 10), 250, 250, 0));
}

TEST(ResourceManagerFonts, AMissingFontFileIsLoggedAndLeavesNoFont) {
    LogCapture log;
    EXPECT_FALSE(Resources().LoadFont("LCD", "fonts/none.ttf", 14));
    // Just the start of the message is compared, because the reason after the dash comes from the
    // library.
    EXPECT_THAT(log.Err(), StartsWith("ERROR: Can't load font from file 'fonts/none.ttf' - "));
}

TEST(ResourceManagerSounds, EffectsPlayAtTwiceTheMusicVolumeCappedAtFull) {
    testsupport::WriteSound("fx/beep.wav");
    struct Case {
        int musicVolume, effectVolume;
    };
    // 63 doubles to 126 and 64 to exactly 128, the mixer's full volume; 100 would be 200 and is
    // capped.
    const Case cases[] = {{64, 128}, {100, 128}, {63, 126}, {10, 20}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.musicVolume);
        Resources().SetMusicVolume(c.musicVolume);
        ASSERT_TRUE(Resources().PlaySound("fx/beep.wav", 1));
        // The volume is read after playing, from the cached sound itself, so an older volume kept
        // from the last case would be noticed.
        EXPECT_EQ(Resources().GetSound("fx/beep.wav")->volume, c.effectVolume);
    }
}

TEST(ResourceManagerSounds, EffectsGivenAVolumeOfTheirOwnKeepItWhateverTheMusicDoes) {
    testsupport::WriteSound("fx/beep.wav");
    struct Case {
        int effectsAsked, musicVolume, effectVolume;
    };
    // Requests are held within 0 to 128, so 300 becomes 128 and -7 becomes 0. The constant for
    // following the music is not clamped like them: it restores the doubling, 30 to 60. It also
    // comes last, which leaves the shared manager following the music again.
    const Case cases[] = {
        {40, 64, 40}, {40, 0, 40}, {0, 128, 0}, {300, 10, 128}, {-7, 100, 0},
        {ResourceManager::kEffectsFollowMusic, 30, 60},  // back to following the music
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.effectsAsked << " with music at " << c.musicVolume);
        Resources().SetMusicVolume(c.musicVolume);
        EXPECT_EQ(Resources().SetEffectsVolume(c.effectsAsked), c.effectVolume);
        ASSERT_TRUE(Resources().PlaySound("fx/beep.wav", 1));
        EXPECT_EQ(Resources().GetSound("fx/beep.wav")->volume, c.effectVolume);
    }
}

TEST(ResourceManagerSounds, ACountPlaysTheEffectThatManyTimesInARow) {
    testsupport::WriteSound("fx/beep.wav");
    Resources().PlaySound("fx/beep.wav", 3);
    EXPECT_EQ(testsupport::SoundsPlayed(), std::vector<std::string>{"fx/beep.wav"});
    // The mixer counts repeats after the first playing, so three times in a row is passed as 2
    // loops.
    EXPECT_EQ(testsupport::SoundLoops(), std::vector<int>{2});
}

TEST(ResourceManagerSounds, AMissingSoundIsLoggedTwiceAndPlaysNothing) {
    LogCapture log;
    EXPECT_FALSE(Resources().PlaySound("fx/none.wav", 1));
    EXPECT_THAT(log.Err(), StartsWith("ERROR: can't load sound 'fx/none.wav' - "));
    // The first message tells why the load failed, the second that the playing was given up
    // because of it.
    EXPECT_THAT(log.Err(), HasSubstr("Cannot play sound 'fx/none.wav' - sound file couldn't be load\n"));
    EXPECT_TRUE(testsupport::SoundsPlayed().empty());
}

TEST(ResourceManagerMusic, VolumeIsClampedToTheMixerRange) {
    const std::pair<int, int> cases[] = {{200, 128}, {-5, 0}, {77, 77}, {128, 128}};
    for (const auto& [asked, stored] : cases) {
        EXPECT_EQ(Resources().SetMusicVolume(asked), stored);
        EXPECT_EQ(Resources().GetMusicVolume(), stored);
        // Passing -1 only asks SDL_mixer for its volume, so this checks that the clamped value
        // reached the mixer as well as the manager.
        EXPECT_EQ(Mix_VolumeMusic(-1), stored);
    }
}

// Every track is a real one from the game's music, so it plays (SDL_mixer takes a name's extension as the
// first guess of its format, so theirs is the music's); `broken` names files that hold no music.
void MakeMusicFolder(const std::string& folder, const std::vector<std::string>& files,
                     const std::vector<std::string>& broken = {}) {
    std::filesystem::create_directories(folder);
    for (const std::string& file : files)
        std::filesystem::copy_file("music/heat-sink.mp3", folder + "/" + file);
    for (const std::string& file : broken) testsupport::WriteFile(folder + "/" + file, "not really music");
}

TEST(ResourceManagerMusic, ThePlaylistSkipsDotEntriesAndIsShuffledWithRand) {
    MakeMusicFolder("tunes", {".hidden.mp3", "a.mp3", "b.mp3"});
    LogCapture log;
    // The first random draw is fixed at 1, which selects the second of the two entries in the
    // folder's order.
    testsupport::ScriptRand({1});
    ASSERT_EQ(Resources().PlayMusic("tunes"), 2);
    const auto& playlist = Resources().GetPlaylist();
    // Compared as a set, because a folder lists its files in no promised order and the shuffle
    // changes it again.
    EXPECT_EQ(std::set<std::string>(playlist.begin(), playlist.end()),
              (std::set<std::string>{"tunes/a.mp3", "tunes/b.mp3"}));
    // The shuffle took the entry at index 1 of the folder's order first.
    EXPECT_EQ(testsupport::MusicLoaded(), std::vector<std::string>{playlist[0]});
    EXPECT_EQ(log.Err(), "");
}

TEST(ResourceManagerMusic, ATrackThatFailsIsLoggedAndSkipped) {
    MakeMusicFolder("tunes", {"good.mp3"}, {"bad.ogg"});
    LogCapture log;
    Resources().PlayMusic("tunes");
    // If the broken track came first, PlayMusic must have moved on to the good one within the same
    // call.
    EXPECT_EQ(testsupport::MusicLoaded().back(), "tunes/good.mp3") << "whichever the shuffle put first";

    // Every pass meets the broken track somewhere, and every finished track is followed by the good one.
    for (int track = 0; track < 4; ++track) {
        testsupport::FinishMusicTrack();
        FrameDelay(4);
        EXPECT_EQ(testsupport::MusicLoaded().back(), "tunes/good.mp3");
    }
    const std::vector<std::string> loaded = testsupport::MusicLoaded();
    // One start from PlayMusic and four after finished tracks make five. The list also holds
    // attempts that failed, so the broken track can be counted in it.
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), "tunes/good.mp3"), 5);
    EXPECT_GE(std::count(loaded.begin(), loaded.end(), "tunes/bad.ogg"), 2);
    EXPECT_THAT(log.Err(), HasSubstr("ERROR: Can't play music file tunes/bad.ogg - "));
    EXPECT_FALSE(Resources().IsMusicSilenced());
}

TEST(ResourceManagerMusic, APlaylistWhereEveryTrackFailsStopsTryingAndSaysSoOnce) {
    MakeMusicFolder("tunes", {}, {"a.ogg", "b.ogg", "c.ogg"});
    LogCapture log;
    Resources().PlayMusic("tunes");
    EXPECT_EQ(testsupport::MusicLoaded().size(), 3u) << "each track tried once";
    // Further finished tracks and frames must not wake the playlist, or a folder of broken files
    // would be tried again frame after frame.
    for (int frame = 0; frame < 5; ++frame) {
        testsupport::FinishMusicTrack();
        FrameDelay(4);
    }
    EXPECT_EQ(testsupport::MusicLoaded().size(), 3u) << "no track is tried again";
    EXPECT_TRUE(Resources().IsMusicSilenced());
    const std::string err = log.Err();
    const std::string givenUp = "ERROR: None of the 3 music tracks can be played; the music stays off\n";
    ASSERT_THAT(err, HasSubstr(givenUp));
    // The first and the last find of the text are the same place, so it occurs exactly once.
    EXPECT_EQ(err.find(givenUp), err.rfind(givenUp)) << "logged once";
}

TEST(ResourceManagerMusic, TheNextTrackStartsOnTheGameThreadAndEveryPassIsReshuffled) {
    MakeMusicFolder("tunes", {"a.mp3", "b.mp3"});
    LogCapture log;
    Resources().PlayMusic("tunes");
    // Copied by value, since the next pass reshuffles the manager's own list.
    const std::vector<std::string> firstPass = Resources().GetPlaylist();
    ASSERT_EQ(firstPass.size(), 2u);

    testsupport::FinishMusicTrack();  // as the mixer's thread would
    EXPECT_EQ(testsupport::MusicLoaded().size(), 1u) << "the mixer's thread must not load music";
    FrameDelay(4);
    ASSERT_EQ(testsupport::MusicLoaded().size(), 2u);
    EXPECT_EQ(testsupport::MusicLoaded()[1], firstPass[1]);

    // Both tracks of the first pass are used up now, so the end of this one has to begin a new
    // pass. Counting the draws shows the reshuffle even when it happens to give the same order.
    const int drawsBefore = testsupport::RandCalls();
    testsupport::FinishMusicTrack();
    FrameDelay(4);
    EXPECT_GT(testsupport::RandCalls(), drawsBefore) << "a new pass is reshuffled";
    ASSERT_EQ(testsupport::MusicLoaded().size(), 3u);
    EXPECT_EQ(testsupport::MusicLoaded()[2], Resources().GetPlaylist()[0]);
}

TEST(ResourceManagerMusic, AOneTrackFolderRepeatsItsTrack) {
    MakeMusicFolder("tunes", {"only.mp3"});
    LogCapture log;
    Resources().PlayMusic("tunes");
    for (int pass = 0; pass < 2; ++pass) {
        testsupport::FinishMusicTrack();
        FrameDelay(4);
    }
    // One load at the start and one for each of the two finished tracks: a repeat goes through the
    // playlist like any other track.
    EXPECT_EQ(testsupport::MusicLoaded(), (std::vector<std::string>(3, "tunes/only.mp3")));
}

// At volume 0 the mixer must decode nothing (on the handheld the music costs more than a frame of the game),
// and turned up again the music goes on where the playlist stood.
class MutedMusic : public testing::Test {
protected:
    MutedMusic() {
        MakeMusicFolder("tunes", {"a.mp3", "b.mp3", "c.mp3"});
        Resources().SetMusicVolume(64);
    }
    // The volume belongs to the shared manager, so a test that ends muted must not leave later
    // music tests silent.
    ~MutedMusic() override { Resources().SetMusicVolume(64); }
    const std::vector<std::string>& Playlist() const { return Resources().GetPlaylist(); }
    LogCapture log;
};

TEST_F(MutedMusic, MutedBeforeTheMusicStartsNothingIsLoadedUntilItIsTurnedUp) {
    Resources().SetMusicVolume(0);
    // The playlist is built even while muted, but its first track stays unloaded.
    Resources().PlayMusic("tunes");
    FrameDelay(4);
    EXPECT_TRUE(testsupport::MusicLoaded().empty());
    EXPECT_FALSE(testsupport::MusicDecoding());

    Resources().SetMusicVolume(1);
    // Turning the volume up starts the track inside the call itself, with no frame in between, and
    // at the head of the playlist.
    EXPECT_EQ(testsupport::MusicLoaded(), std::vector<std::string>{Playlist()[0]});
    EXPECT_TRUE(testsupport::MusicDecoding());
    EXPECT_EQ(log.Err(), "");
}

TEST_F(MutedMusic, MutedWhilePlayingTheTrackPausesAndGoesOnWithoutAReload) {
    Resources().PlayMusic("tunes");
    ASSERT_TRUE(testsupport::MusicDecoding());
    // Goes down one step at a time to 0, so the pause has to come from reaching 0 and not from one
    // particular jump.
    for (int volume = 64; volume > 0; --volume)
        Resources().SetMusicVolume(volume - 1);  // the volume key held
    EXPECT_FALSE(testsupport::MusicDecoding());
    // Many frames pass so that a paused track is not taken for a finished one and replaced.
    for (int frame = 0; frame < 100; ++frame) FrameDelay(4);
    EXPECT_FALSE(testsupport::MusicDecoding());

    Resources().SetMusicVolume(1);
    EXPECT_TRUE(testsupport::MusicDecoding());
    EXPECT_EQ(testsupport::MusicLoaded().size(), 1u) << "the paused track goes on";
}

TEST_F(MutedMusic, ATrackThatEndsAsTheMusicIsMutedLeavesTheNextOneForWhenItIsTurnedUp) {
    Resources().PlayMusic("tunes");
    testsupport::FinishMusicTrack();  // reported on the mixer's thread just before the volume reached 0
    Resources().SetMusicVolume(0);
    // The reported end is still waiting here. The frame must neither load the next track while
    // muted nor forget that one is due, since turning the volume up has to continue with the
    // second entry.
    FrameDelay(4);
    EXPECT_EQ(testsupport::MusicLoaded().size(), 1u);
    EXPECT_FALSE(testsupport::MusicDecoding());

    Resources().SetMusicVolume(30);
    EXPECT_EQ(testsupport::MusicLoaded(), (std::vector<std::string>{Playlist()[0], Playlist()[1]}));
    EXPECT_TRUE(testsupport::MusicDecoding());
}

TEST(ResourceManagerMusic, AMissingFolderIsLoggedAndPlaysNothing) {
    LogCapture log;
    EXPECT_EQ(Resources().PlayMusic("no-such-folder"), 0);
    EXPECT_EQ(log.Err(), "ERROR: can't open directory 'no-such-folder'\n");
    EXPECT_TRUE(testsupport::MusicLoaded().empty());
}

TEST(ResourceManagerMusic, AFolderThatCannotBeReadIsLoggedApartFromAnEmptyOne) {
    MakeMusicFolder("empty", {});
    MakeMusicFolder("tunes", {"a.mp3"});
    {
        // The scope ends this capture before the next begins, so each comparison sees its own
        // messages.
        LogCapture log;
        EXPECT_EQ(Resources().PlayMusic("empty"), 0);
        EXPECT_EQ(log.Err(), "No music files in directory 'empty'\n");
    }
    LogCapture log;
    // Reading a folder returns null both at its end and on failure, and only errno tells them
    // apart. The failure is set after the folders are made.
    testsupport::FailFolderReads(EOVERFLOW);
    EXPECT_EQ(Resources().PlayMusic("tunes"), 0);
    EXPECT_EQ(log.Err(),
              "ERROR: can't read directory 'tunes' - " + std::string(std::strerror(EOVERFLOW)) + "\n");
    EXPECT_TRUE(testsupport::MusicLoaded().empty());
}

// Ordered by row and then by column, the order in which InkedPixels scans, so sorted expectations
// can be compared with its result directly.
struct Point {
    int x, y;
    bool operator==(const Point& other) const { return x == other.x && y == other.y; }
    bool operator<(const Point& other) const { return y != other.y ? y < other.y : x < other.x; }
};

std::vector<Point> InkedPixels(SDL_Surface* canvas, Uint32 ink) {
    std::vector<Point> inked;
    for (int y = 0; y < canvas->h; ++y)
        for (int x = 0; x < canvas->w; ++x)
            if (GetPixel(canvas, x, y) == ink) inked.push_back({x, y});
    return inked;
}

TEST(DrawLine, DrawsTheSpecifiedPixels) {
    struct Case {
        int x1, y1, x2, y2;
        std::vector<Point> expected;
    };
    // Horizontal and vertical lines include both ends, while slanted ones stop one step before the
    // last. From (4, 0) to (0, 2) x takes four steps and y grows by half a pixel each, cut down:
    // rows 0, 0, 1, 1. The clipped line loses columns -2 and -1.
    const Case cases[] = {
        {0, 0, 3, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},          // horizontal: both ends
        {3, 2, 3, 0, {{3, 0}, {3, 1}, {3, 2}}},                  // vertical, drawn upwards: both ends
        {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 0}}},                  // shallow: stops short of the end
        {4, 0, 0, 2, {{4, 0}, {3, 0}, {2, 1}, {1, 1}}},          // shallow, leftwards
        {0, 0, 1, 3, {{0, 0}, {0, 1}, {0, 2}}},                  // steep
        {-2, 1, 2, 1, {{0, 1}, {1, 1}, {2, 1}}},                 // off the surface: clipped
    };
    const Uint32 ink = 0x1234;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2);
        // Each case gets a new canvas, which SDL fills with 0, so pixels of an earlier line cannot
        // be counted.
        SDL_Surface* canvas = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 8, 16, 0xf800, 0x07e0, 0x001f, 0);
        ResourceManager::Instance().DrawLine(c.x1, c.y1, c.x2, c.y2, ink, canvas);
        std::vector<Point> expected = c.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(InkedPixels(canvas, ink), expected);
        SDL_FreeSurface(canvas);
    }
}

TEST(DrawPixel, WritesOnlyTheLow16BitsOnA16BitSurface) {
    SDL_Surface* canvas = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 16, 0xf800, 0x07e0, 0x001f, 0);
    ResourceManager::Instance().DrawPixel(1, 2, 0x123456FF, canvas);
    // 0x123456FF keeps its lower half, 0x56FF. A pixel takes two bytes here, so writing all four
    // would also change the neighbour at (2, 2), which must remain 0.
    EXPECT_EQ(GetPixel(canvas, 1, 2), 0x56FFu);
    EXPECT_EQ(GetPixel(canvas, 2, 2), 0u);
    SDL_FreeSurface(canvas);
}

}  // namespace
