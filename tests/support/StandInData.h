#pragma once

#include <string>

namespace testsupport {

// Stand-in game data, for tests whose checks must not depend on the game's art: plain pictures under the
// names the game loads, silent sounds, and Debian's FreeMonoBold under both of the game's font names. The
// folder is built inside the scratch folder and is the working folder while the object lives, so nothing is
// ever written into the repository's data/.
//
// Pipe pictures are 24 x 24 and filled with one colour per pipe colour (blue pipes (40, 40, 160), green
// (40, 160, 40), yellow (200, 200, 40), red (200, 40, 40)); every other tile picture is grey (90, 90, 90).
class StandInData {
public:
    StandInData();
    ~StandInData();
    StandInData(const StandInData&) = delete;
    StandInData& operator=(const StandInData&) = delete;

    static constexpr int kTileSize = 24;
    static constexpr int kBallSize = 8;
    static constexpr int kScoreWidth = 80;
    static constexpr int kScoreHeight = 48;

private:
    std::string previousFolder;
};

}  // namespace testsupport
