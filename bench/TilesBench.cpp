// The tiles' share of one play-screen frame: a full 10 x 10 board ticked column by column while two coolant
// fronts run through laid pipes, the clock moving on 10 ms a frame as in the game.

#include <SDL/SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "play/Board.h"
#include "support/TestSupport.h"
#include "tiles/Ball.h"
#include "tiles/StartTile.h"

namespace {

constexpr Uint32 kFrameMs = 10;

// A start tile at the left end of `firstRow`, then pipes snaking through that row and the four below it,
// left to right, down, right to left, down, and so on: 49 pipes for one front.
void LaySnake(Board& board, int firstRow) {
    testsupport::ScriptRand({1});  // the start tile points right
    board.Put(0, firstRow, "start");
    for (int row = firstRow; row < firstRow + 5; ++row) {
        const bool rightwards = (row - firstRow) % 2 == 0;
        for (int column = 0; column < 10; ++column) {
            if (row == firstRow && column == 0) continue;
            const bool turnsHere = rightwards ? column == 9 : column == 0;
            const bool turnedInto = row != firstRow && (rightwards ? column == 0 : column == 9);
            std::string piece = "horizontal";
            if (turnsHere && row != firstRow + 4) piece = rightwards ? "llcorner" : "lrcorner";
            if (turnedInto) piece = rightwards ? "urcorner" : "ulcorner";
            board.Put(column, row, piece);
        }
    }
}

struct Fronts {
    Fronts() {
        LaySnake(board, 0);
        LaySnake(board, 5);
        for (int row : {0, 5}) {
            balls.push_back(std::make_unique<Ball>(1000));
            static_cast<StartTile*>(board.At(0, row))->Launch(balls.back().get());
        }
    }
    Board board;
    std::vector<std::unique_ptr<Ball>> balls;
};

void BM_TilesBoardFrame(benchmark::State& state) {
    auto fronts = std::make_unique<Fronts>();
    long leaks = 0;
    for (auto _ : state) {
        SDL_Delay(kFrameMs);
        if (fronts->board.Tick()) {
            // Both fronts have run their whole snake (about 150 s of game time): lay a fresh board.
            state.PauseTiming();
            ++leaks;
            fronts = std::make_unique<Fronts>();
            state.ResumeTiming();
        }
        testsupport::ClearPushes();
    }
    state.counters["boards"] = static_cast<double>(leaks + 1);
}
BENCHMARK(BM_TilesBoardFrame);

}  // namespace
