#include "play/PlayNumbers.h"

#include "levels/Level.h"
#include "play/Board.h"
#include "tiles/Ball.h"

void PlayNumbers::SetUpLevel(const Level& level) {
    badge.SetNumber(level.GetNumber());
    startMarks.SetTemperature(level.GetInitialTemperature());
    readout.MarkDirty();
}

void PlayNumbers::Draw(const Board& board, const std::vector<std::unique_ptr<Ball>>& fronts) {
    AfterBoardFrame(board, !fronts.empty());
    badge.Draw();
    readout.MarkDirty();
    readout.Tick(fronts);
    // The level timer draws itself again at the next frame, over the plate: the plate follows it then.
    readout.MarkDirty();
}

void PlayNumbers::AfterBoardFrame(const Board& board, bool coolantRuns) const {
    startMarks.Draw(board.GetStartTiles(), coolantRuns);
}
