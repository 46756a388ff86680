#include "play/ReplayRecorder.h"

#include "core/GameClock.h"
#include "core/QuitRequest.h"
#include "core/Random.h"
#include "core/Score.h"
#include "play/LevelTimer.h"
#include "play/PlayScreen.h"

void ReplayRecorder::StartLevel(const PlayScreen& screen) {
    replay = Replay();
    // The laying time's start, which the coolant's start follows; the short wait after the set-up lies
    // between it and now.
    levelStart = GameClock::Now() - screen.GetTimer().Elapsed();
    replay.seed = Random::LevelSeed();
    replay.startScore = Score::Instance().GetValue();
}

Uint32 ReplayRecorder::SinceStart() const { return GameClock::Now() - levelStart; }

void ReplayRecorder::NoteApplied(const PlayIntent& intent) {
    if (intent.kind == PlayIntent::Kind::Pause) return;
    const Uint32 time = SinceStart();
    // Intents applied at one game time belong to one frame, as the replay hands them in.
    if (replay.frames.empty() || replay.frames.back().time != time) replay.frames.push_back({time, {}});
    replay.frames.back().intents.push_back(intent);
}

Replay ReplayRecorder::Finish(int level, int winsBefore, bool won) const {
    Replay finished = replay;
    finished.level = level;
    finished.wins = winsBefore;
    finished.won = won;
    finished.score = Score::Instance().GetValue();
    if (!won && IsQuitNoted()) {
        const Uint32 time = SinceStart();
        if (finished.frames.empty() || finished.frames.back().time != time)
            finished.frames.push_back({time, {}});
        finished.frames.back().intents.push_back(PlayIntent::AskToLeave());
    }
    return finished;
}
