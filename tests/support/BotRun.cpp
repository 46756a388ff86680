#include "support/BotRun.h"

#include <SDL/SDL.h>

#include "bot/BotPlayer.h"
#include "levels/CampaignTable.h"
#include "levels/Level.h"
#include "levels/LevelMap.h"
#include "play/PlayScreen.h"
#include "play/ScorePanel.h"
#include "support/TestSupport.h"

namespace testsupport {

namespace {

// A level the bot has not finished in ten minutes of game time is given up.
constexpr Uint32 kGiveUpMs = 10 * 60 * 1000;

}  // namespace

Level* CampaignLevel(const LevelMap& map, int number) {
    const std::vector<CampaignRow>& rows = CampaignTable();
    if (number < 1 || number > static_cast<int>(rows.size())) return nullptr;
    const CampaignRow& row = rows[static_cast<std::size_t>(number - 1)];
    return map.GetLevel(row.x, row.y);
}

BotOutcome PlayWithBot(PlayScreen& screen, Level& level, unsigned seed) {
    Reset();
    SeedRand(seed);
    level.SetCompletions(0);
    level.ClearHelpPending();
    ScorePanel& score = ScorePanel::Instance();
    score.SetMultiplier(1.0f);
    score.AddScore(-score.GetScore());
    const int scoreBefore = score.GetScore();
    const Uint32 start = Ticks();
    SetDeadline(start + kGiveUpMs + 60 * 60 * 1000);
    // Confirms a losing picture; the bot's play reads no events, so it waits for that picture.
    KeyPress(SDLK_RETURN);
    // Answers "Leave game?" when the bot gives up.
    KeyDown(SDLK_y, start + kGiveUpMs);

    BotPlayer bot(level.GetInitialTemperature());
    bot.SetGiveUpAfter(kGiveUpMs);
    screen.SetIntentSource(&bot);
    const int result = screen.Play(&level);
    screen.SetIntentSource(nullptr);

    BotOutcome outcome;
    outcome.won = level.GetCompletions() > 0;
    outcome.gameMs = Ticks() - start;
    if (outcome.won) {
        outcome.points = score.GetScore() - scoreBefore;
    } else if (bot.GaveUp()) {
        outcome.loss = "time";
    } else {
        outcome.loss = result == 0 ? "overheat" : "warm";
    }
    return outcome;
}

}  // namespace testsupport
