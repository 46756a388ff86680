#pragma once

#include <SDL/SDL.h>

#include <string>

#include "storage/SettingsFile.h"

// The player's settings between runs: what the file held at start, and what the player chose during this
// run, which alone is ever written back. Command-line options change the run, never the file, since they are
// not chosen here. Saving is atomic and never touches the progress file; a save that fails is said once a
// run and the game goes on with the settings as chosen.
class SettingsKeeper {
public:
    // Volume keys are held for many frames: their changes are written at most this often.
    static constexpr Uint32 kSaveIntervalMs = 1000;

    // An empty path keeps nothing: nothing is read or written (tests, a game without a place for it).
    explicit SettingsKeeper(std::string path = "");

    // Reads the file; what it gives is GetSaved until the player chooses otherwise.
    void Load();
    const SavedSettings& GetSaved() const { return saved; }
    // The file's settings with this run's choices over them: what the next save writes.
    SavedSettings GetChosen() const;
    const std::string& GetPath() const { return file.GetPath(); }
    // The file called `name` in the settings file's folder; empty when no settings are kept.
    std::string PathBeside(const std::string& name) const;

    void ChooseMusicVolume(int volume);
    void ChooseEffectsVolume(int volume);
    void ChooseFullscreen(bool fullscreen);
    void ChooseScale(int scale);
    // A choice not yet written.
    bool HasUnsaved() const { return unsaved; }

    // Writes the choices now if any is unsaved. False when the write failed (said once a run).
    bool SaveNow();
    // Writes the choices if any is unsaved and the last write was kSaveIntervalMs or more before `now`.
    void SaveWhenDue(Uint32 now);

private:
    void Chose();

    SettingsFile file;
    SavedSettings saved;   // as the file held it, or as last written
    SavedSettings chosen;  // this run's choices
    bool unsaved = false;
    bool everSaved = false;
    Uint32 lastSaveAt = 0;
    bool failureSaid = false;
};
