// The bot hurries the coolant once its pipes win as they lie with every passage rushed. Rushed, a passage
// ends at the next frame and the board's walk (column by column, each from the top) takes the ball on at
// once through every tile still ahead of it in that walk: a front running right or down crosses its pipe in
// one frame, one running left or up a tile a frame. Each case plays a level of two fronts, hurried as the
// coolant comes out, and holds the bot's forecast, made from the screen at that moment, to what the game then
// does.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "bot/BotBoard.h"
#include "bot/BotPlanner.h"
#include "play/PlayScreen.h"
#include "play/PlayTestSupport.h"
#include "support/TestSupport.h"
#include "tiles/Side.h"

namespace {

using playtest::ScriptedLevel;

constexpr int kTemperature = 200;        // each start tile's passage takes 100 off, one blue pipe the rest
constexpr Uint32 kCoolantFrame = 35010;  // the frame that lets the coolant out

int CellX(int column) { return 80 + column * 24 + 12; }
int CellY(int row) { return row * 24 + 12; }

struct Start {
    int column, row, side;
};

struct HurryCase {
    const char* name;
    Start first, second;
    // The five pieces dealt, horizontal and vertical in turn: the horizontal ones make the routes, the
    // vertical ones are laid out of the way.
    std::vector<std::pair<int, int>> cells;
    bool wins;
};

class HurriedCoolant : public testing::TestWithParam<HurryCase> {};

TEST_P(HurriedCoolant, TheForecastIsWhatTheGameDoes) {
    const HurryCase& c = GetParam();
    testsupport::SetDeadline(10000 + 200000);
    ScriptedLevel scripted(kTemperature, "horizontal", "vertical");
    scripted.Start(c.first.column, c.first.row, c.first.side)
        .Start(c.second.column, c.second.row, c.second.side);
    Uint32 at = 10500;
    for (const auto& [column, row] : c.cells) {
        testsupport::MouseUp(CellX(column), CellY(row), at);
        at += 1500;  // past the queue's glide
    }
    PlayScreen screen;
    bool forecast = !c.wins;
    bool running = false;
    testsupport::RunAt(kCoolantFrame + 5, [&] {
        running = !screen.GetBalls().empty();
        forecast = BotPlanner().WinsAsIs(BotBoard::Read(screen, kTemperature), true);
    });
    testsupport::KeyDown(SDLK_TAB, kCoolantFrame + 10);
    testsupport::KeyPress(SDLK_a, 60000);  // confirms a losing picture
    scripted.Script();
    screen.Play(&scripted.level);
    ASSERT_TRUE(running) << "the forecast is made once the coolant runs";
    const bool won = scripted.level.GetCompletions() > 0;
    EXPECT_EQ(won, c.wins);
    EXPECT_EQ(forecast, won);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HurriedCoolant,
    testing::Values(
        // The upper front, running right, is through its two pipes and leaks at 0 in the first rushed frame;
        // the lower one, running left, is still in its pipe at 100. Taken a tile a frame, the lower front
        // would have leaked first, at 0, with the upper one at 0 too.
        HurryCase{"AFrontWithTheWalkLeaksBeforeOneAgainstIt",
                  {2, 2, Right},
                  {6, 6, Left},
                  {{3, 2}, {0, 0}, {4, 2}, {9, 9}, {5, 6}},
                  false},
        // Both run left, a tile a frame: the lower one leaks at 0 as the upper one reaches 0.
        HurryCase{"FrontsAgainstTheWalkGoATileAFrame",
                  {7, 2, Left},
                  {7, 6, Left},
                  {{6, 2}, {0, 0}, {5, 2}, {9, 9}, {6, 6}},
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
