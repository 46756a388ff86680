#include "app/LastReplay.h"

#include <ostream>

#include "core/Log.h"
#include "levels/CampaignTable.h"
#include "levels/LevelMap.h"
#include "play/ReplayFile.h"
#include "play/ReplayRecorder.h"
#include "storage/PrivateFolders.h"

namespace {

// The campaign's number of `level`; 0 for none of them.
int CampaignNumber(const LevelMap& map, const Level& level) {
    const std::vector<CampaignRow>& rows = CampaignTable();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (map.GetLevel(rows[i].x, rows[i].y) == &level) return static_cast<int>(i) + 1;
    }
    return 0;
}

}  // namespace

void LastReplay::Keep(const ReplayRecorder& recorder, const LevelMap& map, const Level& level,
                      int winsBefore) const {
    const int number = CampaignNumber(map, level);
    if (path.empty() || number == 0 || winsBefore > ReplayFile::kMaxWins) return;
    const Replay replay = recorder.Finish(number, winsBefore, level.GetCompletions() > winsBefore);
    std::string reason;
    // The settings' folder is made with the first setting saved, which may not have come yet.
    if (!MakePrivateFoldersFor(path)) reason = "cannot make its folder";
    if (!reason.empty() || !ReplayFile::Write(path, replay, &reason))
        Log(0) << "ERROR: Cannot keep the level's replay in '" << path << "' (" << reason << ")" << std::endl;
}
