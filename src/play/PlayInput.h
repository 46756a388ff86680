#pragma once

#include <SDL/SDL.h>

#include <memory>
#include <set>
#include <vector>

#include "core/FreshButtons.h"
#include "core/HeldDirections.h"
#include "play/PlayIntent.h"

class Board;

// The player's input while a level is played: the joystick's buttons, axes and pad, the keys, the mouse or
// touch and the window's quit request. It turns what one frame brings into the intents the play screen
// applies, and keeps what makes a press count once: one press of the confirm button, Return or Space lays one
// piece however long it is held, a button
// held over from before the level does nothing, a held direction steps at once and then every 150 ms.
class PlayInput {
public:
    // Reads the pointer's cells on `board` (borrowed; it outlives the input).
    explicit PlayInput(const Board& board);

    // A new level: the buttons held now act only once they have been let go.
    void StartLevel();
    // One frame's input: the axes, the buttons, then the pending events in turn. `coolantRuns` says whether
    // the coolant is out (a hurry button's press counts only then). The reading stops after an intent that
    // may end the level (the events after it stay pending): ReadRestOfFrame goes on when it did not. Else
    // the list ends with the cursor's steps in the held directions.
    std::vector<PlayIntent> ReadFrame(bool coolantRuns);
    // The rest of the frame after an intent that did not end the level: the events still pending, then the
    // held directions' steps, with the same stop as ReadFrame.
    std::vector<PlayIntent> ReadRestOfFrame();

    // What ended a paused frame's reading.
    enum class PauseEnd { None, Resume, Quit };
    // A paused frame: the pending events are taken; "p" or a fresh press of the pause button resumes and
    // everything else is dropped. A quit
    // request resumes too and is returned for the screen to answer; the events after it stay pending.
    PauseEnd ReadPausedFrame();
    // Nothing held any more, by keys or axes.
    void ReleaseDirections() {
        heldDirections.Clear();
        layKeysHeld.clear();
    }

private:
    void ReadAxes();
    void ReadButtons(bool coolantRuns, std::vector<PlayIntent>& intents);
    // Adds the events' intents; false when it stopped at one that may end the level.
    bool ReadEvents(std::vector<PlayIntent>& intents);
    void ReadKey(SDLKey key, std::vector<PlayIntent>& intents);
    void ReadPointer(const SDL_Event& event, std::vector<PlayIntent>& intents) const;
    void StepHeldDirections(std::vector<PlayIntent>& intents);
    // The pause button pressed since the last look; the one press that paused does not resume.
    bool PausePressed();

    const Board& board;
    // A hurry button's press has switched the coolant's hurry on; re-armed when the right hurry button is
    // seen released.
    bool hurryPressHandled = false;
    // The confirm button's press has laid a piece (or been refused); one press lays one piece.
    bool placePressHandled = false;
    // The pause button is held since it last paused or resumed the level (or since before it started).
    bool pausePressHandled = false;
    HeldDirections heldDirections;
    // Return and Space while down: a key held on lays once, whatever repeats of its press come after.
    std::set<SDLKey> layKeysHeld;
    // The buttons as this level sees them: one held since before it started does not act.
    std::unique_ptr<FreshButtons> buttons;
};
