/*
 * Lays this run's choices over the settings last loaded or written, and decides when the result
 * goes to disk. Each Choose method records a value and calls Chose, which works out whether
 * anything differs from the file; SaveWhenDue limits how often SaveNow then writes.
 */
#include "storage/SettingsKeeper.h"

#include <ostream>

#include "core/Log.h"

SettingsKeeper::SettingsKeeper(std::string path) : file(std::move(path)) {}

std::string SettingsKeeper::PathBeside(const std::string& name) const {
    const std::string& path = file.GetPath();
    if (path.empty()) return "";
    const std::string::size_type slash = path.rfind('/');
    // Keeps the slash: "save/settings.txt" with "levels.sav" gives "save/levels.sav", and a path
    // without a folder gives just the name.
    return slash == std::string::npos ? name : path.substr(0, slash + 1) + name;
}

void SettingsKeeper::Load() {
    if (!file.GetPath().empty()) saved = file.Load();
}

SavedSettings SettingsKeeper::GetChosen() const {
    SavedSettings result = saved;
    if (chosen.musicVolume) result.musicVolume = chosen.musicVolume;
    if (chosen.effectsVolume) result.effectsVolume = chosen.effectsVolume;
    if (chosen.fullscreen) result.fullscreen = chosen.fullscreen;
    if (chosen.scale) result.scale = chosen.scale;
    return result;
}

// Compared afresh each time, so going from 64 to 70 and back to a saved 64 leaves nothing to
// write.
void SettingsKeeper::Chose() { unsaved = GetChosen() != saved; }

void SettingsKeeper::ChooseMusicVolume(int volume) {
    chosen.musicVolume = volume;
    Chose();
}

void SettingsKeeper::ChooseEffectsVolume(int volume) {
    chosen.effectsVolume = volume;
    Chose();
}

void SettingsKeeper::ChooseFullscreen(bool fullscreen) {
    chosen.fullscreen = fullscreen;
    Chose();
}

void SettingsKeeper::ChooseScale(int scale) {
    chosen.scale = scale;
    Chose();
}

bool SettingsKeeper::SaveNow() {
    if (!unsaved || file.GetPath().empty()) return true;
    unsaved = false;
    everSaved = true;
    lastSaveAt = SDL_GetTicks();
    const SavedSettings toSave = GetChosen();
    std::string reason;
    if (file.Save(toSave, &reason)) {
        saved = toSave;
        // Cleared only after a successful write; after a failure the choices stay in force and go
        // into the next save.
        chosen = SavedSettings();
        return true;
    }
    // Once is enough: the volume keys would otherwise repeat it every second they are held.
    if (!failureSaid) {
        Log(0) << "ERROR: Cannot save the settings to '" << file.GetPath() << "' (" << reason
               << "); they hold for this run only" << std::endl;
        failureSaid = true;
    }
    return false;
}

void SettingsKeeper::SaveWhenDue(Uint32 now) {
    // Unsigned subtraction survives the tick counter's wrap: from 4294967000 to 704 is 1000 ms, so
    // the save is due.
    if (unsaved && (!everSaved || now - lastSaveAt >= kSaveIntervalMs)) SaveNow();
}
