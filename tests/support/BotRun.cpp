/*
 * Plays one campaign level with an automatic player on the scripted clock and events, then reads
 * the result back from the level's completion count and the score panel. PlayUntilWon repeats
 * PlayWithBot with the next seed and the same starting score until a win or the last try.
 * DrawBotBoard stands apart: it reads the board off a screen and renders it, with each front's
 * traced route, as text.
 */
#include "support/BotRun.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <sstream>

#include "bot/BotBoard.h"
#include "bot/BotPlayer.h"
#include "support/HeatSeeker.h"
#include "core/Score.h"
#include "levels/CampaignTable.h"
#include "levels/Level.h"
#include "levels/LevelMap.h"
#include "play/PlayScreen.h"
#include "play/ScorePanel.h"
#include "support/TestSupport.h"
#include "tiles/Side.h"

namespace testsupport {

namespace {

// A level the bot has not finished in ten minutes of game time is given up.
constexpr Uint32 kGiveUpMs = 10 * 60 * 1000;

// Gathers two four-bit masks, the sides the cell accepts and the sides it lets out by, and picks
// the picture from them. Accepting up and right gives 1 + 2 = 3, so joins[3], the corner between
// those two.
std::string CellShape(const PipeCell& cell) {
    if (cell.state == PipeCell::State::Empty) return ".";
    int sides = 0;
    int exits = 0;
    for (int side : {Up, Right, Down, Left}) {
        if (!cell.Accepts(side)) continue;
        sides |= 1 << (side - Up);
        // An exit below Up is no side and would make the shift count negative, so it sets no bit.
        if (cell.exitFrom[side] >= Up) exits |= 1 << (cell.exitFrom[side] - Up);
    }
    if (sides == 0) return "#";
    // A one-way piece takes coolant from one side only; so does a start tile, where it ends in the middle.
    if ((sides & (sides - 1)) == 0) {
        // The arrow shows the exit, not the entry: a piece taking coolant from the left and
        // leaving right has sides 8 and exits 2, so ">".
        static const char* const arrows[] = {"^", ">", "v", "<"};
        for (int bit = 0; bit < 4; ++bit) {
            if (exits & (1 << bit)) return arrows[bit];
        }
        return "S";
    }
    // By the sides it joins: bit 0 up, 1 right, 2 down, 3 left.
    static const char* const joins[16] = {"?",      "?",      "?",      "\u2514", "?",      "\u2502",
                                          "\u250c", "\u251c", "?",      "\u2518", "\u2500", "\u2534",
                                          "\u2510", "\u2524", "\u252c", "\u253c"};
    return joins[sides];
}

}  // namespace

std::string DrawBotBoard(const PlayScreen& screen, int initialTemperature) {
    const BotBoard board = BotBoard::Read(screen, initialTemperature);
    static const char colours[] = {'b', 'g', 'y', 'r'};
    std::ostringstream text;
    for (int y = 0; y < BotBoard::kSize; ++y) {
        for (int x = 0; x < BotBoard::kSize; ++x) {
            const PipeCell& cell = board.At(x, y);
            text << CellShape(cell);
            // A colour outside 0 to 3 has no letter and leaves a blank, which keeps the columns
            // aligned.
            text << (cell.state == PipeCell::State::Empty || cell.colour < 0 || cell.colour > 3
                         ? ' '
                         : colours[cell.colour]);
            text << (cell.entered ? '*' : ' ');
        }
        text << '\n';
    }
    // Indexed by the numeric value of route.end, so the order must follow that enum.
    static const char* const ends[] = {"open", "replaceable", "closed", "cycle"};
    const std::vector<BotBoard::Route> routes = board.TraceAll();
    for (std::size_t i = 0; i < routes.size(); ++i) {
        // Routes and fronts are matched by index: route i belongs to front i.
        const BotBoard::Front& front = board.GetFronts()[i];
        const BotBoard::Route& route = routes[i];
        text << "front at (" << front.x << ' ' << front.y << "), " << front.temperature << " now:";
        for (std::size_t s = 0; s < route.steps.size(); ++s)
            text << " (" << route.steps[s].x << ' ' << route.steps[s].y << ")" << route.temperatureAfter[s];
        text << ", " << ends[static_cast<int>(route.end)] << '\n';
    }
    return text.str();
}

// Numbers start at 1, so level 1 is rows[0]; 0, negatives and numbers past the table give null.
Level* CampaignLevel(const LevelMap& map, int number) {
    const std::vector<CampaignRow>& rows = CampaignTable();
    if (number < 1 || number > static_cast<int>(rows.size())) return nullptr;
    const CampaignRow& row = rows[static_cast<std::size_t>(number - 1)];
    return map.GetLevel(row.x, row.y);
}

BotOutcome PlayWithBot(PlayScreen& screen, Level& level, unsigned seed, int scoreBefore,
                       ReplayRecorder* recorder, BotKind kind) {
    Reset();
    SeedRand(seed);
    // Winning is later read as a count above zero, so earlier wins must be cleared first.
    level.SetCompletions(0);
    level.ClearHelpPending();
    ScorePanel& score = ScorePanel::Instance();
    score.SetMultiplier(1.0f);
    // Adds the difference, not the target: a panel at 500 with scoreBefore 200 is given -300.
    score.AddScore(scoreBefore - score.GetScore());
    const Uint32 start = Ticks();
    // Seventy minutes from the start, an hour past giving up. Passing it aborts the whole process,
    // so it only catches a play that doesn't end after the bot quits.
    SetDeadline(start + kGiveUpMs + 60 * 60 * 1000);
    // Confirms a losing picture; the bot's play reads no events, so it waits for that picture.
    KeyPress(SDLK_RETURN);
    // Answers "Leave game?" when the bot gives up.
    KeyDown(SDLK_y, start + kGiveUpMs);

    // Both players are built whatever the kind, because bot.GaveUp() is asked after either one has
    // played.
    BotPlayer bot(level.GetInitialTemperature());
    bot.SetGiveUpAfter(kGiveUpMs);
    HeatSeeker seeker(level.GetInitialTemperature());
    if (kind == BotKind::Reckless) {
        screen.SetIntentSource(&seeker);
    } else {
        screen.SetIntentSource(&bot);
    }
    screen.SetRecorder(recorder);
    const int result = screen.Play(&level);
    screen.SetRecorder(nullptr);
    // The bot and the seeker are locals, so the screen must let go of them before this function
    // returns.
    screen.SetIntentSource(nullptr);

    BotOutcome outcome;
    outcome.won = level.GetCompletions() > 0;
    outcome.gameMs = Ticks() - start;
    if (outcome.won) {
        // Points are the change over the starting score, whatever the panel held before the run.
        outcome.points = score.GetScore() - scoreBefore;
    } else if (bot.GaveUp()) {
        // Asked before the result of Play, so a run that was given up counts as "time" whatever
        // Play returned.
        outcome.loss = "time";
    } else {
        outcome.loss = result == 0 ? "overheat" : "warm";
    }
    return outcome;
}

// Seeds follow the tries: firstSeed 7 plays 7, 8, 9 and so on. With maxTries 0 nothing is played
// and scoreAfter stays at scoreBefore.
CampaignStep PlayUntilWon(PlayScreen& screen, Level& level, unsigned firstSeed, int maxTries,
                          int scoreBefore) {
    CampaignStep step;
    step.scoreBefore = scoreBefore;
    step.scoreAfter = scoreBefore;
    while (step.tries < maxTries && !step.won) {
        const BotOutcome outcome =
            PlayWithBot(screen, level, firstSeed + static_cast<unsigned>(step.tries), scoreBefore);
        ++step.tries;
        step.won = outcome.won;
        if (outcome.won) {
            // The panel holds the score within its limits, as a player's would.
            const long long after = static_cast<long long>(scoreBefore) + outcome.points;
            // The sum is made in long long, so it cannot overflow int before it is clamped.
            step.scoreAfter =
                static_cast<int>(std::clamp<long long>(after, Score::kMinScore, Score::kMaxScore));
        } else {
            ++step.losses[outcome.loss];
        }
    }
    return step;
}

}  // namespace testsupport
