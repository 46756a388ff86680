// Every data file the game opens by name exists and reads with the library the game reads it with, at the
// size the screens lay it out for. The tests run with images/, sounds/, fonts/ and music in the working
// directory, as the game does.

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <SDL/SDL_mixer.h>
#include <SDL/SDL_ttf.h>
#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace {

// Lets unique_ptr release surfaces through SDL. It does not call the deleter for a null pointer,
// so a failed load needs no special care.
struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
// Fonts have to be closed while SDL_ttf is still initialised, so the tests keep them in local
// variables and not in globals.
struct FontClose {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;
using FontPtr = std::unique_ptr<TTF_Font, FontClose>;

// Joined with the eleven kinds below as kind-colour.png, which makes 44 piece pictures.
const char* const kColours[] = {"blue", "green", "yellow", "red"};
const char* const kPipeKinds[] = {"ud",       "du",       "lr",       "rl",       "horizontal", "vertical",
                                  "cross",    "llcorner", "ulcorner", "lrcorner", "urcorner"};

// At least two digits, so 7 gives 07 and 37 stays 37. The buffer of 12 holds the longest 32-bit
// number, eleven characters with its sign, and the closing null.
std::string Numbered(const std::string& prefix, int number) {
    char digits[12];
    std::snprintf(digits, sizeof digits, "%02d", number);
    return prefix + digits + ".png";
}

// Numbers run from 1 to count, both included, as the frame files are named. A count of 0 gives an
// empty list.
std::vector<std::string> NumberedFrames(const std::string& prefix, int count) {
    std::vector<std::string> names;
    for (int n = 1; n <= count; ++n) names.push_back(Numbered(prefix, n));
    return names;
}

// Every picture that stands in one board cell: pieces, cursor and the per-cell animation frames.
std::vector<std::string> CellPictures() {
    std::vector<std::string> names = {"images/pipes/empty.png",  "images/pipes/rock.png",
                                      "images/pipes/cursor.png", "images/pipes/startu.png",
                                      "images/pipes/startr.png", "images/pipes/startd.png",
                                      "images/pipes/startl.png", "images/backgrounds/transparent.png"};
    for (const char* kind : kPipeKinds)
        for (const char* colour : kColours) names.push_back(std::string("images/pipes/") + kind + "-" + colour + ".png");
    // The three lists are held by the braced list, which lives until the loop ends, so the
    // iterators used for the insertion stay valid.
    for (const auto& frames : {NumberedFrames("images/animations/cursor-", 20),
                               NumberedFrames("images/animations/shield-", 17),
                               NumberedFrames("images/animations/penalty-", 15)})
        names.insert(names.end(), frames.begin(), frames.end());
    // 8 single pictures, 44 pieces and 20 + 17 + 15 frames make 104 names.
    return names;
}

// Bare file names: ScreenPictures() puts the help folder in front of them.
const char* const kHelpPages[] = {"mainhelp.png", "mainhelp-2.png", "mainhelp-3.png", "mainhelp-4.png",
                                  "level1-1.png", "level1-2.png",   "level1-3.png",   "level1-4.png",
                                  "level1-5.png", "repeat.png",     "oneways.png",    "green.png",
                                  "yellow.png",   "red.png"};

// Centred full pictures: splashes, end pictures, buttons and the dialog; they only have to fit the screen.
std::vector<std::string> ScreenPictures() {
    std::vector<std::string> names = {
        "images/splash.png",           "images/splash2.png",           "images/gameover.png",
        "images/overheated.png",       "images/backgrounds/completed.png", "images/backgrounds/win.png",
        "images/backgrounds/yesno.png", "images/bonus.png",             "images/penalty.png",
        "images/ball.png",             "images/buttons/play.png",      "images/buttons/help.png",
        "images/buttons/settings.png", "images/buttons/exit.png",      "images/buttons/yes.png",
        "images/buttons/no.png"};
    for (const char* page : kHelpPages) names.push_back(std::string("images/help/") + page);
    for (const auto& frame : NumberedFrames("images/animations/logo-", 37)) names.push_back(frame);
    return names;
}

// Records a failure with the library's reason and returns null, so a caller can go on to the next
// picture. ASSERT macros would not compile here, as they need a function that returns nothing.
SurfacePtr LoadPicture(const std::string& name) {
    SurfacePtr picture(IMG_Load(name.c_str()));
    EXPECT_NE(picture, nullptr) << name << ": " << IMG_GetError();
    return picture;
}

bool IsKey(SDL_Color c) { return c.r == 0 && c.g == 255 && c.b == 255; }

// Counts exact matches with the key in the picture's own colours, before any rounding to the
// display's format. It is the figure that the count on the display is compared with.
int CountKeyPixels(SDL_Surface* surface) {
    int count = 0;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x) count += IsKey(testsupport::SurfaceRgb(surface, x, y)) ? 1 : 0;
    return count;
}

// Pixels that become transparent once the picture is in the 16-bit display's format.
int CountKeyPixelsOnDisplay(SDL_Surface* picture) {
    // Makes a new surface in the display's format, which needs a video mode to be set, and leaves
    // the picture itself unchanged.
    SurfacePtr converted(SDL_DisplayFormat(picture));
    // No real count is negative, so a failed conversion cannot pass for a match in the caller's
    // comparison.
    if (!converted) return -1;
    // The key goes through the same rounding as the pixels, and raw pixel values are compared.
    // With five bits for red, for example, reds from 0 to 7 all become 0, so (5, 255, 255) would
    // count as the key.
    const Uint32 key = SDL_MapRGB(converted->format, 0, 255, 255);
    int count = 0;
    for (int y = 0; y < converted->h; ++y)
        for (int x = 0; x < converted->w; ++x) count += testsupport::SurfacePixel(converted.get(), x, y) == key;
    return count;
}

// Lists the names in whatever order the system returns them. A missing folder gives an empty list,
// which the caller's minimum number of tracks then turns into a failure.
std::vector<std::string> MusicEntries() {
    std::vector<std::string> entries;
    DIR* folder = opendir("music");
    if (!folder) return entries;
    // The first character test drops "." and ".." as well as hidden files. The name is copied into
    // a string because readdir() may reuse its entry on the next call.
    while (dirent* entry = readdir(folder))
        if (entry->d_name[0] != '.') entries.push_back(std::string("music/") + entry->d_name);
    closedir(folder);
    return entries;
}

}  // namespace

TEST(DataFiles, CellPicturesAreOneTileEach) {
    for (const std::string& name : CellPictures()) {
        SCOPED_TRACE(name);
        SurfacePtr picture = LoadPicture(name);
        // LoadPicture() has already recorded the failure. Going on with the next name lets one run
        // report every bad picture.
        if (!picture) continue;
        EXPECT_EQ(picture->w, 24);
        EXPECT_EQ(picture->h, 24);
    }
}

TEST(DataFiles, ScreenLayoutPicturesHaveTheirSizes) {
    struct Case {
        const char* name;
        int w, h;
    };
    // These sizes have to match exactly, unlike the centred pictures further down, which merely
    // have an upper limit. A size changed here must be changed together with the layout that
    // relies on it.
    const Case cases[] = {
        {"images/backgrounds/play.png", 320, 240},    {"images/backgrounds/menu.png", 320, 240},
        {"images/backgrounds/chooser.png", 320, 240}, {"images/backgrounds/tempmeter.png", 48, 48},
        {"images/backgrounds/timer.png", 20, 180},
        // The settings screen lays out its rows, arrows and bars by these sizes.
        {"images/backgrounds/settings.png", 320, 240}, {"images/settings/row.png", 304, 26},
        {"images/settings/bar-on.png", 7, 12},        {"images/settings/bar-off.png", 7, 12},
        {"images/buttons/left.png", 14, 16},          {"images/buttons/right.png", 14, 16},
        {"images/buttons/back.png", 60, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SurfacePtr picture = LoadPicture(c.name);
        if (!picture) continue;
        EXPECT_EQ(picture->w, c.w);
        EXPECT_EQ(picture->h, c.h);
    }
}

TEST(DataFiles, CentredPicturesFitTheScreen) {
    for (const std::string& name : ScreenPictures()) {
        SCOPED_TRACE(name);
        SurfacePtr picture = LoadPicture(name);
        if (!picture) continue;
        // Just the upper limits count besides this: a centred picture may be smaller than the 320
        // x 240 screen, but not larger in either direction.
        EXPECT_GT(picture->w, 0);
        EXPECT_LE(picture->w, 320);
        EXPECT_LE(picture->h, 240);
    }
}

// The left strip is 80 pixels wide: the score panel at (0, 0), the dial at (32, 30), the timer at (6, 48)
// and the queue at (32, 80) with its five places and the piece to lay just below it.
TEST(DataFiles, InstrumentsStayInsideTheLeftStrip) {
    SurfacePtr score = LoadPicture("images/backgrounds/score.png");
    SurfacePtr queue = LoadPicture("images/queue.png");
    SurfacePtr timer = LoadPicture("images/backgrounds/timer.png");
    // Ends the test if one picture is missing, since the lines below read the sizes of all three.
    ASSERT_TRUE(score && queue && timer);
    EXPECT_LE(score->w, 80);
    // The queue starts at x = 32, which leaves it at most 48 pixels of width before the board
    // begins.
    EXPECT_LE(32 + queue->w, 80);
    EXPECT_GE(queue->h, 5 * 24);
    // With the limit above, the height of the queue has to lie between 120 and 136: five places of
    // 24 pixels at least, and at most 240 - 80 - 24.
    EXPECT_LE(80 + queue->h + 24, 240) << "the piece to lay must stand on screen below the queue";
    // The timer starts at x = 6, so 26 pixels of width are the limit. The 20 asked for in the size
    // test end at 26, clear of the queue.
    EXPECT_LE(6 + timer->w, 32) << "the timer must not run under the queue";
    EXPECT_LE(48 + timer->h, 240);
    for (const char* notice : {"images/bonus.png", "images/penalty.png"}) {
        SCOPED_TRACE(notice);
        SurfacePtr picture = LoadPicture(notice);
        ASSERT_TRUE(picture);
        // Neither notice may be larger than the score panel, in width or in height.
        EXPECT_LE(picture->w, score->w);
        EXPECT_LE(picture->h, score->h);
    }
}

TEST(DataFiles, WindowIconIsA32PixelBitmap) {
    // Read with SDL's own bitmap loader and not with SDL_image, so the file has to be a plain BMP.
    SurfacePtr icon(SDL_LoadBMP("images/thermaze.bmp"));
    ASSERT_NE(icon, nullptr) << SDL_GetError();
    EXPECT_EQ(icon->w, 32);
    EXPECT_EQ(icon->h, 32);
}

TEST(DataFiles, AllFramesOfTheEmblemShareOneSizeThatFitsTheStrip) {
    // The first frame is the measure for the rest. As the others must equal it, comparing its
    // width with the strip once covers the whole set.
    SurfacePtr first = LoadPicture("images/animations/logo-01.png");
    ASSERT_TRUE(first);
    EXPECT_LE(first->w, 80);
    for (const std::string& name : NumberedFrames("images/animations/logo-", 37)) {
        SCOPED_TRACE(name);
        SurfacePtr frame = LoadPicture(name);
        if (!frame) continue;
        EXPECT_EQ(frame->w, first->w);
        EXPECT_EQ(frame->h, first->h);
    }
}

// Shapes that are not rectangles are cut out with the key colour; the board pieces are solid, or the
// board would show holes.
TEST(DataFiles, TransparencyIsWhereTheShapesNeedIt) {
    std::vector<std::string> cutOut = {"images/ball.png",          "images/pipes/cursor.png",
                                       "images/buttons/play.png",  "images/buttons/yes.png",
                                       "images/buttons/no.png",    "images/backgrounds/tempmeter.png"};
    for (const auto& frame : NumberedFrames("images/animations/cursor-", 20)) cutOut.push_back(frame);
    for (const auto& frame : NumberedFrames("images/animations/shield-", 17)) cutOut.push_back(frame);
    for (const std::string& name : cutOut) {
        SCOPED_TRACE(name);
        SurfacePtr picture = LoadPicture(name);
        if (picture) {
            // One key pixel is enough to show that a shape is cut out. How much of the picture is
            // transparent is not judged.
            EXPECT_GT(CountKeyPixels(picture.get()), 0);
        }
    }
    SurfacePtr transparent = LoadPicture("images/backgrounds/transparent.png");
    ASSERT_TRUE(transparent);
    // Here the whole picture has to be in the key colour: its count must equal width times height.
    EXPECT_EQ(CountKeyPixels(transparent.get()), transparent->w * transparent->h);
    for (const std::string& name : CellPictures()) {
        // Keeps the names that begin with the pipes folder and leaves out the cursor, which was
        // checked above as a cut-out shape. A result other than 0 from find() covers both a match
        // further on and no match, so the animation frames and transparent.png are passed over.
        if (name.find("images/pipes/") != 0 || name == "images/pipes/cursor.png") continue;
        SCOPED_TRACE(name);
        SurfacePtr picture = LoadPicture(name);
        if (picture) {
            EXPECT_EQ(CountKeyPixels(picture.get()), 0);
        }
    }
}

// A colour close to the key turns transparent once the 16-bit display has rounded it.
TEST(DataFiles, NoColourTurnsTransparentOnTheSixteenBitDisplay) {
    std::vector<std::string> names = CellPictures();
    // Held in a variable because both ends of the insertion must come from the same vector. Two
    // calls of ScreenPictures() would give iterators into two different ones.
    const std::vector<std::string> more = ScreenPictures();
    names.insert(names.end(), more.begin(), more.end());
    for (const char* name : {"images/backgrounds/play.png", "images/backgrounds/menu.png",
                             "images/backgrounds/chooser.png", "images/backgrounds/tempmeter.png",
                             "images/backgrounds/timer.png", "images/backgrounds/score.png", "images/queue.png"})
        names.push_back(name);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        SurfacePtr picture = LoadPicture(name);
        if (!picture) continue;
        // The counts must agree exactly. If a picture has 10 key pixels in its file and 12 on the
        // display, two pixels of another colour have been rounded onto the key and would become
        // holes.
        EXPECT_EQ(CountKeyPixelsOnDisplay(picture.get()), CountKeyPixels(picture.get()));
    }
}

// Coolant is painted in RGB (60, 120, 250) over the channel: the empty channel must not look the same.
TEST(DataFiles, PipeChannelsContrastWithTheCoolant) {
    struct Probe {
        const char* kind;
        int x, y;  // a point on the channel's centre line
    };
    // One point per kind, tried in all four colours, which makes 36 pictures. A change to the
    // drawing of a channel may need its point moved, or the test will measure the body of the
    // pipe.
    const Probe probes[] = {{"horizontal", 2, 11}, {"vertical", 11, 21}, {"cross", 20, 11},
                            {"llcorner", 11, 20},  {"ulcorner", 3, 11},  {"lrcorner", 20, 11},
                            {"urcorner", 11, 2},   {"ud", 11, 1},        {"lr", 1, 11}};
    for (const Probe& probe : probes) {
        for (const char* colour : kColours) {
            const std::string name = std::string("images/pipes/") + probe.kind + "-" + colour + ".png";
            SCOPED_TRACE(name);
            SurfacePtr picture = LoadPicture(name);
            if (!picture) continue;
            const SDL_Color c = testsupport::SurfaceRgb(picture.get(), probe.x, probe.y);
            // The differences of the three channels are added up. A grey of (100, 100, 100) gives
            // 40 + 20 + 150 = 210 and passes, while (60, 120, 120) gives 130 and is too close to
            // the coolant.
            const int distance = std::abs(c.r - 60) + std::abs(c.g - 120) + std::abs(c.b - 250);
            EXPECT_GT(distance, 150);
        }
    }
}

TEST(DataFiles, SoundsAreShortSixteenBitWavesThatNeverClip) {
    const char* const names[] = {"alarm", "bonus", "chip", "danger", "exit", "help", "penalty", "play",
                                 "possiblelazer", "settings", "shortlaser", "siren"};
    for (const char* name : names) {
        const std::string path = std::string("sounds/") + name + ".wav";
        SCOPED_TRACE(path);
        // Loaded through the mixer first, to prove that it accepts the file. The mixer converts
        // samples to its own output format, so the file's format is examined separately below.
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        EXPECT_GT(chunk->alen, 0u);
        Mix_FreeChunk(chunk);

        SDL_AudioSpec wavFormat{};
        Uint8* samples = nullptr;
        Uint32 length = 0;
        // Gives the samples as the file holds them, so rate, format and peak are those of the file
        // and not of the mixer.
        ASSERT_NE(SDL_LoadWAV(path.c_str(), &wavFormat, &samples, &length), nullptr) << SDL_GetError();
        EXPECT_EQ(wavFormat.freq, 44100);
        EXPECT_EQ(wavFormat.format, AUDIO_S16LSB);
        // The length is in bytes: a sample takes two, and a frame has one sample for each channel.
        // In stereo, 176400 bytes are 44100 frames, or one second.
        const Uint32 frames = length / (2 * wavFormat.channels);
        EXPECT_LE(frames, 2u * 44100u) << "an effect lasts two seconds at most";
        int peak = 0;
        // The cast takes the samples in the machine's own byte order, so it relies on the
        // little-endian format checked above and on a little-endian machine.
        const Sint16* values = reinterpret_cast<const Sint16*>(samples);
        // Widened to int before the sign is dropped, because the lowest sample, -32768, has no
        // positive counterpart in 16 bits.
        for (Uint32 i = 0; i < length / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(values[i])));
        EXPECT_LT(peak, 32767) << "clipped";
        // The loudest sample has to pass half of full scale, so that no effect is much fainter
        // than the rest, and it must stay below the highest value, where clipping would begin.
        EXPECT_GT(peak, 16384) << "not normalised";
        SDL_FreeWAV(samples);
    }
}

// The first frame header of an MP3 file, as four bytes; all zero when the file starts with anything else.
struct Mp3Header {
    bool sync = false;
    int version = 0;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
    int layer = 0;    // 1: layer III
    // An index into the standard's table, not a rate in itself. For MPEG-1 layer III, 5 stands for
    // 64 kbit/s.
    int bitrateIndex = 0;
    // What the index means depends on the version: 0 is 44.1 kHz for MPEG-1 but a lower rate for
    // the other two.
    int rateIndex = 0;
    int channelMode = 0;  // 0: stereo, 1: joint stereo, 3: mono
};

// Looks at the very start of the file and does not search for a frame further on. A file that
// opens with an ID3 tag therefore has no sync here, and one shorter than four bytes gives the
// default header.
Mp3Header ReadMp3Header(const std::string& path) {
    const std::string bytes = testsupport::ReadFile(path);
    Mp3Header header;
    if (bytes.size() < 4) return header;
    // Goes through unsigned char because plain char may be signed. 0xFF would then read as -1, and
    // neither the comparison nor the shifts would work.
    const auto byte = [&bytes](int i) {
        return static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    };
    // A frame begins with eleven set bits: the whole first byte and the top three bits of the
    // second.
    header.sync = byte(0) == 0xFF && (byte(1) & 0xE0) == 0xE0;
    // Shifts bind tighter than the mask, so each field is moved down first and cut out afterwards.
    // A second byte of 0xFB gives version 3 and layer 1; a third byte of 0x50 gives bitrate index
    // 5 and rate index 0; a fourth byte of 0x40 gives channel mode 1, joint stereo.
    header.version = byte(1) >> 3 & 3;
    header.layer = byte(1) >> 1 & 3;
    header.bitrateIndex = byte(2) >> 4;
    header.rateIndex = byte(2) >> 2 & 3;
    header.channelMode = byte(3) >> 6;
    return header;
}

// The music plays through the whole of a session without repeating, and in the format the handheld can
// afford: MP3 (decoded in integer arithmetic) at 64 kbit/s, each file loadable. At the mixer's own 44.1 kHz
// stereo, so that nothing converts it: sdl12-compat's conversion overran the decoder's buffer.
TEST(DataFiles, MusicIsEightTracksOfTwelveMinutesInCheapMp3) {
    const std::vector<std::string> entries = MusicEntries();
    // More tracks are allowed. An empty or missing folder fails here, as the loop below would then
    // check nothing.
    EXPECT_GE(entries.size(), 8u);
    double seconds = 0;
    for (const std::string& path : entries) {
        SCOPED_TRACE(path);
        const Mp3Header header = ReadMp3Header(path);
        EXPECT_TRUE(header.sync);
        EXPECT_EQ(header.version, 3) << "MPEG-1";
        EXPECT_EQ(header.layer, 1) << "layer III";
        EXPECT_EQ(header.rateIndex, 0) << "44.1 kHz";
        EXPECT_NE(header.channelMode, 3) << "stereo";
        EXPECT_EQ(header.bitrateIndex, 5) << "64 kbit/s";
        // The playing time is worked out from the size: 480000 bytes are 3840000 bits, or 60
        // seconds at 64000 bits a second. This holds for files of constant bitrate, and tags or
        // pictures inside a file would count as music.
        seconds += static_cast<double>(testsupport::ReadFile(path).size()) * 8 / 64000;
        Mix_Music* music = Mix_LoadMUS(path.c_str());
        EXPECT_NE(music, nullptr) << Mix_GetError();
        if (music) Mix_FreeMusic(music);
    }
    // The sum over all tracks counts, not the length of one: 720 seconds, which is 5760000 bytes
    // at this rate.
    EXPECT_GE(seconds, 12 * 60);
}

// The texts the game draws, in the fonts and sizes it draws them with.
TEST(DataFiles, FontsDrawEveryTextTheGameShows) {
    struct Case {
        const char* file;
        int size;
        std::vector<const char*> texts;
    };
    // A text that is new on screen or moves to another font or size belongs in this table, as the
    // test knows of no others.
    const Case cases[] = {
        {"fonts/lcdm2u__.ttf", 14, {"Score:", "0.9x", "normal", "unfinished", "Leave game?", "123456", "-500",
                                    "Crossing", "12 yellows", "Length 66", "Unused"}},
        {"fonts/lcdm2u__.ttf", 10, {"WARNING! The game is NOT paused!", "minus 150", "20000"}},
        {"fonts/FreeMonoBold.ttf", 14, {"Score: 0.9x Leave game?"}},
        {"fonts/FreeMonoBold.ttf", 10, {"WARNING! The game is NOT paused!"}},
    };
    const SDL_Color green{0, 255, 0, 0};
    for (const Case& c : cases) {
        // The size is fixed when a font is opened, so the same file is opened again for each size
        // it is used at.
        FontPtr font(TTF_OpenFont(c.file, c.size));
        ASSERT_NE(font, nullptr) << c.file << " at " << c.size << ": " << TTF_GetError();
        for (const char* text : c.texts) {
            SCOPED_TRACE(testing::Message() << c.file << " at " << c.size << ": " << text);
            // Takes one byte as one character, which suits these ASCII texts. The cast keeps a
            // byte from turning negative on its way to a glyph number.
            for (const char* ch = text; *ch; ++ch)
                EXPECT_TRUE(TTF_GlyphIsProvided(font.get(), static_cast<Uint8>(*ch))) << "no glyph for '" << *ch << "'";
            // A rendered picture alone would not prove that the letters are there, since a font
            // can draw a placeholder for a missing one. That is why the glyphs are asked for
            // first.
            SurfacePtr rendered(TTF_RenderText_Solid(font.get(), text, green));
            ASSERT_NE(rendered, nullptr);
            EXPECT_GT(rendered->w, 0);
        }
    }
}

// The LCD face was once a 4.4 MB CJK face; the handheld's card and the game's start-up pay for every byte.
TEST(DataFiles, TheLcdFaceIsSmallAndOpensAtBothSizes) {
    EXPECT_LE(testsupport::ReadFile("fonts/lcdm2u__.ttf").size(), 500u * 1024u);
    for (const int size : {14, 10}) {
        SCOPED_TRACE(size);
        FontPtr font(TTF_OpenFont("fonts/lcdm2u__.ttf", size));
        ASSERT_NE(font, nullptr) << TTF_GetError();
        EXPECT_TRUE(TTF_FontFaceIsFixedWidth(font.get())) << "numbers that change keep their place";
    }
}

// Captions flash on the score panel and must not spill onto the board; the dialog holds its warning.
TEST(DataFiles, TextsFitThePicturesTheyAreDrawnOn) {
    FontPtr lcd(TTF_OpenFont("fonts/lcdm2u__.ttf", 14));
    FontPtr small(TTF_OpenFont("fonts/lcdm2u__.ttf", 10));
    SurfacePtr score = LoadPicture("images/backgrounds/score.png");
    SurfacePtr dialog = LoadPicture("images/backgrounds/yesno.png");
    // Measuring needs both fonts and both pictures, so the test ends here if one of them did not
    // load.
    ASSERT_TRUE(lcd && small && score && dialog);
    int w = 0;
    int h = 0;
    for (const char* caption : {"Crossing", "12 greens", "12 yellows", "12 reds", "Length 66", "Unused",
                                "-1234567"}) {
        SCOPED_TRACE(caption);
        // Measures without drawing. The height is filled in as well, but the width alone decides
        // whether a caption spills sideways.
        TTF_SizeText(lcd.get(), caption, &w, &h);
        EXPECT_LE(w, score->w);
    }
    TTF_SizeText(small.get(), "WARNING! The game is NOT paused!", &w, &h);
    // Eight pixels of the dialog's width have to stay free, so text that just reaches the edges
    // fails too.
    EXPECT_LE(w, dialog->w - 8);
    TTF_SizeText(lcd.get(), "Leave game?", &w, &h);
    EXPECT_LE(w, dialog->w - 8);
}
