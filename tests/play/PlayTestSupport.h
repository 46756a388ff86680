#pragma once

// Shared by the play screen's tests and benchmarks: levels whose random deals and placements the test
// decides, and a play screen where a player lays pieces.

#include <string>
#include <vector>

#include "levels/Level.h"
#include "play/PlayScreen.h"
#include "support/TestSupport.h"
#include "tiles/Side.h"

namespace playtest {

// A level whose queue deals its two mix entries in turn and whose preset pieces stand where the test puts
// them. Script() hands the random numbers to the harness in the order the play screen's set-up draws them:
// the queue's five pieces, then each preset piece's cell (and a start tile's direction), then the piece that
// refills the queue when the first is taken. The later deals follow the harness's own sequence.
class ScriptedLevel {
public:
    explicit ScriptedLevel(int temperature, const std::string& first = "vertical",
                           const std::string& second = "horizontal") {
        level.SetInitialTemperature(temperature);
        level.AddPieces(first, 1);
        level.AddPieces(second, 1);
    }

    // A start tile at (column, row) pointing to `side`; cells must be inner ones, 1 to 8.
    ScriptedLevel& Start(int column, int row, int side) {
        level.AddBoardPiece("start");
        placements.insert(placements.end(), {column - 1, row - 1, side - Up});
        return *this;
    }
    // A preset piece that draws nothing when it is made (a kind name, not a group).
    ScriptedLevel& Preset(const std::string& name, int column, int row) {
        level.AddBoardPiece(name);
        placements.insert(placements.end(), {column - 1, row - 1});
        return *this;
    }

    void Script() const {
        std::vector<int> values = {0, 1, 0, 1, 0};  // the queue: first, second, first, second, first
        values.insert(values.end(), placements.begin(), placements.end());
        values.push_back(1);  // the refill after the first Take must differ from the top piece
        testsupport::ScriptRand(values);
    }

    Level level;

private:
    std::vector<int> placements;
};

// A play screen set up at a level of 500 degrees with a start tile at (3, 3) pointing right, its set-up's
// pushes forgotten, so that only the frames that follow reach the display's record.
class LayingScreen {
public:
    LayingScreen() {
        scripted.Start(3, 3, Right);
        scripted.Script();
        screen.SetUpLevel(&scripted.level);
        testsupport::ClearPushes();
    }

    // What a player does at `frame` (of 10 ms) of six seconds of laying: the cursor moves every 200 ms and a
    // piece is laid every 1.5 s (the queue then glides for a while). The caller runs the frames.
    void Lay(int frame) {
        if (frame % 20 == 10) screen.MoveCursor(frame / 20 % 10, 6);
        if (frame % 150 == 140) screen.PlacePiece();
    }
    static constexpr int kFrames = 600;

    PlayScreen screen;

private:
    ScriptedLevel scripted{500};
};

}  // namespace playtest
