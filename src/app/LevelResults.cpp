/*
 * Turns a finished level into one result record and shows it at most once. Note gathers the tally,
 * the running score and the kept best into `pending`, and Show takes it out again. Noting a level
 * that was left empties `pending`, so an older unshown result can't appear after it.
 */
#include "app/LevelResults.h"

#include "core/Score.h"
#include "levels/CampaignTable.h"
#include "levels/Level.h"
#include "levels/LevelMap.h"

namespace {

// The level's number along the campaign; 0 for a level not in it.
int NumberOf(const LevelMap& map, const Level& level) {
    const std::vector<CampaignRow>& campaign = CampaignTable();
    for (std::size_t index = 0; index < campaign.size(); ++index) {
        if (map.GetLevel(campaign[index].x, campaign[index].y) == &level) return static_cast<int>(index) + 1;
    }
    return 0;
}

}  // namespace

LevelResults::LevelResults(const std::string& bestsPath)
    : bests(bestsPath, static_cast<int>(CampaignTable().size())) {}

std::optional<LevelResult::End> LevelResults::EndOf(bool won, int played, bool overheated) {
    // The order decides between overlapping signs: a win counts as completed even with a front
    // overheated, and overheating goes before a plain loss.
    if (won) return LevelResult::End::Completed;
    if (overheated) return LevelResult::End::Overheated;
    if (played == 1) return LevelResult::End::GameOver;
    return std::nullopt;
}

void LevelResults::Note(const LevelMap& map, const Level& level, std::optional<LevelResult::End> end, bool demo) {
    pending.reset();
    if (!end) return;
    LevelResult result;
    result.end = *end;
    result.level = NumberOf(map, level);
    result.coolant = tally.GetCoolant();
    result.bonuses = tally.GetBonuses();
    result.unused = tally.GetUnused();
    result.replacing = tally.GetReplacing();
    result.givenBack = tally.GetGivenBack();
    result.multiplier = Score::Instance().GetMultiplier();
    result.levelTotal = tally.GetLevelTotal();
    result.score = Score::Instance().GetValue();
    result.demo = demo;
    if (!result.Lost() && !demo) result.newBest = bests.Offer(result.level, result.levelTotal);
    // Read after the offer, so that the box gets the best as it stands with this win considered.
    result.best = bests.Get(result.level);
    pending = result;
}

void LevelResults::Show() {
    if (!pending) return;
    const LevelResult result = *pending;
    // Emptied before the box runs, so IsDue is already false while it is open.
    pending.reset();
    box.Run(result);
}
