#pragma once

// Shared by the play screen's tests: levels whose random deals and placements the test decides.

#include <string>
#include <vector>

#include "levels/Level.h"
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

}  // namespace playtest
