#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "app/Application.h"
#include "core/AppState.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

enum class Damage { Garbage, Missing };

// A copy of the game's data in which one file or folder is damaged: every entry along the damaged path is a
// real folder, everything else a link to the real data, so the copy costs nothing.
class DamagedData {
public:
    DamagedData(const std::string& damaged, Damage damage) {
        const fs::path root = fs::path(testsupport::ScratchDir()) / "damaged";
        fs::create_directories(root);
        fs::path real = THERMAZE_DATA_DIR;
        fs::path copy = root;
        for (const auto& entry : {"images", "sounds", "fonts", "music"})
            Mirror(real / entry, copy / entry, damaged, entry);
        if (damage == Damage::Garbage)
            testsupport::WriteFile((root / damaged).string(), "\x89PNG\r\n\x1a\n broken");
        EXPECT_EQ(chdir(root.c_str()), 0);
    }
    ~DamagedData() { EXPECT_EQ(chdir(testsupport::ScratchDir().c_str()), 0); }

private:
    // Links `real` at `copy`, unless the damaged path runs through it: then a folder of links, or nothing for
    // the damaged entry itself.
    static void Mirror(const fs::path& real, const fs::path& copy, const std::string& damaged,
                       const std::string& relative) {
        if (relative == damaged) return;
        if (damaged.compare(0, relative.size() + 1, relative + "/") != 0) {
            fs::create_symlink(real, copy);
            return;
        }
        fs::create_directory(copy);
        for (const auto& entry : fs::directory_iterator(real)) {
            const std::string name = entry.path().filename().string();
            Mirror(entry.path(), copy / name, damaged, relative + "/" + name);
        }
    }
};

struct DamageCase {
    const char* what;
    const char* path;
    Damage damage;
    bool surelyUsed = true;  // false: the shuffle may not reach the track in so short a run
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.what; }

const DamageCase kCases[] = {
    {"the map's background picture", "images/backgrounds/chooser.png", Damage::Garbage},
    {"a splash picture, missing", "images/splash.png", Damage::Missing},
    {"the sound of entering the map", "sounds/play.wav", Damage::Garbage},
    {"a music track", "music/heat-sink.mp3", Damage::Garbage, false},
    {"the LCD font", "fonts/lcdm2u__.ttf", Damage::Garbage},
    {"a help page", "images/help/mainhelp-2.png", Damage::Garbage},
    {"the whole music folder", "music", Damage::Missing},
};

class DamagedDataFile : public testing::TestWithParam<DamageCase> {};

// Menu, help, menu, map, menu, exit: the road every player takes first.
TEST_P(DamagedDataFile, TheGameStillReachesTheMenuAndTheMapAndExitsCleanly) {
    const DamageCase& c = GetParam();
    DamagedData data(c.path, c.damage);
    LogCapture log;
    Application application;
    application.Init();
    ASSERT_EQ(application.GetState(), StateStart);

    std::set<int> visited;
    int menuVisits = 0;
    int result = -2;
    for (int step = 0; step < 30; ++step) {
        const int state = application.GetState();
        visited.insert(state);
        const Uint32 soon = testsupport::Ticks() + 300;
        if (state == StateMainMenu) {
            const SDLKey keys[] = {SDLK_h, SDLK_p, SDLK_e};
            testsupport::KeyPress(keys[std::min(menuVisits++, 2)], soon);
        } else if (state == StateHelp) {
            for (int page = 0; page < 4; ++page) testsupport::KeyPress(SDLK_SPACE, soon + 300 * page);
        } else if (state == StateLevelMap) {
            testsupport::KeyPress(SDLK_ESCAPE, soon);
        }
        if (application.RunState(&result)) break;
    }
    EXPECT_EQ(result, 0) << "a clean exit";
    EXPECT_TRUE(visited.count(StateHelp));
    EXPECT_TRUE(visited.count(StateLevelMap));
    EXPECT_EQ(menuVisits, 3);
    if (c.surelyUsed) {
        EXPECT_NE(log.Err().find(c.path), std::string::npos) << "the damage is logged by name";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedDataFile, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DamageCase>& info) {
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

}  // namespace
