/*
 * Plays a recorded level through the ordinary play screen, with a ReplayPlayer supplying the
 * intents. Load fills `replay` and has to succeed before Run, which sets up the recorded wins,
 * seed and score, plays, and then compares the result with the record.
 */
#include "app/ReplayShow.h"

#include "app/Application.h"
#include "core/QuitRequest.h"
#include "core/Random.h"
#include "core/Score.h"
#include "levels/CampaignTable.h"
#include "levels/Level.h"
#include "media/Fader.h"
#include "media/ResourceManager.h"
#include "play/PlayScreen.h"
#include "play/ReplayFile.h"
#include "play/ReplayPlayer.h"

bool ReplayShow::Load(const std::string& path, std::ostream& error) {
    std::string reason;
    if (ReplayFile::Read(path, &replay, &reason)) return true;
    error << "thermaze: cannot replay '" << path << "': " << reason << std::endl;
    return false;
}

int ReplayShow::Run(Application& application, std::ostream& out) const {
    Level* level = application.OpenLevelForShow(replay.level);
    if (!level) return application.Run();
    level->SetCompletions(replay.wins);
    // Seed and score must be in place before Play, or the level would start differently from the
    // recorded one.
    Random::FixLevelSeed(replay.seed);
    Score::Instance().SetValue(replay.startScore);
    ReplayPlayer player(replay);
    PlayScreen& screen = *application.GetPlayScreen();
    screen.SetIntentSource(&player);
    screen.Play(level);
    // `player` lives only in this call, so the screen must drop its pointer to it.
    screen.SetIntentSource(nullptr);

    // A win shows as one completion more than was set above: from 2 wins, a count of 3.
    const bool won = level->GetCompletions() > replay.wins;
    const int score = Score::Instance().GetValue();
    if (won && !player.WasStopped() && !IsQuitNoted()) {
        const bool last = replay.level == kCampaignLevels;
        Fader(ResourceManager::Instance().GetImage(last ? "images/backgrounds/win.png"
                                                        : "images/backgrounds/completed.png"))
            .Run(false);
    }
    application.Shutdown();
    application.SetState(StateExit);
    out << "replay: level " << replay.level << ", " << (won ? "won" : "lost") << ", score " << score
        << std::endl;
    return won == replay.won && score == replay.score ? 0 : kDiffersStatus;
}
