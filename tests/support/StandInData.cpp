/*
 * Builds a folder of plain pictures, silent sounds and copied fonts, and makes it the working
 * folder for the object's lifetime. The constructor switches folders first and then writes
 * everything by relative path; the destructor only switches back. The files stay behind until the
 * harness's Reset empties the scratch folder.
 */
#include "support/StandInData.h"

#include <SDL/SDL.h>
#include <unistd.h>

#include <filesystem>

#include "support/Fixtures.h"
#include "support/TestSupport.h"

namespace testsupport {

namespace {

namespace fs = std::filesystem;

const char* const kFreeMonoBold = "/usr/share/fonts/truetype/freefont/FreeMonoBold.ttf";

struct Rgb {
    Uint8 r, g, b;
};

void WritePipePictures() {
    const char* const pipes[] = {"ud",    "du",       "lr",       "rl",       "horizontal", "vertical",
                                 "cross", "llcorner", "ulcorner", "lrcorner", "urcorner"};
    const struct {
        const char* name;
        Rgb fill;
    } colours[] = {{"blue", {40, 40, 160}},
                   {"green", {40, 160, 40}},
                   {"yellow", {200, 200, 40}},
                   {"red", {200, 40, 40}}};
    const int size = StandInData::kTileSize;
    // Eleven shapes in four colours give 44 files, such as images/pipes/ud-blue.png.
    for (const char* pipe : pipes) {
        for (const auto& colour : colours) {
            WritePicture(std::string("images/pipes/") + pipe + "-" + colour.name + ".png", size, size,
                         colour.fill.r, colour.fill.g, colour.fill.b);
        }
    }
    for (const char* other : {"empty", "rock", "startu", "startr", "startd", "startl"}) {
        WritePicture(std::string("images/pipes/") + other + ".png", size, size, 90, 90, 90);
    }
}

}  // namespace

// The old working folder is noted before the body changes it, for the destructor to return to.
StandInData::StandInData() : previousFolder(fs::current_path().string()) {
    const fs::path folder = fs::path(ScratchDir()) / "standin";
    fs::create_directories(folder);
    // Must come before the writes below, whose paths are all relative.
    fs::current_path(folder);

    WritePipePictures();
    WritePicture("images/ball.png", kBallSize, kBallSize, 250, 250, 250);
    WritePicture("images/bonus.png", 40, 20, 250, 200, 0);
    WritePicture("images/penalty.png", 40, 20, 200, 0, 200);
    WritePicture("images/backgrounds/score.png", kScoreWidth, kScoreHeight, 30, 30, 30);
    for (const char* sound : {"bonus", "penalty", "danger", "chip", "possiblelazer"}) {
        WriteSound(std::string("sounds/") + sound + ".wav");
    }
    fs::create_directories("fonts");
    // With an error code a missing system font does not throw; the fonts folder then simply lacks
    // these files.
    std::error_code error;
    fs::copy_file(kFreeMonoBold, "fonts/FreeMonoBold.ttf", fs::copy_options::overwrite_existing, error);
    fs::copy_file(kFreeMonoBold, "fonts/lcdm2u__.ttf", fs::copy_options::overwrite_existing, error);
}

StandInData::~StandInData() {
    // The form with an error code does not throw when the old folder is gone, as a destructor must
    // not.
    std::error_code error;
    fs::current_path(previousFolder, error);
}

}  // namespace testsupport
