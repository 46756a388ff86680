#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <SDL/SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include "media/Display.h"
#include "media/ResourceManager.h"
#include "media/Sprite.h"
#include "support/TestSupport.h"

namespace {

void BM_GetImageCached(benchmark::State& state) {
    ResourceManager& resources = ResourceManager::Instance();
    resources.GetImage("images/pipes/cross-blue.png");
    for (auto _ : state) benchmark::DoNotOptimize(resources.GetImage("images/pipes/cross-blue.png"));
}
BENCHMARK(BM_GetImageCached);

// A moving 24 x 24 sprite: the per-frame cost of every glide in the piece queue.
void BM_SpriteRefreshWhileMoving(benchmark::State& state) {
    Sprite sprite(ResourceManager::Instance().GetImage("images/pipes/cross-blue.png"));
    for (auto _ : state) {
        sprite.SetPosition(0, 0);
        sprite.MoveTo(100, 100, 250);
        testsupport::AdvanceTicks(10);
        sprite.Refresh();
        testsupport::ClearPushes();
    }
}
BENCHMARK(BM_SpriteRefreshWhileMoving);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (chdir(THERMAZE_DATA_DIR) != 0 || SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    Display::Instance().Open(DisplaySettings{false, 1});
    ResourceManager::Instance().SetScreen(Display::Instance().GetPicture());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    SDL_Quit();
    return 0;
}
