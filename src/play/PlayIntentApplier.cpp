/*
 * Carries out a frame's intents one by one through the play screen's actions and reports whether
 * the level goes on, was left or was won. The intents come from the source when one is set, else
 * from the player's input, which may hand over one frame in several parts. A pause and ignored
 * leaks are kept here as flags, which StartLevel clears.
 */
#include "play/PlayIntentApplier.h"

#include "media/ResourceManager.h"
#include "play/PlayActions.h"
#include "play/PlayInput.h"
#include "play/PlayIntentSource.h"
#include "play/ReplayRecorder.h"
#include "screens/YesNoDialog.h"

void PlayIntentApplier::StartLevel() {
    paused = false;
    ignoreLeaks = false;
    input->StartLevel();
    if (source) source->StartLevel(play->Shown());
    if (recorder) recorder->StartLevel(play->Shown());
}

PlayIntentApplier::FrameEnd PlayIntentApplier::ReadAndApplyFrame() {
    if (source) return ApplyIntents(source->ReadFrame(play->Shown()));
    std::vector<PlayIntent> intents = input->ReadFrame(play->CoolantRuns());
    // Say a quit request is followed by a Return press: the first list ends with AskToLeave, and
    // after a "no" the next pass reads the Return and lays.
    for (;;) {
        const FrameEnd end = ApplyIntents(intents);
        // A question answered no: the rest of the frame's input still counts.
        if (end != FrameEnd::Play || intents.empty() || !intents.back().MayEndLevel()) return end;
        intents = input->ReadRestOfFrame();
    }
}

PlayIntentApplier::FrameEnd PlayIntentApplier::ApplyIntents(const std::vector<PlayIntent>& intents) {
    for (const PlayIntent& intent : intents) {
        const FrameEnd end = ApplyIntent(intent);
        // A "Leave game?" answered no changed nothing.
        if (recorder && (intent.kind != PlayIntent::Kind::AskToLeave || end == FrameEnd::Leave))
            recorder->NoteApplied(intent);
        // The intents after the one that ended the level are neither applied nor recorded.
        if (end != FrameEnd::Play) return end;
    }
    return FrameEnd::Play;
}

PlayIntentApplier::FrameEnd PlayIntentApplier::ApplyIntent(const PlayIntent& intent) {
    switch (intent.kind) {
        case PlayIntent::Kind::MoveBy:
            // The cursor is read anew for each step, so two MoveBy(1,0) from column 3 reach 4,
            // then 5.
            play->MoveCursor(play->GetCursorX() + intent.x, play->GetCursorY() + intent.y);
            break;
        case PlayIntent::Kind::PointAt:
            play->MoveCursor(intent.x, intent.y);
            break;
        case PlayIntent::Kind::PointAndLay:
            // A cell off the board must not lay the piece where the cursor still stands.
            if (play->MoveCursor(intent.x, intent.y)) play->PlacePiece();
            break;
        case PlayIntent::Kind::Lay:
            play->PlacePiece();
            break;
        case PlayIntent::Kind::Hurry:
            // Asked too early, it is dropped, not kept for later.
            if (play->CoolantRuns()) ResourceManager::Instance().SetFastForward(true);
            break;
        case PlayIntent::Kind::Pause:
            // Sets the flag alone: the intents after it in the list still apply.
            paused = true;
            break;
        case PlayIntent::Kind::AskToLeave:
            if (ConfirmLeave()) return FrameEnd::Leave;
            break;
        case PlayIntent::Kind::WinNow:
            return FrameEnd::Won;
        case PlayIntent::Kind::IgnoreLeaks:
            ignoreLeaks = true;
            break;
    }
    return FrameEnd::Play;
}

bool PlayIntentApplier::ConfirmLeave() {
    YesNoDialog dialog;
    const bool leave = dialog.Ask("Leave game?") != 0;
    // Arrow keys let go while the question was open were never seen released.
    input->ReleaseDirections();
    if (leave) ResourceManager::Instance().PlaySound("sounds/exit.wav", 1);
    play->Draw();  // takes the question box off the screen
    return leave;
}
