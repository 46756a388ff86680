// The mixer: sound effects and music are recorded instead of mixed, with the file each chunk was loaded from,
// and what the mixer would be doing with the music is kept.
#include <SDL/SDL_mixer.h>

#include <map>
#include <string>
#include <vector>

#include "support/StandIns.h"
#include "support/TestSupport.h"

namespace {

struct Mixer {
    // The chunks the game loaded outlive a test (the resource manager keeps them), so their names do too.
    std::string lastOpenedFile;
    std::map<const Mix_Chunk*, std::string> chunkNames;

    std::vector<std::string> soundsPlayed;
    std::vector<int> soundLoops;
    std::vector<std::string> musicLoaded;
    int fadeOutMs = -1;
    void (*musicHook)() = nullptr;
    bool musicStarted = false;  // a track was started and has not finished
    bool musicPaused = false;
};

Mixer& M() {
    static Mixer mixer;
    return mixer;
}

}  // namespace

namespace testsupport::standins {

// The hooked callback stays too: the game hooks it once.
void ResetMixer() {
    Mixer& m = M();
    m.soundsPlayed.clear();
    m.soundLoops.clear();
    m.musicLoaded.clear();
    m.fadeOutMs = -1;
    m.musicStarted = false;
    m.musicPaused = false;
}

}  // namespace testsupport::standins

extern "C" {

SDL_RWops* __real_SDL_RWFromFile(const char*, const char*);
Mix_Chunk* __real_Mix_LoadWAV_RW(SDL_RWops*, int);
Mix_Music* __real_Mix_LoadMUS(const char*);

SDL_RWops* __wrap_SDL_RWFromFile(const char* file, const char* mode) {
    M().lastOpenedFile = file ? file : "";
    return __real_SDL_RWFromFile(file, mode);
}

Mix_Chunk* __wrap_Mix_LoadWAV_RW(SDL_RWops* source, int freeSource) {
    Mix_Chunk* chunk = __real_Mix_LoadWAV_RW(source, freeSource);
    if (chunk) M().chunkNames[chunk] = M().lastOpenedFile;
    return chunk;
}

// Effects are recorded, not mixed: the mixer's thread runs on the real clock, and a test must not depend on
// how long a sound really lasts.
int __wrap_Mix_PlayChannelTimed(int, Mix_Chunk* chunk, int loops, int) {
    const auto name = M().chunkNames.find(chunk);
    M().soundsPlayed.push_back(name == M().chunkNames.end() ? "?" : name->second);
    M().soundLoops.push_back(loops);
    return 0;
}

Mix_Music* __wrap_Mix_LoadMUS(const char* file) {
    M().musicLoaded.push_back(file ? file : "");
    return __real_Mix_LoadMUS(file);
}

// Music is not mixed either; what the mixer would be doing is kept instead: a started track is decoded
// until it finishes, unless it is paused.
int __wrap_Mix_FadeInMusic(Mix_Music* music, int, int) {
    if (!music) {
        SDL_SetError("music is NULL");
        return -1;
    }
    M().musicStarted = true;
    M().musicPaused = false;
    return 0;
}

void __wrap_Mix_PauseMusic() { M().musicPaused = true; }

void __wrap_Mix_ResumeMusic() { M().musicPaused = false; }

int __wrap_Mix_FadeOutMusic(int ms) {
    M().fadeOutMs = ms;
    return 1;
}

void __wrap_Mix_HookMusicFinished(void (*hook)()) { M().musicHook = hook; }

}  // extern "C"

namespace testsupport {

std::vector<std::string> SoundsPlayed() { return M().soundsPlayed; }
std::vector<int> SoundLoops() { return M().soundLoops; }
void ClearSounds() {
    M().soundsPlayed.clear();
    M().soundLoops.clear();
}
std::vector<std::string> MusicLoaded() { return M().musicLoaded; }
int MusicFadeOutMs() { return M().fadeOutMs; }
void FinishMusicTrack() {
    M().musicStarted = false;
    if (M().musicHook) M().musicHook();
}
bool MusicDecoding() { return M().musicStarted && !M().musicPaused; }

}  // namespace testsupport
