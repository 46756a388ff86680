#include <SDL/SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "media/ResourceManager.h"
#include "media/Sprite.h"
#include "screens/MainMenu.h"
#include "support/HeadlessGame.h"
#include "support/TestSupport.h"

namespace {

void BM_GetImageCached(benchmark::State& state) {
    ResourceManager& resources = ResourceManager::Instance();
    resources.GetImage("images/pipes/cross-blue.png");
    for (auto _ : state) benchmark::DoNotOptimize(resources.GetImage("images/pipes/cross-blue.png"));
}
BENCHMARK(BM_GetImageCached);

// A moving 24 x 24 sprite: the per-frame cost of every glide in the piece queue. Every iteration starts its
// move at the same clock value, so however many iterations run, the test clock never passes its deadline.
void BM_SpriteRefreshWhileMoving(benchmark::State& state) {
    Sprite sprite(ResourceManager::Instance().GetImage("images/pipes/cross-blue.png"));
    const Uint32 start = testsupport::Ticks();
    for (auto _ : state) {
        testsupport::SetTicks(start);
        sprite.SetPosition(0, 0);
        sprite.MoveTo(100, 100, 250);
        testsupport::AdvanceTicks(10);
        sprite.Refresh();
        testsupport::ClearPushes();
    }
}
BENCHMARK(BM_SpriteRefreshWhileMoving);

// A screen background drawn as the menu, the map and the play screen draw theirs: art without a transparent
// pixel, 320 x 240.
void BM_FullScreenBlit(benchmark::State& state) {
    Sprite background(ResourceManager::Instance().GetImage("images/backgrounds/menu.png"));
    for (auto _ : state) background.Blit();
}
BENCHMARK(BM_FullScreenBlit);

// A picture with transparent pixels (a menu button) drawn over the background.
void BM_KeyedPictureBlit(benchmark::State& state) {
    Sprite button(ResourceManager::Instance().GetImage("images/buttons/play.png"));
    button.SetPosition(40, 40);
    for (auto _ : state) button.Blit();
}
BENCHMARK(BM_KeyedPictureBlit);

// One main-menu frame of 5 ms: the buttons swing on and the menu is drawn and pushed.
void BM_MenuFrame(benchmark::State& state) {
    MainMenu menu;
    const Uint32 start = testsupport::Ticks();
    long frames = 0;
    for (auto _ : state) {
        // A full swing lasts 4 s; starting over keeps the clock far from the test deadline.
        testsupport::SetTicks(start + static_cast<Uint32>(frames++ % 800) * 5u);
        menu.UpdateFrame();
        testsupport::ClearPushes();
    }
}
BENCHMARK(BM_MenuFrame);

}  // namespace

// Every benchmark runs in the game's data folder, with SDL, the fonts and the mixer started as for the tests.
int main(int argc, char** argv) {
    if (chdir(THERMAZE_DATA_DIR) != 0 || !testsupport::StartHeadlessGame()) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    testsupport::StopHeadlessGame();
    return 0;
}
