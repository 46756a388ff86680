#include "support/TestSupport.h"

#include <SDL/SDL_mixer.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>

#include "core/QuitRequest.h"
#include "media/Display.h"
#include "media/ResourceManager.h"

namespace {

// An event waiting in State::events until the clock reaches `at`.
struct TimedEvent {
    Uint32 at;
    SDL_Event event;
    bool queuedByGame = false;  // SDL_PushEvent: past SDL's event filter
};

// A scripted change of the pad, held back until a joystick read finds it due. `index` is the
// button or axis; for the hat it is not used.
struct JoystickChange {
    enum Kind { Button, Axis, Hat } kind;
    Uint32 at;
    int index;
    int value;
};

// Above 0, so that after a reset the clock does not read 0, the value When takes for "now".
constexpr Uint32 kStartTicks = 10000;
constexpr Uint32 kDefaultDeadline = 4u * 60u * 60u * 1000u;
constexpr int kSpinLimit = 1000;  // clock reads without a pause before the clock moves on by itself

// The first rand() result after a reset; SeedRand picks another sequence.
constexpr std::uint64_t kDefaultRandSeed = 12345u;

// A file call made to fail on purpose (FailFileCall); error 0: none.
struct FileFault {
    // The kind of call that fails; the other kinds pass through untouched.
    testsupport::FileCall call = testsupport::FileCall::Read;
    int error = 0;
    std::string name;
    // How many bytes reads or writes may still move before the fault strikes.
    std::size_t bytesLeft = 0;
    // Calls failed so far. Arming another fault or stopping this one keeps the count; Reset clears
    // it.
    int failures = 0;
};

// Everything the wraps and the test functions share. Reset restores the fields one by one, so a
// new field needs its line there too. joystickOpen, lastOpenedFile, chunkNames and musicHook are
// kept across a Reset.
struct State {
    Uint32 ticks = kStartTicks;
    // Time the clock really moved since the reset, in a count that never wraps: the clock value itself wraps
    // after 49.7 days, and a deadline or a due time must not pass (or never come) because of that.
    std::uint64_t elapsed = 0;
    // Measured against `elapsed`, not against the clock value.
    std::uint64_t deadline = kDefaultDeadline;
    // Clock reads and empty polls since the last SDL_Delay or the last forced step.
    int readsWithoutPause = 0;
    // In order of due time; what the game queues itself goes to the front.
    std::deque<TimedEvent> events;
    bool joystickPresent = true;
    bool joystickOpen = false;
    std::vector<JoystickChange> joystickChanges;
    int buttons[32] = {};
    int axes[8] = {};
    Uint8 hat = SDL_HAT_CENTERED;
    std::deque<int> scriptedRand;
    std::uint64_t fallbackRand = kDefaultRandSeed;
    int randCalls = 0;
    long timeValue = 1000000;
    int folderReadError = 0;
    FileFault fileFault;
    std::vector<testsupport::Push> pushes;
    int pushCalls = 0;
    std::string lastOpenedFile;
    // Keyed by the chunk's address; a later load at the same address replaces the name.
    std::map<const Mix_Chunk*, std::string> chunkNames;
    std::vector<std::string> soundsPlayed;
    std::vector<int> soundLoops;
    std::vector<std::string> musicLoaded;
    // -1 until the game asks for a fade-out.
    int fadeOutMs = -1;
    void (*musicHook)() = nullptr;
    bool musicStarted = false;  // a track was started and has not finished
    bool musicPaused = false;
    std::deque<std::pair<Uint32, std::function<void()>>> actions;  // sorted by time
};

// Built on first use, so a wrapped call made before main, while globals are being set up, still
// finds a complete State.
State& S() {
    static State state;
    return state;
}

// True when clock value `at` has come: the clock reads it or a later value, counted across the wrap (times
// less than 24.8 days apart compare right).
bool HasCome(Uint32 at) { return static_cast<Sint32>(S().ticks - at) >= 0; }

// Orders two clock values as they come from now on, across the wrap.
bool ComesBefore(Uint32 a, Uint32 b) { return static_cast<Sint32>(a - S().ticks) < static_cast<Sint32>(b - S().ticks); }

// Both counts must move together: `ticks` is what the game reads and may wrap, `elapsed` is what
// the deadline is checked against.
void Tick(Uint32 ms) {
    S().ticks += ms;
    S().elapsed += ms;
}

void CheckDeadline() {
    // Reaching the deadline exactly is still allowed. Passing it ends the whole process, since a
    // game loop that waits for ever cannot be left from here.
    if (S().elapsed > S().deadline) {
        std::fprintf(stderr,
                     "\nTEST CLOCK PASSED ITS DEADLINE (%llu ms of game time since the reset): the game is waiting "
                     "for something the test never scripted.\n",
                     static_cast<unsigned long long>(S().deadline));
        std::fflush(stderr);
        std::abort();
    }
}

// Runs, once each, the actions whose time the clock has reached.
void RunDueActions() {
    State& s = S();
    while (!s.actions.empty() && HasCome(s.actions.front().first)) {
        const std::function<void()> action = std::move(s.actions.front().second);
        // Taken off the list before it runs: the action may call RunAt, or pause and so come back
        // here, and must neither run twice nor be changed under way. The loop looks at the front
        // again, so an action scheduled for now by another one runs in the same pass.
        s.actions.pop_front();
        action();
    }
}

void ApplyJoystickChanges() {
    State& s = S();
    // Moves the due changes to the front while both groups keep the order in which they were
    // scripted.
    auto due = std::stable_partition(s.joystickChanges.begin(), s.joystickChanges.end(),
                                     [&](const JoystickChange& c) { return HasCome(c.at); });
    std::vector<JoystickChange> applied(s.joystickChanges.begin(), due);
    s.joystickChanges.erase(s.joystickChanges.begin(), due);
    // Applied in order of time, with ties in the order of the calls, so the latest change wins. A
    // button set down at 10100 and up at 10200 reads as up at 10300: a press that falls wholly
    // between two reads is not seen.
    std::stable_sort(applied.begin(), applied.end(),
                     [](const JoystickChange& a, const JoystickChange& b) { return ComesBefore(a.at, b.at); });
    for (const JoystickChange& c : applied) {
        switch (c.kind) {
            case JoystickChange::Button:
                s.buttons[c.index] = c.value;
                break;
            case JoystickChange::Axis:
                s.axes[c.index] = c.value;
                break;
            case JoystickChange::Hat:
                s.hat = static_cast<Uint8>(c.value);
                break;
        }
    }
}

// Turns the time 0 into the present clock value; other times are taken as they are.
Uint32 When(Uint32 at) { return at == 0 ? S().ticks : at; }

// The last part of a path.
std::string NameOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The name of the file open as `fd`, as the kernel knows it.
std::string NameOf(int fd) {
    char target[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    // readlink writes no terminating zero, so the string is built from the returned length. A
    // failure gives an empty name.
    const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
    return length < 0 ? std::string() : NameOf(std::string(target, static_cast<std::size_t>(length)));
}

// Whether the armed fault concerns this call on this file; `name` is only worked out when one is armed.
template <typename NameGetter>
bool FaultConcerns(testsupport::FileCall call, NameGetter name) {
    const FileFault& fault = S().fileFault;
    // Compares beginnings only: a fault on "progress" also strikes "progress.tmp", and an empty
    // fault name strikes any file.
    return fault.error != 0 && fault.call == call && name().compare(0, fault.name.size(), fault.name) == 0;
}

// Fails the call now (errno set, true), or lets through no more than the bytes left before the fault.
bool FaultStrikes(std::size_t* count) {
    // With 10 bytes left, a write of 16 is cut to 10 and goes through as a short write;
    // BytesPassed then brings the count to 0, and the next write fails.
    FileFault& fault = S().fileFault;
    if (fault.bytesLeft == 0) {
        ++fault.failures;
        errno = fault.error;
        return true;
    }
    *count = std::min(*count, fault.bytesLeft);
    return false;
}

void BytesPassed(ssize_t bytes) {
    // A failed call returns -1 and must not change the count. FaultStrikes has already cut the
    // request, so the subtraction cannot go below 0.
    if (bytes > 0) S().fileFault.bytesLeft -= static_cast<std::size_t>(bytes);
}

SDL_Joystick* FakeJoystick() {
    // Only the address matters: it gives the wraps a handle to compare with. It is no real
    // joystick and must not reach a joystick call of SDL that is not wrapped.
    static int handle;
    return reinterpret_cast<SDL_Joystick*>(&handle);
}

}  // namespace

extern "C" {
// The linker supplies these names for the original functions; without its wrap option for a
// function, its __real_ name does not resolve.
int __real_SDL_UpdateRect(SDL_Surface*, Sint32, Sint32, Uint32, Uint32);
void __real_SDL_UpdateRects(SDL_Surface*, int, SDL_Rect*);
int __real_SDL_Flip(SDL_Surface*);
SDL_RWops* __real_SDL_RWFromFile(const char*, const char*);
Mix_Chunk* __real_Mix_LoadWAV_RW(SDL_RWops*, int);
Mix_Music* __real_Mix_LoadMUS(const char*);
// With 64-bit file offsets on a 32-bit system, dirent.h renames readdir to readdir64; both are wrapped so the
// game's call is caught either way.
dirent* __real_readdir(DIR*);
dirent64* __real_readdir64(DIR*);
ssize_t __real_read(int, void*, size_t);
ssize_t __real_write(int, const void*, size_t);
int __real_fsync(int);
int __real_rename(const char*, const char*);

Uint32 __wrap_SDL_GetTicks() {
    State& s = S();
    // The first 1000 reads leave the clock still and the next moves it by 1 ms, so a loop that
    // waits on the clock alone still ends or meets the deadline. Due actions are not run from
    // here; they wait for a pause or for polling.
    if (++s.readsWithoutPause > kSpinLimit) {
        s.readsWithoutPause = 0;
        Tick(1);
    }
    CheckDeadline();
    return s.ticks;
}

void __wrap_SDL_Delay(Uint32 ms) {
    S().readsWithoutPause = 0;
    // The clock jumps by the whole pause before any action runs: an action set for 10050 inside a
    // pause from 10000 to 10100 sees the clock at 10100.
    Tick(ms);
    CheckDeadline();
    RunDueActions();
}

int __wrap_SDL_PollEvent(SDL_Event* event) {
    State& s = S();
    for (;;) {
        if (s.events.empty() || !HasCome(s.events.front().at)) {
            // A loop that polls without pausing must still see its scripted future.
            if (++s.readsWithoutPause > kSpinLimit) {
                s.readsWithoutPause = 0;
                Tick(1);
                CheckDeadline();
                // A loop that only polls never pauses: what the test scheduled must come all the same.
                RunDueActions();
            }
            return 0;
        }
        const SDL_Event next = s.events.front().event;
        const bool filtered = !s.events.front().queuedByGame;
        // Removed before the filter is called, because the filter may push an event of its own to
        // the front of the queue.
        s.events.pop_front();
        // As SDL does when it queues an event; what the filter pushes instead comes next.
        const SDL_EventFilter filter = SDL_GetEventFilter();
        // A refused event is dropped and the queue is looked at again, so a replacement pushed by
        // the filter is returned by this same call.
        if (filtered && filter && !filter(&next)) continue;
        if (event) *event = next;
        return 1;
    }
}

// What the game queues itself is due at once, before anything scripted.
int __wrap_SDL_PushEvent(SDL_Event* event) {
    S().events.push_front({S().ticks, *event, true});
    return 0;
}

// Only what the game asks: take (or peek at) due events of the mask's types, leaving the others queued.
int __wrap_SDL_PeepEvents(SDL_Event* events, int count, SDL_eventaction action, Uint32 mask) {
    State& s = S();
    // Adding events this way is not supported; -1 is SDL's sign of an error.
    if (action == SDL_ADDEVENT) return -1;
    int found = 0;
    // The queue is in order of time, so the search can stop at the first event that is not yet
    // due.
    for (auto it = s.events.begin(); it != s.events.end() && it->at <= s.ticks && found < count;) {
        if (!(SDL_EVENTMASK(it->event.type) & mask)) {
            ++it;
            continue;
        }
        if (events) events[found] = it->event;
        ++found;
        // Taking erases the event and goes on from the one after it; peeking just steps on.
        it = action == SDL_GETEVENT ? s.events.erase(it) : it + 1;
    }
    return found;
}

// Events come from the script or from the game itself, so there is nothing to gather from the
// video driver.
void __wrap_SDL_PumpEvents() {}

void __wrap_SDL_UpdateRect(SDL_Surface* screen, Sint32 x, Sint32 y, Uint32 w, Uint32 h) {
    // The number ties together the rectangles that one call pushed; PushCalls counts by it.
    const int call = ++S().pushCalls;
    S().pushes.push_back({static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h),
                          false, call, S().ticks});
    __real_SDL_UpdateRect(screen, x, y, w, h);
}

void __wrap_SDL_UpdateRects(SDL_Surface* screen, int count, SDL_Rect* rects) {
    // One number for the whole call, however many rectangles it brings.
    const int call = ++S().pushCalls;
    for (int i = 0; i < count; ++i) {
        S().pushes.push_back({rects[i].x, rects[i].y, rects[i].w, rects[i].h, false, call, S().ticks});
    }
    __real_SDL_UpdateRects(screen, count, rects);
}

// Recorded as one rectangle of the whole surface, marked as a flip so that FlipCount can tell it
// from an update.
int __wrap_SDL_Flip(SDL_Surface* screen) {
    const int w = screen ? screen->w : 0;
    const int h = screen ? screen->h : 0;
    S().pushes.push_back({0, 0, w, h, true, ++S().pushCalls, S().ticks});
    return __real_SDL_Flip(screen);
}

int __wrap_SDL_NumJoysticks() { return S().joystickPresent ? 1 : 0; }

SDL_Joystick* __wrap_SDL_JoystickOpen(int index) {
    // There is one pad at most, with index 0; anything else fails the way SDL does, with an error
    // text and null.
    if (!S().joystickPresent || index != 0) {
        SDL_SetError("Joystick index out of range");
        return nullptr;
    }
    S().joystickOpen = true;
    return FakeJoystick();
}

int __wrap_SDL_JoystickOpened(int index) { return index == 0 && S().joystickOpen ? 1 : 0; }

const char* __wrap_SDL_JoystickName(int index) { return index == 0 && S().joystickPresent ? "Test pad" : nullptr; }

int __wrap_SDL_JoystickNumAxes(SDL_Joystick*) { return 2; }

int __wrap_SDL_JoystickNumButtons(SDL_Joystick*) { return 19; }

int __wrap_SDL_JoystickIndex(SDL_Joystick*) { return 0; }

Uint8 __wrap_SDL_JoystickGetButton(SDL_Joystick* joystick, int button) {
    if (joystick != FakeJoystick() || button < 0 || button >= 32) return 0;
    // Changes are applied when the game reads the pad, not when the clock moves, so each of the
    // three state reads must do this first.
    ApplyJoystickChanges();
    return S().buttons[button] ? 1 : 0;
}

Sint16 __wrap_SDL_JoystickGetAxis(SDL_Joystick* joystick, int axis) {
    if (joystick != FakeJoystick() || axis < 0 || axis >= 8) return 0;
    ApplyJoystickChanges();
    return static_cast<Sint16>(S().axes[axis]);
}

int __wrap_SDL_JoystickNumHats(SDL_Joystick*) { return 1; }

Uint8 __wrap_SDL_JoystickGetHat(SDL_Joystick* joystick, int hat) {
    if (joystick != FakeJoystick() || hat != 0) return SDL_HAT_CENTERED;
    ApplyJoystickChanges();
    return S().hat;
}

void __wrap_SDL_JoystickClose(SDL_Joystick*) { S().joystickOpen = false; }

int __wrap_rand() {
    State& s = S();
    ++s.randCalls;
    // Scripted values come first, one for each call and unchanged, whatever their range; the
    // generator takes over when they run out.
    if (!s.scriptedRand.empty()) {
        const int value = s.scriptedRand.front();
        s.scriptedRand.pop_front();
        return value;
    }
    // SplitMix64: every bit of the result is well mixed, so even rand() % 2 does not fall into a short cycle
    // (a plain linear congruential generator's low bits repeat every few calls).
    std::uint64_t z = (s.fallbackRand += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Dropping 33 of the 64 bits leaves 31, so the result fits an int and is never negative, as
    // rand() promises.
    return static_cast<int>(z >> 33);
}

time_t __wrap_time(time_t* out) {
    const time_t value = static_cast<time_t>(S().timeValue);
    if (out) *out = value;
    return value;
}

// A C library with a 64-bit time_t on a 32-bit CPU (musl there, or glibc with _TIME_BITS=64) renames time() in
// its header, so the game's calls reach this name instead.
time_t __wrap___time64(time_t* out) { return __wrap_time(out); }

dirent* __wrap_readdir(DIR* directory) {
    if (S().folderReadError == 0) return __real_readdir(directory);
    // Null with errno set means a failed read, while null with errno unchanged means the end of
    // the folder, so both parts are needed.
    errno = S().folderReadError;
    return nullptr;
}

dirent64* __wrap_readdir64(DIR* directory) {
    if (S().folderReadError == 0) return __real_readdir64(directory);
    errno = S().folderReadError;
    return nullptr;
}

ssize_t __wrap_read(int fd, void* buffer, size_t count) {
    if (!FaultConcerns(testsupport::FileCall::Read, [fd] { return NameOf(fd); }))
        return __real_read(fd, buffer, count);
    // May also lower `count`, so the real call below asks for no more than the fault still allows.
    if (FaultStrikes(&count)) return -1;
    const ssize_t got = __real_read(fd, buffer, count);
    BytesPassed(got);
    return got;
}

ssize_t __wrap_write(int fd, const void* buffer, size_t count) {
    if (!FaultConcerns(testsupport::FileCall::Write, [fd] { return NameOf(fd); }))
        return __real_write(fd, buffer, count);
    if (FaultStrikes(&count)) return -1;
    const ssize_t written = __real_write(fd, buffer, count);
    BytesPassed(written);
    return written;
}

int __wrap_fsync(int fd) {
    // Fsync moves no bytes, so it fails only if the fault was armed with 0 bytes to let through
    // first.
    std::size_t none = 0;
    if (FaultConcerns(testsupport::FileCall::Fsync, [fd] { return NameOf(fd); }) && FaultStrikes(&none))
        return -1;
    return __real_fsync(fd);
}

int __wrap_rename(const char* from, const char* to) {
    std::size_t none = 0;
    // The fault is matched against the old name, not the new one.
    if (FaultConcerns(testsupport::FileCall::Rename, [from] { return NameOf(std::string(from)); }) &&
        FaultStrikes(&none))
        return -1;
    return __real_rename(from, to);
}

SDL_RWops* __wrap_SDL_RWFromFile(const char* file, const char* mode) {
    // Mix_LoadWAV is a macro that opens the file through this call and hands the stream to
    // Mix_LoadWAV_RW, which sees no name; it is kept here for that next step.
    S().lastOpenedFile = file ? file : "";
    return __real_SDL_RWFromFile(file, mode);
}

Mix_Chunk* __wrap_Mix_LoadWAV_RW(SDL_RWops* source, int freeSource) {
    Mix_Chunk* chunk = __real_Mix_LoadWAV_RW(source, freeSource);
    // Links the chunk to the file opened last, so that SoundsPlayed can report names.
    if (chunk) S().chunkNames[chunk] = S().lastOpenedFile;
    return chunk;
}

// Effects are recorded, not mixed: the mixer's thread runs on the real clock, and a test must not depend on
// how long a sound really lasts.
int __wrap_Mix_PlayChannelTimed(int, Mix_Chunk* chunk, int loops, int) {
    const auto name = S().chunkNames.find(chunk);
    // A chunk that was not loaded through the wrap is recorded as "?".
    S().soundsPlayed.push_back(name == S().chunkNames.end() ? "?" : name->second);
    S().soundLoops.push_back(loops);
    return 0;
}

Mix_Music* __wrap_Mix_LoadMUS(const char* file) {
    // Noted before loading, so a track that fails to load is listed too.
    S().musicLoaded.push_back(file ? file : "");
    return __real_Mix_LoadMUS(file);
}

// Music is not mixed either; what the mixer would be doing is kept instead: a started track is decoded
// until it finishes, unless it is paused.
int __wrap_Mix_FadeInMusic(Mix_Music* music, int, int) {
    // A null track fails and leaves the record of what is playing as it was.
    if (!music) {
        SDL_SetError("music is NULL");
        return -1;
    }
    S().musicStarted = true;
    S().musicPaused = false;
    return 0;
}

void __wrap_Mix_PauseMusic() { S().musicPaused = true; }

void __wrap_Mix_ResumeMusic() { S().musicPaused = false; }

int __wrap_Mix_FadeOutMusic(int ms) {
    // Only the length is recorded; the track counts as started until FinishMusicTrack.
    S().fadeOutMs = ms;
    return 1;
}

// The hook is kept here and not given to the mixer, so it runs when a test calls FinishMusicTrack
// and at no other time.
void __wrap_Mix_HookMusicFinished(void (*hook)()) { S().musicHook = hook; }
}  // extern "C"

namespace testsupport {

void Reset() {
    State& s = S();
    s.ticks = kStartTicks;
    s.elapsed = 0;
    s.deadline = kDefaultDeadline;
    s.readsWithoutPause = 0;
    s.events.clear();
    s.joystickPresent = true;
    s.joystickChanges.clear();
    std::fill(std::begin(s.buttons), std::end(s.buttons), 0);
    std::fill(std::begin(s.axes), std::end(s.axes), 0);
    s.hat = SDL_HAT_CENTERED;
    // The quit request is the game's own state, not part of State, so it has to be cleared
    // separately.
    ForgetQuitRequest();
    s.scriptedRand.clear();
    s.fallbackRand = kDefaultRandSeed;
    s.randCalls = 0;
    s.timeValue = 1000000;
    Display::Instance().Present();  // what an earlier test or the start-up left pending is not this test's
    s.folderReadError = 0;
    s.fileFault = FileFault();
    // Cleared after the Present above, whose own pushes would otherwise be counted for the new
    // test.
    s.pushes.clear();
    s.pushCalls = 0;
    s.soundsPlayed.clear();
    s.soundLoops.clear();
    s.musicLoaded.clear();
    s.fadeOutMs = -1;
    s.musicStarted = false;
    s.musicPaused = false;
    s.actions.clear();
    // Files a previous test wrote (a progress file, say) must not leak into the next one.
    namespace fs = std::filesystem;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(ScratchDir(), error)) {
        // The links to the game's data are kept, since the next test needs them; everything else
        // in the scratch folder goes.
        if (!entry.is_symlink()) fs::remove_all(entry.path(), error);
    }
}

Uint32 Ticks() { return S().ticks; }
// Changes the clock value without counting it as elapsed time, so a test can start near the wrap
// without coming closer to its deadline.
void SetTicks(Uint32 ms) { S().ticks = ms; }
// Neither checks the deadline nor runs due actions; the next SDL_Delay does both.
void AdvanceTicks(Uint32 ms) { Tick(ms); }
// The deadline lies ahead of the clock, across the wrap when it must: the unsigned distance from now.
void SetDeadline(Uint32 ms) { S().deadline = S().elapsed + static_cast<Uint32>(ms - S().ticks); }

void RunAt(Uint32 at, std::function<void()> action) {
    State& s = S();
    // Placed after the entries with the same time, so those run in the order they were scheduled.
    // Unlike PushEvent, 0 has no special meaning here.
    auto position = std::upper_bound(s.actions.begin(), s.actions.end(), at,
                                     [](Uint32 time, const auto& entry) { return ComesBefore(time, entry.first); });
    s.actions.insert(position, {at, std::move(action)});
}

void PushEvent(const SDL_Event& event, Uint32 at) {
    State& s = S();
    const TimedEvent timed{When(at), event};
    // Events with the same time keep the order of the calls. KeyPress and MouseClick rely on it:
    // down and up share one time, and down must come first.
    auto position = std::upper_bound(s.events.begin(), s.events.end(), timed,
                                     [](const TimedEvent& a, const TimedEvent& b) { return ComesBefore(a.at, b.at); });
    s.events.insert(position, timed);
}

namespace {
SDL_Event KeyEvent(Uint8 type, SDLKey key) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    return event;
}

SDL_Event ButtonEvent(Uint8 type, int x, int y, Uint8 button) {
    SDL_Event event{};
    event.type = type;
    event.button.type = type;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = static_cast<Uint16>(x);
    event.button.y = static_cast<Uint16>(y);
    return event;
}
}  // namespace

void KeyDown(SDLKey key, Uint32 at) { PushEvent(KeyEvent(SDL_KEYDOWN, key), at); }
void KeyUp(SDLKey key, Uint32 at) { PushEvent(KeyEvent(SDL_KEYUP, key), at); }
void KeyPress(SDLKey key, Uint32 at) {
    KeyDown(key, at);
    KeyUp(key, at);
}

void MouseMotion(int x, int y, Uint32 at) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = static_cast<Uint16>(x);
    event.motion.y = static_cast<Uint16>(y);
    PushEvent(event, at);
}

void MouseDown(int x, int y, Uint32 at, Uint8 button) {
    PushEvent(ButtonEvent(SDL_MOUSEBUTTONDOWN, x, y, button), at);
}
void MouseUp(int x, int y, Uint32 at, Uint8 button) { PushEvent(ButtonEvent(SDL_MOUSEBUTTONUP, x, y, button), at); }
void MouseClick(int x, int y, Uint32 at) {
    MouseDown(x, y, at);
    MouseUp(x, y, at);
}

void QuitRequest(Uint32 at) {
    SDL_Event event{};
    event.type = SDL_QUIT;
    event.quit.type = SDL_QUIT;
    PushEvent(event, at);
}

// Counts the events not yet due as well.
int PendingEvents() { return static_cast<int>(S().events.size()); }

// Affects later counts and opens; a pad that is already open stays open and its reads go on.
void SetJoystickPresent(bool present) { S().joystickPresent = present; }
// `button` must be 0 to 31, the size of State::buttons. This changes what a read of the pad
// returns and queues no SDL event.
void SetButton(int button, bool down, Uint32 at) {
    S().joystickChanges.push_back({JoystickChange::Button, When(at), button, down ? 1 : 0});
}
// `axis` must be 0 to 7, the size of State::axes.
void SetAxis(int axis, Sint16 value, Uint32 at) {
    S().joystickChanges.push_back({JoystickChange::Axis, When(at), axis, value});
}
void SetHat(Uint8 value, Uint32 at) {
    S().joystickChanges.push_back({JoystickChange::Hat, When(at), 0, value});
}

void ScriptRand(std::initializer_list<int> values) { ScriptRand(std::vector<int>(values)); }
void ScriptRand(const std::vector<int>& values) {
    // Added behind values that are still waiting from an earlier script.
    for (int value : values) S().scriptedRand.push_back(value);
}
int RandCalls() { return S().randCalls; }
// The same seed gives the same sequence; scripted values still come first.
void SeedRand(std::uint64_t seed) { S().fallbackRand = seed; }
void SetTime(long seconds) { S().timeValue = seconds; }
// Takes an errno value; 0 lets folder reads through again.
void FailFolderReads(int error) { S().folderReadError = error; }

void FailFileCall(FileCall call, int error, const std::string& name, std::size_t bytesFirst) {
    // There is one fault at a time: arming another replaces it. The count of failures runs on.
    FileFault& fault = S().fileFault;
    fault.call = call;
    fault.error = error;
    fault.name = name;
    fault.bytesLeft = bytesFirst;
}

// Clearing the error disarms the fault and leaves the count for FileCallFailures.
void StopFailingFileCalls() { S().fileFault.error = 0; }
int FileCallFailures() { return S().fileFault.failures; }

namespace {

// Which of the wrapped file calls reach the C library directly; tried on a file of our own in the working
// folder.
std::string UnwrappedFileCalls() {
    const std::string probe = "wrap-probe";
    const std::string moved = "wrap-probe-moved";
    const int fd = open(probe.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return " (no probe file)";
    // The probes below arm faults and add to the failure count, so the whole fault is saved here
    // and put back at the end.
    const FileFault saved = S().fileFault;
    std::string missed;
    const auto failsWithEio = [&](FileCall call, const char* label, const std::function<long()>& attempt) {
        FailFileCall(call, EIO, probe);
        // Cleared first, so that an EIO left by an earlier call is not taken for this one's.
        errno = 0;
        // A wrapped call fails with the armed error before it touches the file; any other result
        // means the call went past the wrap.
        if (attempt() != -1 || errno != EIO) missed += label;
    };
    char byte = 0;
    failsWithEio(FileCall::Write, " write", [&] { return static_cast<long>(write(fd, &byte, 1)); });
    failsWithEio(FileCall::Read, " read", [&] { return static_cast<long>(read(fd, &byte, 1)); });
    failsWithEio(FileCall::Fsync, " fsync", [&] { return static_cast<long>(fsync(fd)); });
    failsWithEio(FileCall::Rename, " rename",
                 [&] { return static_cast<long>(rename(probe.c_str(), moved.c_str())); });
    S().fileFault = saved;
    close(fd);
    unlink(probe.c_str());
    // If rename was not caught, the file now has this name, so both names are removed.
    unlink(moved.c_str());
    return missed;
}

}  // namespace

// Returns the names of the calls that were not caught, each after a space, or an empty text when
// all were. Each probe plants an answer the real function would not be expected to give, then puts
// the state back.
std::string UnwrappedCalls() {
    State& s = S();
    std::string missed;
    const long savedTime = s.timeValue;
    s.timeValue = 123456789;
    if (time(nullptr) != 123456789) missed += " time";
    s.timeValue = savedTime;

    const int savedRandCalls = s.randCalls;
    // Put in front, so that it is drawn before values a test has already scripted.
    s.scriptedRand.push_front(424242);
    if (rand() != 424242) missed += " rand";
    s.randCalls = savedRandCalls;

    if (DIR* directory = opendir(".")) {
        const int savedError = s.folderReadError;
        s.folderReadError = EIO;
        // The real readdir also returns null at the end of a folder, so only errno shows that the
        // wrap answered.
        errno = 0;
        if (readdir(directory) != nullptr || errno != EIO) missed += " readdir";
        s.folderReadError = savedError;
        closedir(directory);
    }
    return missed + UnwrappedFileCalls();
}

void PresentPending() { Display::Instance().Present(); }

const std::vector<Push>& Pushes() {
    // Presenting first makes the record include what the game has drawn but not yet pushed; the
    // other push functions do the same.
    PresentPending();
    return S().pushes;
}

int PushCalls() {
    PresentPending();
    // Rectangles of one call lie side by side under one number, so each change of number counts
    // once: 1, 1, 2, 3, 3 gives 3. Numbers start at 1, which is why `previous` starts at 0.
    return static_cast<int>(
        std::count_if(S().pushes.begin(), S().pushes.end(), [previous = 0](const Push& push) mutable {
            const bool first = push.call != previous;
            previous = push.call;
            return first;
        }));
}

long PushedPixels() {
    PresentPending();
    long total = 0;
    SDL_Surface* display = Display::Instance().GetVideo();
    for (const Push& push : S().pushes) {
        // To SDL_UpdateRect four zeros mean the whole screen, so such a push counts with the
        // display's full size.
        if (push.w == 0 && push.h == 0 && push.x == 0 && push.y == 0 && display) {
            total += static_cast<long>(display->w) * display->h;
        } else {
            // Overlapping rectangles are counted in full each time.
            total += static_cast<long>(push.w) * push.h;
        }
    }
    return total;
}

int FlipCount() {
    PresentPending();
    return static_cast<int>(std::count_if(S().pushes.begin(), S().pushes.end(), [](const Push& p) { return p.flip; }));
}

void ClearPushes() {
    PresentPending();
    S().pushes.clear();
}

Uint32 SurfacePixel(SDL_Surface* surface, int x, int y) {
    // A place outside the surface reads as 0, which is also a valid pixel value.
    if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return 0;
    // SDL requires some surfaces to be locked before their pixels may be read.
    SDL_LockSurface(surface);
    const int bytesPerPixel = surface->format->BytesPerPixel;
    // Rows are `pitch` bytes apart, which can be more than the width times the bytes per pixel.
    const Uint8* pixel = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * bytesPerPixel;
    Uint32 value = 0;
    switch (bytesPerPixel) {
        case 1: value = *pixel; break;
        case 2: value = *reinterpret_cast<const Uint16*>(pixel); break;
        // No integer type has three bytes, so the value is put together with the lowest byte
        // first: bytes 1, 2, 3 give 0x030201.
        case 3: value = pixel[0] | pixel[1] << 8 | pixel[2] << 16; break;
        default: value = *reinterpret_cast<const Uint32*>(pixel); break;
    }
    SDL_UnlockSurface(surface);
    return value;
}

SDL_Color SurfaceRgb(SDL_Surface* surface, int x, int y) {
    SDL_Color color{0, 0, 0, 0};
    if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return color;
    // The surface's own format turns the raw value into colours, so 8-bit pictures go through
    // their palette.
    SDL_GetRGB(SurfacePixel(surface, x, y), surface->format, &color.r, &color.g, &color.b);
    return color;
}

SDL_Color ScreenRgb(int x, int y) { return SurfaceRgb(ResourceManager::Instance().GetScreen(), x, y); }

// Keeping 5 of 8 bits loses up to 7 (167 becomes 160), so a difference of 8 in each channel still
// counts as the same colour.
bool SameRgb(SDL_Color color, Uint8 r, Uint8 g, Uint8 b) {
    // The 16-bit display keeps 5 or 6 bits per channel.
    auto near = [](Uint8 a, Uint8 b) { return std::abs(int(a) - int(b)) <= 8; };
    return near(color.r, r) && near(color.g, g) && near(color.b, b);
}

std::vector<std::string> SoundsPlayed() { return S().soundsPlayed; }
std::vector<int> SoundLoops() { return S().soundLoops; }
void ClearSounds() {
    S().soundsPlayed.clear();
    S().soundLoops.clear();
}
std::vector<std::string> MusicLoaded() { return S().musicLoaded; }
int MusicFadeOutMs() { return S().fadeOutMs; }
void FinishMusicTrack() {
    // Cleared before the hook runs, because the hook may start the next track and set it again.
    S().musicStarted = false;
    if (S().musicHook) S().musicHook();
}
bool MusicDecoding() { return S().musicStarted && !S().musicPaused; }

std::string ScratchDir() {
    // Fixed by the first call, whatever folder the process moves to later. That call must be made
    // inside the scratch folder, since Reset deletes what it finds there.
    static const std::string dir = std::filesystem::current_path().string();
    return dir;
}

std::string ReadFile(const std::string& path) {
    // A file that cannot be opened gives an empty text, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    for (auto end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // A final line break adds no empty line: "a\nb\n" gives two lines and "a\n\nb" gives three.
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

std::string KindOf(const std::string& path) {
    struct stat status;
    // lstat looks at the link itself, so a link is reported as one even when its target is a
    // folder or is gone.
    if (lstat(path.c_str(), &status) != 0) return "nothing";
    if (S_ISLNK(status.st_mode)) return "link";
    if (S_ISDIR(status.st_mode)) return "folder";
    if (S_ISFIFO(status.st_mode)) return "fifo";
    return "file";
}

}  // namespace testsupport

// Each rdbuf call installs the new buffer and returns the old one, which is kept for the
// destructor. `err` and `out` must be declared before these two members so that they exist by
// then. Text written with fprintf is not captured.
LogCapture::LogCapture() : oldErr(std::cerr.rdbuf(err.rdbuf())), oldOut(std::cout.rdbuf(out.rdbuf())) {}

// The streams must get their buffers back before `err` and `out` are destroyed, or later output
// would go to freed memory. Nested captures must end in the reverse order of their start.
LogCapture::~LogCapture() {
    std::cerr.rdbuf(oldErr);
    std::cout.rdbuf(oldOut);
}
