#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <SDL/SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include "media/Display.h"
#include "media/ResourceManager.h"
#include "media/Sprite.h"
#include "screens/MainMenu.h"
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
