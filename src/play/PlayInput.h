#pragma once

#include <SDL/SDL.h>

#include <memory>

#include "core/FreshButtons.h"
#include "core/HeldDirections.h"

class PlayScreen;

// The player's input while a level is played: the joystick's buttons and axes, the keys, the mouse or touch
// and the window's quit request. It acts on the play screen it serves (moves the cursor, lays pieces, asks
// "Leave game?", hurries the coolant on) and tells the screen's loop when the level ends by the player's
// hand, when the game is paused, and when a leak no longer ends the level.
class PlayInput {
public:
    // What the input of one frame decided.
    enum class Verdict { Play, Leave, Won };

    explicit PlayInput(PlayScreen& screen);  // borrowed; it outlives the input

    // A new level: not paused, and a leak ends it again.
    void StartLevel();
    // One frame's input: the axes, the buttons, every pending event in turn, then the cursor's steps in the
    // held directions. Leave and Won end the level at once; the events after the one that decided stay
    // pending.
    Verdict ReadFrame();
    // A paused frame: the pending events are taken; "p" ends the pause, everything else is dropped. A quit
    // request ends the pause too and returns true for the screen to answer; the events after it stay pending.
    bool ReadPausedFrame();
    bool IsPaused() const { return paused; }
    // After "i" a leak no longer ends the level.
    bool IgnoresLeaks() const { return ignoreLeaks; }
    // Nothing held any more, by keys or axes.
    void ReleaseDirections() { heldDirections.Clear(); }

private:
    void ReadAxes();
    void ReadButtons();
    Verdict HandleEvents();
    Verdict HandleKey(SDLKey key);
    void HandlePointer(const SDL_Event& event);
    void StepHeldDirections();

    PlayScreen& screen;
    // A hurry button's press has switched the coolant's hurry on; re-armed when the right hurry button is
    // seen released.
    bool hurryPressHandled = false;
    // The confirm button's press has laid a piece (or been refused); one press lays one piece.
    bool placePressHandled = false;
    bool paused = false;
    bool ignoreLeaks = false;
    HeldDirections heldDirections;
    // The buttons as this level sees them: one held since before it started does not act.
    std::unique_ptr<FreshButtons> buttons;
};
