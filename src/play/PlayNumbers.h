#pragma once

#include <memory>
#include <vector>

#include "play/FrontReadout.h"
#include "play/LevelNumberBadge.h"
#include "play/StartTileMarks.h"

class Ball;
class Board;
class Level;

// The numbers the play screen shows besides the score: the level's number, the start temperature on the
// start tiles while the pieces are laid, and each front's temperature beside the meter while the coolant
// runs. The play screen calls it at the points of its frame where each must follow what it draws over.
class PlayNumbers {
public:
    void SetUpLevel(const Level& level);
    // Part of the full redraw, after the board and the instruments.
    void Draw(const Board& board, const std::vector<std::unique_ptr<Ball>>& fronts);
    // After the board's preset pieces were blitted again this frame.
    void AfterBoardFrame(const Board& board, bool coolantRuns) const;
    // After the level timer's Tick this frame.
    void AfterTimerFrame(const std::vector<std::unique_ptr<Ball>>& fronts) { readout.Tick(fronts); }

private:
    LevelNumberBadge badge;
    StartTileMarks startMarks;
    FrontReadout readout;
};
