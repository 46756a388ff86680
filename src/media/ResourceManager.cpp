#include "media/ResourceManager.h"

#include <SDL/SDL_image.h>
#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <utility>

#include "core/AppState.h"
#include "core/FrameDelay.h"
#include "core/Log.h"
#include "core/Random.h"

namespace {

const char* const kDefaultFontFile = "fonts/FreeMonoBold.ttf";
constexpr int kDefaultFontSize = 14;
const char* const kLcdFontFile = "fonts/lcdm2u__.ttf";
constexpr int kFadeInMs = 2000;

struct NamedFont {
    const char* name;
    const char* file;
    int size;
};

// The fonts the screens ask for by name. Each is opened the first time any screen asks, so no screen depends
// on another having been built first to register it.
const NamedFont kNamedFonts[] = {
    {"LCD", kLcdFontFile, 14},
    {"LCD-small", kLcdFontFile, 10},
};

const NamedFont* FindNamedFont(const std::string& name) {
    for (const NamedFont& font : kNamedFonts) {
        if (name == font.name) return &font;
    }
    return nullptr;
}

// SDL_mixer calls this on its audio thread with the audio locked.
void OnMusicFinished() { ResourceManager::Instance().NoteTrackFinished(); }

}  // namespace

ResourceManager* ResourceManager::CreateInstance() {
    auto* created = new ResourceManager();
    // Music tracks change on the game thread, between frames: the mixer's own thread only reports an ending.
    SetBetweenFramesService([](int state) {
        ResourceManager& resources = Instance();
        resources.ServeMusic();
        // One piece of work ahead, only where the frames are light: a fade's steps (and the play screen's)
        // already cost what a frame may.
        if (state != StateMainMenu && state != StateLevelMap) return;
        if (!resources.WarmUpNextGlyph()) resources.ConvertAhead();
    });
    return created;
}

ResourceManager& ResourceManager::Instance() {
    static ResourceManager* instance = CreateInstance();  // lives until the process ends
    return *instance;
}

ResourceManager::~ResourceManager() {
    for (auto& entry : images) SDL_FreeSurface(entry.second);
    for (auto& entry : sounds) Mix_FreeChunk(entry.second);
    for (auto& entry : fonts) TTF_CloseFont(entry.second);
    Mix_HaltMusic();
    if (music) Mix_FreeMusic(music);
}

void ResourceManager::SetScreen(SDL_Surface* display) {
    screen = display;
    if (screen) backgroundColor = SDL_MapRGB(screen->format, 60, 120, 250);
}

SDL_Surface* ResourceManager::GetImage(const std::string& name) {
    if (name.empty()) return nullptr;
    const auto cached = images.find(name);
    if (cached != images.end()) return cached->second;
    if (preloader) {
        if (OwnedSurface ahead = preloader->Take(name)) return images[name] = ahead.release();
    }

    SDL_Surface* loaded = IMG_Load(name.c_str());
    if (!loaded) {
        Log(0) << "ERROR: can't load image '" << name << "' - " << SDL_GetError() << std::endl;
        return nullptr;
    }
    SDL_Surface* converted = SDL_DisplayFormat(loaded);
    SDL_FreeSurface(loaded);
    if (!converted) {
        Log(0) << "ERROR: can't load image '" << name << "' - " << SDL_GetError() << std::endl;
        return nullptr;
    }
    ApplyColorKey(converted);
    images[name] = converted;
    return converted;
}

void ResourceManager::PreloadImages(std::vector<std::string> files) {
    preloader.reset();
    preloader = std::make_unique<PicturePreloader>(std::move(files));
}

bool ResourceManager::ConvertAhead() { return preloader && preloader->ConvertAhead(); }

bool ResourceManager::IsCachedImage(const SDL_Surface* picture) const {
    for (const auto& entry : images) {
        if (entry.second == picture) return true;
    }
    return false;
}

bool ResourceManager::LoadFont(const std::string& name, const char* file, int size) {
    TTF_Font* font = TTF_OpenFont(file ? file : kDefaultFontFile, size);
    if (!font) {
        Log(0) << "ERROR: Can't load font from file '"
               << (file ? std::string(file) : std::string("default: ") + kDefaultFontFile) << "' - "
               << SDL_GetError() << std::endl;
        return false;
    }
    const auto existing = fonts.find(name);
    if (existing != fonts.end()) TTF_CloseFont(existing->second);
    fonts[name] = font;
    return true;
}

TTF_Font* ResourceManager::GetFont(const std::string& name) {
    const auto found = fonts.find(name);
    if (found != fonts.end()) return found->second;
    const NamedFont* named = FindNamedFont(name);
    // A named font whose file cannot be opened falls back to the default one, as any other name does.
    const bool loaded =
        (named && LoadFont(name, named->file, named->size)) || LoadFont(name, nullptr, kDefaultFontSize);
    return loaded ? fonts[name] : nullptr;
}

Mix_Chunk* ResourceManager::GetSound(const std::string& name) {
    if (name.empty()) return nullptr;
    const auto cached = sounds.find(name);
    if (cached != sounds.end()) return cached->second;

    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(name.c_str(), "rb"), 1);
    if (!chunk) {
        Log(0) << "ERROR: can't load sound '" << name << "' - " << SDL_GetError() << std::endl;
        return nullptr;
    }
    sounds[name] = chunk;
    return chunk;
}

bool ResourceManager::PlaySound(const std::string& name, int count) {
    Mix_Chunk* chunk = GetSound(name);
    if (chunk) {
        Mix_VolumeChunk(chunk, GetEffectsVolume());
        if (Mix_PlayChannelTimed(-1, chunk, count - 1, -1) != -1) return true;
    }
    Log(0) << "Cannot play sound '" << name << "' - " << (chunk ? SDL_GetError() : "sound file couldn't be load")
           << std::endl;
    return false;
}

int ResourceManager::PlayMusic(const std::string& folder) {
    DIR* directory = opendir(folder.c_str());
    if (!directory) {
        Log(0) << "ERROR: can't open directory '" << folder << "'" << std::endl;
        return 0;
    }
    playlist.clear();
    // readdir ends the folder and fails alike, with a null entry; only errno tells them apart. A failure
    // (such as EOVERFLOW from a 32-bit file offset) would otherwise look like a folder without music.
    errno = 0;
    while (const dirent* entry = readdir(directory)) {
        if (entry->d_name[0] != '.') playlist.push_back(folder + "/" + entry->d_name);
        errno = 0;
    }
    const int readError = errno;
    closedir(directory);
    if (readError != 0) {
        Log(0) << "ERROR: can't read directory '" << folder << "' - " << std::strerror(readError)
               << std::endl;
    } else if (playlist.empty()) {
        Log(0) << "No music files in directory '" << folder << "'" << std::endl;
    }

    ShufflePlaylist();
    currentTrack = 0;
    musicSilenced = false;
    PlayFromCurrentTrack();
    Mix_HookMusicFinished(OnMusicFinished);
    return static_cast<int>(playlist.size());
}

bool ResourceManager::PlayTrack(const std::string& path, int loops) {
    Mix_VolumeMusic(GetMusicVolume());
    if (music) Mix_FreeMusic(music);
    music = Mix_LoadMUS(path.c_str());
    if (music && Mix_FadeInMusic(music, loops, kFadeInMs) == 0) return true;
    Log(0) << "ERROR: Can't play music file " << path << " - " << SDL_GetError() << std::endl;
    return false;
}

void ResourceManager::NextTrack() {
    if (playlist.empty() || musicSilenced) return;
    ++currentTrack;
    if (currentTrack >= playlist.size()) {
        ShufflePlaylist();
        currentTrack = 0;
    }
    PlayFromCurrentTrack();
}

// A track that fails would never report its end, so the playlist moves on by itself; each track is tried
// once, in order, and when none plays the music stays off rather than trying again at every frame.
void ResourceManager::PlayFromCurrentTrack() {
    if (IsMuted()) {
        trackDueWhenUnmuted = !playlist.empty();
        return;
    }
    trackDueWhenUnmuted = false;
    for (std::size_t tried = 0; tried < playlist.size(); ++tried) {
        if (PlayTrack(playlist[currentTrack], 1)) return;
        currentTrack = (currentTrack + 1) % playlist.size();
    }
    if (playlist.empty()) return;
    Log(0) << "ERROR: None of the " << playlist.size() << " music tracks can be played; the music stays off"
           << std::endl;
    musicSilenced = true;
}

void ResourceManager::ServeMusic() {
    if (trackFinished.exchange(false)) NextTrack();
}

void ResourceManager::ShufflePlaylist() {
    if (playlist.size() < 2) return;
    std::vector<std::string> shuffled;
    shuffled.reserve(playlist.size());
    while (!playlist.empty()) {
        const std::size_t index = static_cast<std::size_t>(Random::Of(Random::Stream::Music).Below(static_cast<int>(playlist.size())));
        shuffled.push_back(playlist[index]);
        playlist.erase(playlist.begin() + static_cast<std::ptrdiff_t>(index));
    }
    playlist.swap(shuffled);
}

int ResourceManager::SetMusicVolume(int volume) {
    const bool wasMuted = IsMuted();
    musicVolume = std::clamp(volume, 0, MIX_MAX_VOLUME);
    Mix_VolumeMusic(musicVolume);
    if (!wasMuted && IsMuted()) MuteMusic();
    if (wasMuted && !IsMuted()) UnmuteMusic();
    return musicVolume;
}

int ResourceManager::SetEffectsVolume(int volume) {
    effectsVolume = volume == kEffectsFollowMusic ? volume : std::clamp(volume, 0, MIX_MAX_VOLUME);
    return GetEffectsVolume();
}

int ResourceManager::GetEffectsVolume() const {
    return EffectsFollowMusic() ? std::min(2 * GetMusicVolume(), MIX_MAX_VOLUME) : effectsVolume;
}

// A track at volume 0 would still be decoded and mixed, a large part of the handheld's CPU, to be heard by
// nobody. Paused, it is neither, and it does not end, so the playlist stands still too.
void ResourceManager::MuteMusic() { Mix_PauseMusic(); }

void ResourceManager::UnmuteMusic() {
    if (trackDueWhenUnmuted) {
        PlayFromCurrentTrack();
    } else {
        Mix_ResumeMusic();
    }
}

void ResourceManager::DrawPixel(int x, int y, Uint32 value, SDL_Surface* surface) {
    if (!surface) surface = screen;
    if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return;
    if (surface->format->BytesPerPixel == 3) return;  // 3-byte surfaces are left unchanged
    SDL_LockSurface(surface);
    PutPixel(surface, x, y, value);
    SDL_UnlockSurface(surface);
}

void ResourceManager::DrawLine(int x1, int y1, int x2, int y2, Uint32 value, SDL_Surface* surface) {
    if (!surface) surface = screen;
    if (!surface) return;
    // One lock for the whole line; each pixel's own lock then only counts up and down.
    SDL_LockSurface(surface);
    DrawLineLocked(x1, y1, x2, y2, value, surface);
    SDL_UnlockSurface(surface);
}

void ResourceManager::DrawLineLocked(int x1, int y1, int x2, int y2, Uint32 value, SDL_Surface* surface) {
    if (y1 == y2) {
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) DrawPixel(x, y1, value, surface);
    } else if (x1 == x2) {
        for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) DrawPixel(x1, y, value, surface);
    } else if (std::abs(y1 - y2) < std::abs(x1 - x2)) {
        // Shallow: one pixel per column, the first end included and the second left out.
        const int step = x2 > x1 ? 1 : -1;
        for (int k = 0; x1 + k != x2; k += step) {
            const float y = static_cast<float>(y1) + static_cast<float>(k) / static_cast<float>(x2 - x1) *
                                                         static_cast<float>(y2 - y1);
            DrawPixel(x1 + k, static_cast<int>(y), value, surface);
        }
    } else {
        const int step = y2 > y1 ? 1 : -1;
        for (int k = 0; y1 + k != y2; k += step) {
            const float x = static_cast<float>(x1) + static_cast<float>(k) / static_cast<float>(y2 - y1) *
                                                         static_cast<float>(x2 - x1);
            DrawPixel(static_cast<int>(x), y1 + k, value, surface);
        }
    }
}
