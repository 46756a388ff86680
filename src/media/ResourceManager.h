#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <SDL/SDL_ttf.h>

#include <atomic>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "media/GlyphWarmUp.h"
#include "media/PicturePreloader.h"
#include "media/SurfaceTools.h"

// The one place the game gets its display and its media from. Pictures, sounds and fonts are loaded once and
// lent out (callers never free them); the music folder plays as an endless playlist, reshuffled every pass.
// Created on first use and never destroyed.
class ResourceManager {
public:
    static ResourceManager& Instance();

    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // Borrowed display surface; also maps the background (coolant) colour to its format.
    void SetScreen(SDL_Surface* display);
    SDL_Surface* GetScreen() const { return screen; }
    Uint32 GetBackgroundColor() const { return backgroundColor; }

    // Cached, display-format, colour-keyed picture; null (and one logged line) when it cannot be loaded.
    // A failed load is not cached, so the next request tries again.
    SDL_Surface* GetImage(const std::string& name);
    // Gets `files` ready ahead from now on, for GetImage to find (replacing an earlier list): decoded on a
    // thread of their own, converted a band at a time by ConvertAhead, which the menu's and the level map's
    // frames call. StopPreloading stops the thread and frees what was not asked for. Pictures come out the
    // same either way.
    void PreloadImages(std::vector<std::string> files);
    void StopPreloading() { preloader.reset(); }
    // True when it converted a band of a preloaded picture.
    bool ConvertAhead();
    // Glyphs to render ahead, one at a time in the frames that also convert ahead, before any band: the
    // screens after the menu find them cached (GlyphWarmUp).
    void WarmUpGlyphs(const std::string& fontName, const std::string& characters) {
        glyphWarmUp.Add(fontName, characters);
    }
    bool WarmUpNextGlyph() { return glyphWarmUp.RunNext(); }
    // True for a picture GetImage handed out: it stays as it is until the program ends.
    bool IsCachedImage(const SDL_Surface* picture) const;

    // Opens `file` (the default font when null) at `size` and registers it under `name`, replacing and
    // closing a font of that name. False, with the registry unchanged, when the file cannot be opened.
    bool LoadFont(const std::string& name, const char* file, int size);
    // An unregistered name is first registered: "LCD" and "LCD-small" with their own font at sizes 14 and 10,
    // any other name (or one of those two when its file cannot be opened) with the default font at size 14;
    // null if that fails.
    TTF_Font* GetFont(const std::string& name);

    Mix_Chunk* GetSound(const std::string& name);
    // Plays the effect `count` times back to back on the first free channel; false when it could not be
    // played.
    bool PlaySound(const std::string& name, int count);

    // Builds and shuffles the playlist of `folder` and starts its first track that plays; returns the number
    // of tracks.
    int PlayMusic(const std::string& folder);
    bool PlayTrack(const std::string& path, int loops);
    // Starts the next track that plays, skipping (and logging) those that fail.
    void NextTrack();
    void ShufflePlaylist();
    // True once every track of the playlist has failed in a row: no track is tried again this session.
    bool IsMusicSilenced() const { return musicSilenced; }
    const std::vector<std::string>& GetPlaylist() const { return playlist; }

    // The mixer reports a finished track on its own thread, where SDL_mixer must not be called; the report is
    // only noted there and served on the game thread by the next screen-loop pause.
    void NoteTrackFinished() { trackFinished = true; }
    void ServeMusic();

    // At 0 the music is silent and costs nothing: the playing track is paused, so the mixer decodes nothing,
    // and a track the playlist reaches meanwhile is not started. Turned up again, the paused track goes on
    // where it stopped, or the track the playlist reached starts.
    int SetMusicVolume(int volume);
    int GetMusicVolume() const { return musicVolume; }
    // Effects play at twice the music's volume, at most full, until the player gives them a volume of their
    // own; kEffectsFollowMusic goes back to that. Other values are clamped to 0..128; returns the volume the
    // effects now play at.
    static constexpr int kEffectsFollowMusic = -1;
    int SetEffectsVolume(int volume);
    int GetEffectsVolume() const;
    bool EffectsFollowMusic() const { return effectsVolume == kEffectsFollowMusic; }

    void SetFastForward(bool on) { fastForward = on; }
    bool IsFastForward() const { return fastForward; }

    // Raw pixel writes for the needle and tile borders; a null surface means the display. Off-surface pixels
    // are skipped.
    void DrawPixel(int x, int y, Uint32 value, SDL_Surface* surface = nullptr);
    void DrawLine(int x1, int y1, int x2, int y2, Uint32 value, SDL_Surface* surface = nullptr);

private:
    ResourceManager() = default;
    void DrawLineLocked(int x1, int y1, int x2, int y2, Uint32 value, SDL_Surface* surface);
    static ResourceManager* CreateInstance();
    void PlayFromCurrentTrack();
    bool IsMuted() const { return musicVolume == 0; }
    void MuteMusic();
    void UnmuteMusic();
    ~ResourceManager();

    SDL_Surface* screen = nullptr;  // borrowed
    Uint32 backgroundColor = 0;
    std::map<std::string, SDL_Surface*> images;  // owned
    std::unique_ptr<PicturePreloader> preloader;
    GlyphWarmUp glyphWarmUp;
    bool fastForward = false;
    std::map<std::string, Mix_Chunk*> sounds;  // owned
    Mix_Music* music = nullptr;                // owned
    std::vector<std::string> playlist;
    std::size_t currentTrack = 0;
    bool musicSilenced = false;
    bool trackDueWhenUnmuted = false;  // the playlist reached a track while the music was muted
    std::atomic<int> musicVolume{64};
    int effectsVolume = kEffectsFollowMusic;
    std::map<std::string, TTF_Font*> fonts;  // owned
    std::atomic<bool> trackFinished{false};
};
