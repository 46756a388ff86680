#include "play/ReplayPlayer.h"

#include "core/GameClock.h"
#include "core/QuitRequest.h"
#include "play/LevelTimer.h"
#include "play/PlayScreen.h"

ReplayPlayer::ReplayPlayer(const Replay& replay) : replay(replay) {}

void ReplayPlayer::StartLevel(const PlayScreen& screen) {
    nextFrame = 0;
    stopped = false;
    left = false;
    // As the recorder measures it: from the start of the laying time.
    levelStart = GameClock::Now() - screen.GetTimer().Elapsed();
    watcher.Start();
}

std::vector<PlayIntent> ReplayPlayer::ReadFrame(const PlayScreen&) {
    if (stopped || watcher.Stops()) {
        stopped = true;
        // The play screen leaves the level at the next frame, without a question, as for a closed window.
        NoteQuitRequest();
        return {};
    }
    std::vector<PlayIntent> intents;
    const Uint32 now = GameClock::Now() - levelStart;
    // A frame of the show may come later than the recorded one: every recorded frame it has reached is due.
    while (!left && nextFrame < replay.frames.size() && replay.frames[nextFrame].time <= now) {
        for (const PlayIntent& intent : replay.frames[nextFrame].intents) {
            if (intent.kind == PlayIntent::Kind::AskToLeave) {
                // Answered yes when it was recorded: left at the next frame without asking again.
                left = true;
                NoteQuitRequest();
                break;
            }
            intents.push_back(intent);
        }
        ++nextFrame;
    }
    return intents;
}
