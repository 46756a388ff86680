#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// What the player chose on the settings screen (or with the volume keys), as the settings file keeps it. A
// setting never chosen is absent, and the game does what it does without the file.
struct SavedSettings {
    std::optional<int> musicVolume;    // 0 to 128; absent: 64
    std::optional<int> effectsVolume;  // 0 to 128; absent: twice the music's volume, at most 128
    std::optional<bool> fullscreen;    // absent: fullscreen
    std::optional<int> scale;          // 1 to 8; absent: the largest that fits the display

    bool operator==(const SavedSettings& other) const {
        return musicVolume == other.musicVolume && effectsVolume == other.effectsVolume &&
               fullscreen == other.fullscreen && scale == other.scale;
    }
    bool operator!=(const SavedSettings& other) const { return !(*this == other); }
};

// The small text file of "name=value" lines that keeps the settings between runs. It is read as carefully as
// the progress file: a regular file only, of a few kilobytes at most, without blocking on a FIFO, every value
// checked. What it cannot give stays absent; the progress file is never touched by any of it.
class SettingsFile {
public:
    // A real file is under 100 bytes.
    static constexpr std::size_t kMaxBytes = 4096;
    static constexpr int kMaxVolume = 128;
    static constexpr int kMinScale = 1;
    static constexpr int kMaxScale = 8;

    explicit SettingsFile(std::string path) : path(std::move(path)) {}
    const std::string& GetPath() const { return path; }

    // The settings the file gives. No file (a first run) gives none, silently; a file that is damaged in any
    // way gives what it can and says what it could not use on one logged line.
    SavedSettings Load() const;
    // Replaces the file atomically with `settings`, making its folders (private to the player) first. False,
    // with the reason, when it could not; the old file is then as it was.
    bool Save(const SavedSettings& settings, std::string* reason) const;

    // The settings in `text`; each line it cannot use adds a problem. A name given twice gives neither value.
    static SavedSettings Parse(const std::string& text, std::vector<std::string>* problems);
    static std::string Format(const SavedSettings& settings);

private:
    std::string path;
};
