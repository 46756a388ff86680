#pragma once

// Test control over everything the game reads from the outside world.
//
// The test executable (and the benchmarks) link the game with `-Wl,--wrap=...` for SDL_GetTicks, SDL_Delay,
// SDL_PollEvent, SDL_PushEvent, SDL_UpdateRect(s), SDL_Flip, the joystick calls, time, readdir, read,
// write, fsync, rename and a few SDL_mixer calls, so the game's code calls SDL directly and the test decides
// what those calls see:
//
//   testsupport::Reset();                          // done before every test by the test main
//   testsupport::SetTicks(10000);                  // the clock; SDL_Delay(ms) advances it at once
//   testsupport::RunAt(10250, [] { ... });         // look at the display from inside a blocking loop
//   testsupport::KeyDown(SDLK_RIGHT, 10200);       // an event delivered once the clock reaches 10200 ms
//   testsupport::SetButton(2, true, 10300);        // virtual joystick 0: button 2 held from 10300 ms on
//   testsupport::ScriptRand({5, 6});               // the game's next random draws; then its own sequence
//   LogCapture log;  ...  EXPECT_THAT(log.Err(), HasSubstr("ERROR: ..."));
//   testsupport::ScreenRgb(100, 20);               // a pixel of the display
//   testsupport::PushedPixels();                   // pixels pushed to the display since the reset
//   testsupport::SoundsPlayed();                   // "sounds/chip.wav" ... in playing order
//
// SDL_PeepEvents takes scripted events too (only due ones, by their mask, as the game's quit check asks).
//
// Each stand-in is a file of its own beside this header (ClockStandIn.cpp, EventStandIn.cpp, ...), with the
// wraps of the calls it stands in for.
//
// The test main sets SDL_VIDEODRIVER and SDL_AUDIODRIVER to "dummy", starts SDL, the font engine and the mixer,
// opens a 320 x 240 x 16 display handed to the ResourceManager, and runs every test from a scratch folder
// whose images/, sounds/, fonts/ and music entries lead to the game's data folder, so "levels.sav" and other
// written files never touch the repository.

#include <SDL/SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/LogCapture.h"

namespace testsupport {

// Clears every scripted thing and records; the clock goes back to 10000 ms (never 0, which the game reads
// as "not started").
void Reset();

// ---- Clock ----
Uint32 Ticks();
void SetTicks(Uint32 ms);
void AdvanceTicks(Uint32 ms);
// A game loop that waits for input nobody scripted would spin for ever; once the clock has run on to this
// value the test process aborts with a message instead. Default: 4 hours of game time after the reset. The
// deadline, scripted events and RunAt actions count across the clock's wrap at 2^32 ms (49.7 days).
void SetDeadline(Uint32 ms);
// Runs `action` once, inside the first SDL_Delay that takes the clock to `at` or beyond (or, in a loop that
// only polls events, the first poll that does): a way to look at the display in the middle of a blocking
// screen loop (a fade, a dialog), or to script input as the game goes.
void RunAt(Uint32 at, std::function<void()> action);

// ---- Events, delivered by SDL_PollEvent once the clock has reached `at` (default: now) ----
void PushEvent(const SDL_Event& event, Uint32 at = 0);
void KeyDown(SDLKey key, Uint32 at = 0);
void KeyUp(SDLKey key, Uint32 at = 0);
void KeyPress(SDLKey key, Uint32 at = 0);  // down, then up, at the same time
void MouseMotion(int x, int y, Uint32 at = 0);
void MouseDown(int x, int y, Uint32 at = 0, Uint8 button = SDL_BUTTON_LEFT);
void MouseUp(int x, int y, Uint32 at = 0, Uint8 button = SDL_BUTTON_LEFT);
void MouseClick(int x, int y, Uint32 at = 0);  // down, then up
void QuitRequest(Uint32 at = 0);
int PendingEvents();  // scripted events not yet delivered

// ---- Virtual joystick 0 (present unless SetJoystickPresent(false) before the game looks) ----
void SetJoystickPresent(bool present);
void SetButton(int button, bool down, Uint32 at = 0);
void SetAxis(int axis, Sint16 value, Uint32 at = 0);
void SetHat(Uint8 value, Uint32 at = 0);  // hat 0, the directional pad: SDL_HAT_UP, SDL_HAT_LEFT ... or'ed

// ---- Randomness ----
void ScriptRand(std::initializer_list<int> values);
void ScriptRand(const std::vector<int>& values);
int RandCalls();
// Every stream of the game's generator starts again from `seed`, and every level is dealt from it (as with
// `--seed`); the reset goes back to the default seed.
void SeedRand(std::uint64_t seed);
void SetTime(long seconds);  // what time() returns
// From now until the next reset, readdir() fails with `error` (as it does with EOVERFLOW when a 32-bit
// program reads a folder with 64-bit offsets).
void FailFolderReads(int error);

// The file calls a test can make fail: reading the progress file and the steps of saving it.
enum class FileCall { Read, Write, Fsync, Rename };
// From now until the next reset or StopFailingFileCalls(), `call` fails with `error` on every file whose name
// (the last part of its path) begins with `name`, once `bytesFirst` bytes have passed through read or write
// (counted over all their calls; the call that reaches the limit gets only that far, as on a disk that fills
// up). Rename is judged by the old name. Only the calls the game (and the tests' own code) make directly are
// caught: a std::ifstream in a test still reads the file.
void FailFileCall(FileCall call, int error, const std::string& name, std::size_t bytesFirst = 0);
void StopFailingFileCalls();
int FileCallFailures();  // calls failed on purpose since the reset

// ---- The wraps themselves ----
// The C library calls (" time readdir read write fsync rename") that reach the C library instead of the
// harness, empty when all are caught. A header can rename a call (time to __time64 with a 64-bit time_t on a
// 32-bit system), and a renamed call slips past a link-time wrap silently; the test main refuses to run then.
std::string UnwrappedCalls();

// ---- Display ----
// The game marks changed rectangles and the display pushes them once a frame (at FrameDelay). So that a test
// can look right after drawing, each of these first presents what is pending, as the next frame pause would.
struct Push {
    int x, y, w, h;  // on the video surface; SDL_Flip is recorded as the whole display
    bool flip;
    int call = 0;   // pushes made by one SDL_UpdateRects call share its number
    Uint32 at = 0;  // the clock then
};
const std::vector<Push>& Pushes();
int PushCalls();      // display updates: SDL_UpdateRect, SDL_UpdateRects and SDL_Flip calls
long PushedPixels();  // sum of the pushed areas; an all-zero rectangle counts as the whole display
int FlipCount();
void ClearPushes();  // presents what is pending, then forgets every push
SDL_Color ScreenRgb(int x, int y);
// A pixel of any surface (locks it, so run-length encoded pictures read too); black off the surface.
SDL_Color SurfaceRgb(SDL_Surface* surface, int x, int y);
// The same pixel as the surface stores it (a palette index, or the value in the surface's format); 0 off it.
Uint32 SurfacePixel(SDL_Surface* surface, int x, int y);
bool SameRgb(SDL_Color color, Uint8 r, Uint8 g, Uint8 b);

// ---- Sound and music ----
std::vector<std::string> SoundsPlayed();  // file names, one entry per play call
std::vector<int> SoundLoops();            // the repeat counts given to those calls
void ClearSounds();
std::vector<std::string> MusicLoaded();  // paths given to Mix_LoadMUS, in order
int MusicFadeOutMs();                    // the last Mix_FadeOutMusic argument, -1 if none
// The callback the game hooked for "music finished"; calling it pretends the mixer's thread reported it (the
// track has then stopped playing).
void FinishMusicTrack();
// Whether the mixer would be decoding music now: a track was started, has not finished and is not paused.
bool MusicDecoding();

// ---- Files ----
// The scratch folder the tests run in (the working directory at start).
std::string ScratchDir();
std::string ReadFile(const std::string& path);
// The lines of `text` without their line feeds; text after the last line feed counts as a last line.
std::vector<std::string> SplitLines(const std::string& text);
void WriteFile(const std::string& path, const std::string& content);
// What stands at `path`, as the file system sees it without following a link: "nothing", "link", "folder",
// "fifo" or "file".
std::string KindOf(const std::string& path);

}  // namespace testsupport
