#pragma once

// The bot's play of one campaign level on the test harness's clock, input and random numbers, shared by the
// campaign test and the campaign command (thermaze-bot).

#include <map>
#include <string>

class Level;
class LevelMap;
class PlayScreen;
class ReplayRecorder;

namespace testsupport {

struct BotOutcome {
    bool won = false;
    int points = 0;       // the level's points at its end (0 after a loss)
    std::string loss;     // "overheat", "warm" (a front above 0 at the leak), "time"; empty for a win
    unsigned gameMs = 0;  // game time from the level's set-up to its end
};

// Who plays: the bot, or the reckless HeatSeeker that heats the first front until it overheats.
enum class BotKind { Careful, Reckless };

// The campaign's `number`-th level (1 to 100), as the campaign builds it on `map`.
Level* CampaignLevel(const LevelMap& map, int number);

// Plays `level` with the bot on `screen`, from a fresh harness whose random numbers follow `seed`, with no
// wins on the level and `scoreBefore` on the panel (a player's score from the levels before pays for
// replacing pieces), and its help pages skipped. The level's wins and the score change as a player's would;
// nothing is saved. `recorder` (borrowed; null for none) follows the play, for a replay of it.
BotOutcome PlayWithBot(PlayScreen& screen, Level& level, unsigned seed, int scoreBefore = 0,
                       ReplayRecorder* recorder = nullptr, BotKind kind = BotKind::Careful);

// A level as a player plays it in the campaign: tried at `firstSeed`, then again at each next seed up until
// it is won or `maxTries` were lost; a loss gives back its points, so only the win moves the score.
struct CampaignStep {
    int tries = 0;
    bool won = false;
    int scoreBefore = 0;
    int scoreAfter = 0;
    std::map<std::string, int> losses;  // by BotOutcome::loss
};
CampaignStep PlayUntilWon(PlayScreen& screen, Level& level, unsigned firstSeed, int maxTries,
                          int scoreBefore);

// The board on `screen` as text, a cell three characters wide: its pipe's shape (a one-way piece as the arrow
// of its exit, "S" a start tile, "#" a rock), its colour (b, g, y, r) and "*" once the coolant entered it;
// then each front's route with its temperatures. For reading why the bot lost.
std::string DrawBotBoard(const PlayScreen& screen, int initialTemperature);

}  // namespace testsupport
