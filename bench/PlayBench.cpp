// The play screen's per-frame work (UpdateFrame) on a full board, while the player lays pieces and while two
// coolant fronts flow, with the pixels each frame pushes to the display (SDL_UpdateRect areas; a flip counts
// as the whole screen) as counters beside the time.

#include <SDL/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "levels/Level.h"
#include "play/Board.h"
#include "play/PlayScreen.h"
#include "play/ScorePanel.h"
#include "support/TestSupport.h"
#include "tiles/Tile.h"

namespace {

constexpr Uint32 kFrameMs = 10;

// Two start tiles at (1, 2) and (1, 6) pointing right, three shielded pieces, and every other cell laid with
// horizontal pipes and crosses from the queue, so each front runs along its row to the board's edge.
class FullBoard {
public:
    FullBoard() {
        ScorePanel::Instance().SetScore(500);  // as a saved score does at start-up
        level.SetInitialTemperature(1500);
        level.AddPieces("horizontal", 1);
        level.AddPieces("cross", 1);
        for (const char* name : {"start", "start", "green-cross", "red-cross", "yellow-cross"}) {
            level.AddBoardPiece(name);
        }
        SetUp();
    }

    // A fresh level: board, queue, presets, and all free cells laid.
    void SetUp() {
        testsupport::ScriptRand({0, 1, 0, 1, 0,  // the queue
                                 0, 1, 1,        // start at (1, 2), pointing right
                                 0, 5, 1,        // start at (1, 6), pointing right
                                 3, 3,           // shielded crosses at (4, 4), (6, 8), (8, 4)
                                 5, 7,           //
                                 7, 3,           //
                                 1});            // the queue's refill
        screen.SetUpLevel(&level);
        for (int column = 0; column < Board::kColumns; ++column) {
            for (int row = 0; row < Board::kRows; ++row) {
                if (screen.GetBoard().At(column, row)->GetValue() != 0) continue;
                screen.MoveCursor(column, row);
                screen.PlacePiece();
            }
        }
        screen.UpdateFrame();
    }

    void Flow() { screen.StartFlow(&level); }

    Level level;
    PlayScreen screen;
};

// Runs frames of 10 ms; `restart` sets the board up again (untimed) whenever a front has leaked.
template <typename Restart>
void RunFrames(benchmark::State& state, FullBoard& board, Restart restart) {
    long pixels = 0;
    long most = 0;
    testsupport::ClearPushes();
    for (auto _ : state) {
        testsupport::AdvanceTicks(kFrameMs);
        const bool going = board.screen.UpdateFrame();
        const long pushed = testsupport::PushedPixels();
        pixels += pushed;
        most = std::max(most, pushed);
        testsupport::ClearPushes();
        if (!going) {
            state.PauseTiming();
            restart();
            testsupport::ClearPushes();
            state.ResumeTiming();
        }
    }
    state.counters["pixels_per_frame"] =
        benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
    state.counters["most_pixels"] = static_cast<double>(most);
}

void BM_PlayFrameWhileLaying(benchmark::State& state) {
    FullBoard board;
    RunFrames(state, board, [&] { board.SetUp(); });
}
BENCHMARK(BM_PlayFrameWhileLaying);

void BM_PlayFrameWhileFlowing(benchmark::State& state) {
    FullBoard board;
    board.Flow();
    RunFrames(state, board, [&] {
        board.SetUp();
        board.Flow();
    });
}
BENCHMARK(BM_PlayFrameWhileFlowing);

}  // namespace
