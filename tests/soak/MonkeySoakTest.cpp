// A seeded monkey plays the real game through the test harness: random keys, clicks, pointer moves and
// joystick input, levels chosen on the map, quits and restarts. After every level the progress file must hold
// exactly the game's state, whole. The run is replayable: the seed decides every input and every random draw.
//
//   THERMAZE_SOAK_SEED=7 THERMAZE_SOAK_MINUTES=120 build/test/thermaze_tests --gtest_filter='MonkeySoak*'
//
// replays seed 7 for two hours of game time (without the variables, the twelve seeds below, 2 minutes each).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "app/Application.h"
#include "core/AppState.h"
#include "levels/Level.h"
#include "levels/LevelMap.h"
#include "play/ScorePanel.h"
#include "storage/ProgressRecord.h"
#include "support/TestSupport.h"

namespace {

constexpr Uint32 kMinuteMs = 60 * 1000;
constexpr int kDefaultMinutes = 2;  // scripts/test asks for 5 under the sanitizers: an hour in all
// One seed starts just before the clock's wrap at 2^32 ms, so that its play crosses it.
constexpr Uint32 kBeforeTheWrap = 0xFFFFFFFFu - 3 * kMinuteMs;

const SDLKey kKeys[] = {SDLK_UP,  SDLK_DOWN,      SDLK_LEFT,   SDLK_RIGHT, SDLK_RETURN, SDLK_SPACE,
                        SDLK_TAB, SDLK_p,         SDLK_h,      SDLK_s,     SDLK_d,      SDLK_y,
                        SDLK_n,   SDLK_BACKSPACE, SDLK_ESCAPE, SDLK_q,     SDLK_e,      SDLK_x,
                        SDLK_F10, SDLK_a,         SDLK_1};
constexpr int kCommonKeys = 14;  // the first ones, which play; the rest leave screens or do nothing

int EnvInt(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

// Schedules one second of random input at a time, and the next second from inside the last.
class Monkey {
public:
    explicit Monkey(std::uint64_t seed) : random(seed) {}

    void PlayFrom(Uint32 start) {
        Uint32 at = start;
        while (static_cast<Sint32>(at - start) < 1000) {
            at += Pick(20, 250);
            Act(at);
        }
        testsupport::RunAt(start + 1000, [this, start] { PlayFrom(start + 1000); });
    }

private:
    Uint32 Pick(Uint32 low, Uint32 high) { return low + static_cast<Uint32>(random() % (high - low + 1)); }

    void Act(Uint32 at) {
        const Uint32 kind = Pick(0, 99);
        if (kind < 45) {
            // Mostly the keys that play, now and then one that leaves.
            const int count = Pick(0, 9) < 8 ? kCommonKeys : static_cast<int>(std::size(kKeys));
            const SDLKey key = kKeys[Pick(0, static_cast<Uint32>(count - 1))];
            testsupport::KeyDown(key, at);
            testsupport::KeyUp(key, at + Pick(0, 400));
        } else if (kind < 65) {
            testsupport::MouseMotion(static_cast<int>(Pick(0, 319)), static_cast<int>(Pick(0, 239)), at);
        } else if (kind < 80) {
            const int x = static_cast<int>(Pick(0, 319));
            const int y = static_cast<int>(Pick(0, 239));
            testsupport::MouseDown(x, y, at);
            testsupport::MouseUp(x, y, at + Pick(0, 200));
        } else if (kind < 92) {
            // Held for less than a second: a pad whose button sticks for good is a case of its own.
            const int button = static_cast<int>(Pick(0, 7));
            testsupport::SetButton(button, true, at);
            testsupport::SetButton(button, false, at + Pick(10, 800));
        } else {
            const int axis = static_cast<int>(Pick(0, 1));
            const Sint16 values[] = {-32768, -9001, -5000, 0, 5000, 9001, 32767};
            testsupport::SetAxis(axis, values[Pick(0, 6)], at);
            testsupport::SetAxis(axis, 0, at + Pick(10, 800));
        }
    }

    std::mt19937_64 random;
};

struct SoakFigures {
    int levelsPlayed = 0;
    int restarts = 0;
    int furthestLevelWon = 0;
};

class MonkeySoak : public testing::TestWithParam<std::uint64_t> {
protected:
    void Start() {
        application = std::make_unique<Application>();
        application->Init();
        ASSERT_EQ(application->GetState(), StateStart);
    }

    // The file on disk against the game's levels and score.
    void CheckSaveMatchesTheGame(const char* when) {
        const LevelMap& map = *application->GetLevelMap();
        ProgressRecord game;
        for (int x = 0; x < 10; ++x) {
            for (int y = 0; y < 10; ++y) game.levels.push_back(map.GetLevel(x, y)->GetRecord());
        }
        game.score = ScorePanel::Instance().GetScore();
        ProgressRecord saved;
        saved.levels.resize(100);
        ASSERT_TRUE(saved.Parse(testsupport::ReadFile("levels.sav"))) << when << ": the file is whole";
        ASSERT_TRUE(saved.levels == game.levels) << when << ": every level as the game has it";
        ASSERT_EQ(saved.score, game.score) << when;
        for (int index = 0; index < 100; ++index) {
            if (game.levels[index].completions > 0)
                figures.furthestLevelWon = std::max(figures.furthestLevelWon, index);
        }
    }

    LogCapture log;  // the game's lines would drown the report
    std::unique_ptr<Application> application;
    SoakFigures figures;
};

TEST_P(MonkeySoak, EveryLevelPlayedIsSavedWholeAndNothingFreezes) {
    const std::uint64_t seed =
        static_cast<std::uint64_t>(EnvInt("THERMAZE_SOAK_SEED", static_cast<int>(GetParam())));
    const int minutes = EnvInt("THERMAZE_SOAK_MINUTES", kDefaultMinutes);
    std::fprintf(stderr,
                 "soak seed %llu, %d minutes; replay: THERMAZE_SOAK_SEED=%llu THERMAZE_SOAK_MINUTES=%d "
                 "thermaze_tests --gtest_filter='*MonkeySoak*/0'\n",
                 static_cast<unsigned long long>(seed), minutes, static_cast<unsigned long long>(seed),
                 minutes);
    if (seed % 4 == 0) testsupport::SetTicks(kBeforeTheWrap);
    testsupport::SeedRand(seed);
    // A frozen screen runs the clock on without end; the deadline turns that into a failure.
    const Uint32 start = testsupport::Ticks();
    const Uint32 duration = static_cast<Uint32>(minutes) * kMinuteMs;
    testsupport::SetDeadline(start + duration + 10 * kMinuteMs);
    Monkey monkey(seed);
    monkey.PlayFrom(start);

    Start();
    while (testsupport::Ticks() - start < duration) {
        const int before = application->GetState();
        if (before == StateExit) {
            // The player quit: start again, as they would, and find the progress as it was saved.
            application.reset();
            Start();
            ++figures.restarts;
            if (figures.levelsPlayed > 0) CheckSaveMatchesTheGame("after a restart");
            if (HasFatalFailure()) break;
            continue;
        }
        int result = 0;
        ASSERT_FALSE(application->RunState(&result));
        if (before == StatePlay) {
            ++figures.levelsPlayed;
            CheckSaveMatchesTheGame("after a level");
            if (HasFatalFailure()) break;
        }
    }
    EXPECT_EQ(log.Err().find("runtime error"), std::string::npos);
    std::fprintf(
        stderr,
        "soak seed %llu: %d game minutes, %d levels played, %d restarts, furthest level won: cell %d\n",
        static_cast<unsigned long long>(seed), minutes, figures.levelsPlayed, figures.restarts,
        figures.furthestLevelWon);
    RecordProperty("levels_played", figures.levelsPlayed);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeySoak,
                         testing::Range<std::uint64_t>(std::uint64_t{1}, std::uint64_t{13}));

}  // namespace
