// What showing a frame costs at scales 1, 2 and 4: a whole frame (a full redraw, a fade step), and the frames
// of real play and of the menu. Their changed rectangles are recorded once at scale 1 from the screens
// themselves, then replayed into the display at each scale, so the figures are the display's own work (the
// enlarging copy); the dummy video driver's push itself costs nothing. The desktop is taken as 1920 x 1080 at
// 32 bits, a common one, so the copy also converts the colours.

#include <SDL/SDL.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "media/Display.h"
#include "media/ResourceManager.h"
#include "play/PlayTestSupport.h"
#include "screens/MainMenu.h"
#include "support/TestSupport.h"

namespace {

using Frame = std::vector<SDL_Rect>;

// The display at `scale` for one benchmark; scale 1 again afterwards, where the screens were made.
class DisplayAtScale {
public:
    explicit DisplayAtScale(int scale) {
        Display::Instance().AssumeDesktop(1920, 1080, 32);
        Display::Instance().Open(DisplaySettings{false, scale});
        Display::Instance().Present();
    }
    ~DisplayAtScale() {
        Display::Instance().AssumeDesktop(0, 0, 16);
        Display::Instance().Open(DisplaySettings{false, 1});
        ResourceManager::Instance().SetScreen(Display::Instance().GetPicture());
        testsupport::ClearPushes();
    }
    DisplayAtScale(const DisplayAtScale&) = delete;
    DisplayAtScale& operator=(const DisplayAtScale&) = delete;
};

// The rectangles the frame just drawn has marked, as the display pushes them.
Frame TakeFrame() {
    Frame frame;
    for (const testsupport::Push& push : testsupport::Pushes()) {
        frame.push_back(SDL_Rect{static_cast<Sint16>(push.x), static_cast<Sint16>(push.y),
                                 static_cast<Uint16>(push.w), static_cast<Uint16>(push.h)});
    }
    testsupport::ClearPushes();
    return frame;
}

// Six seconds of laying on level set-up's board: the cursor moves every 200 ms, a piece is laid every 1.5 s.
std::vector<Frame> RecordLayingFrames() {
    playtest::LayingScreen laying;
    std::vector<Frame> frames;
    for (int frame = 0; frame < playtest::LayingScreen::kFrames; ++frame) {
        testsupport::AdvanceTicks(10);
        laying.screen.UpdateFrame();
        laying.Lay(frame);
        frames.push_back(TakeFrame());
    }
    return frames;
}

// Eight seconds of the menu's 5 ms frames, every button swinging.
std::vector<Frame> RecordMenuFrames() {
    MainMenu menu;
    testsupport::AdvanceTicks(4000);
    menu.Draw();
    testsupport::ClearPushes();
    std::vector<Frame> frames;
    for (int frame = 0; frame < 1600; ++frame) {
        testsupport::AdvanceTicks(5);
        menu.UpdateFrame();
        frames.push_back(TakeFrame());
    }
    return frames;
}

void Replay(benchmark::State& state, const std::vector<Frame>& frames) {
    DisplayAtScale display(static_cast<int>(state.range(0)));
    const int scale = static_cast<int>(state.range(0));
    size_t next = 0;
    long pictureArea = 0;
    for (auto _ : state) {
        for (const SDL_Rect& r : frames[next]) {
            Display::Instance().MarkChanged(r.x, r.y, r.w, r.h);
            pictureArea += static_cast<long>(r.w) * r.h;
        }
        Display::Instance().Present();
        next = (next + 1) % frames.size();
        testsupport::ClearPushes();
    }
    state.counters["picture_pixels_per_frame"] =
        benchmark::Counter(static_cast<double>(pictureArea), benchmark::Counter::kAvgIterations);
    state.counters["screen_pixels_per_frame"] = benchmark::Counter(
        static_cast<double>(pictureArea) * scale * scale, benchmark::Counter::kAvgIterations);
}

void BM_PresentFullFrame(benchmark::State& state) {
    DisplayAtScale display(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Display::Instance().MarkAllChanged();
        Display::Instance().Present();
        testsupport::ClearPushes();
    }
}
BENCHMARK(BM_PresentFullFrame)->Arg(1)->Arg(2)->Arg(4);

void BM_PresentLayingFrame(benchmark::State& state) {
    static const std::vector<Frame> frames = RecordLayingFrames();
    Replay(state, frames);
}
BENCHMARK(BM_PresentLayingFrame)->Arg(1)->Arg(2)->Arg(4);

void BM_PresentMenuFrame(benchmark::State& state) {
    static const std::vector<Frame> frames = RecordMenuFrames();
    Replay(state, frames);
}
BENCHMARK(BM_PresentMenuFrame)->Arg(1)->Arg(2)->Arg(4);

// The menu's own work in a frame (moving the buttons and drawing where they moved), to set the cost of
// presenting it beside.
void BM_MenuFrame(benchmark::State& state) {
    testsupport::SetDeadline(0xF0000000u);  // millions of 5 ms frames
    MainMenu menu;
    testsupport::AdvanceTicks(4000);
    menu.Draw();
    for (auto _ : state) {
        testsupport::AdvanceTicks(5);
        menu.UpdateFrame();
        testsupport::ClearPushes();
    }
}
BENCHMARK(BM_MenuFrame);

}  // namespace
