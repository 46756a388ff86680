#pragma once

// What the stand-ins behind TestSupport.h share with each other: the clock's reading as the other stand-ins
// judge due times by it, each stand-in's reset, and the probes that tell whether a wrap really caught its
// call. Tests include TestSupport.h, never this.

#include <SDL/SDL.h>

#include <string>

namespace testsupport::standins {

// ---- The clock (ClockStandIn.cpp) ----
Uint32 Now();
// True when clock value `at` has come: the clock reads it or a later value, counted across the wrap (times
// less than 24.8 days apart compare right).
bool HasCome(Uint32 at);
// Orders two clock values as they come from now on, across the wrap.
bool ComesBefore(Uint32 a, Uint32 b);
// A scripting call's time: 0 means now.
Uint32 When(Uint32 at);
// A loop that reads the clock or polls without pausing must still see its scripted future: every so many
// such reads the clock moves on by a millisecond by itself. True when it just did.
bool NoteReadWithoutPause();
// Aborts the test process once the clock has run past the deadline.
void CheckDeadline();
// Runs, once each, the RunAt actions whose time the clock has reached.
void RunDueActions();

// ---- Each stand-in back to its state at the start of a test ----
void ResetClock();
void ResetEvents();
void ResetJoystick();
void ResetRandom();
void ResetFileFaults();
void ResetPushes();
void ResetMixer();

// ---- Which wrapped calls reach the C library instead: " time", " readdir write read ..." ----
std::string UnwrappedClockCalls();
std::string UnwrappedFileCalls();

}  // namespace testsupport::standins
