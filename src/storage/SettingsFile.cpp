/*
 * Turns settings into "name=value" text and back, and moves that text to and from disk. Load reads
 * a bounded amount through ReadSmallFile and hands it to Parse, which collects problems instead of
 * stopping at the first, so one bad line costs only its own setting. Save makes the folders, then
 * writes what Format gives in one atomic replacement. Throughout, an empty optional means that the
 * setting has no usable value.
 */
#include "storage/SettingsFile.h"

#include <cctype>
#include <map>
#include <ostream>
#include <set>

#include "core/Log.h"
#include "core/ScaleLimits.h"
#include "storage/AtomicFile.h"
#include "storage/PrivateFolders.h"
#include "storage/SmallFile.h"
#include "storage/TextLines.h"

namespace {

// A whole number from `low` to `high` written in plain digits; nothing for anything else.
std::optional<int> NumberIn(const std::string& text, int low, int high) {
    // Three digits are enough for the ranges used here, and the limit keeps std::stoi from
    // overflowing, which would throw. "064" passes and gives 64; "0128" is refused for its length,
    // and "-1" for its sign.
    if (text.empty() || text.size() > 3) return std::nullopt;
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    }
    const int value = std::stoi(text);
    if (value < low || value > high) return std::nullopt;
    return value;
}

std::optional<bool> YesOrNo(const std::string& text) {
    if (text == "yes") return true;
    if (text == "no") return false;
    return std::nullopt;
}

// Reads one setting's value into `settings`; false when the value is not one the setting takes.
bool ReadValue(const std::string& name, const std::string& value, SavedSettings* settings) {
    if (name == "music") {
        // A refused value assigns nothing to the optional, so the setting ends up absent and does
        // not keep a number out of range.
        settings->musicVolume = NumberIn(value, 0, SettingsFile::kMaxVolume);
        return settings->musicVolume.has_value();
    }
    if (name == "effects") {
        settings->effectsVolume = NumberIn(value, 0, SettingsFile::kMaxVolume);
        return settings->effectsVolume.has_value();
    }
    if (name == "fullscreen") {
        settings->fullscreen = YesOrNo(value);
        return settings->fullscreen.has_value();
    }
    // Whatever name is left is taken as scale, so the caller must let only known names through. A
    // new setting needs its own branch above this one, as well as an entry in Parse's set, in
    // RangeOf, in Forget and in Format.
    settings->scale = NumberIn(value, kSmallestScale, kLargestScale);
    return settings->scale.has_value();
}

std::string RangeOf(const std::string& name) {
    if (name == "fullscreen") return "yes or no";
    if (name == "scale") return std::to_string(kSmallestScale) + " to " + std::to_string(kLargestScale);
    return "0 to 128";
}

void Forget(const std::string& name, SavedSettings* settings) {
    if (name == "music") settings->musicVolume.reset();
    if (name == "effects") settings->effectsVolume.reset();
    if (name == "fullscreen") settings->fullscreen.reset();
    if (name == "scale") settings->scale.reset();
}

}  // namespace

SavedSettings SettingsFile::Parse(const std::string& text, std::vector<std::string>* problems) {
    SavedSettings settings;
    const std::set<std::string> known{"music", "effects", "fullscreen", "scale"};
    std::map<std::string, int> seen;
    for (const TextLine& line : ReadableLines(text, problems)) {
        const std::string where = WhereLine(line);
        std::string name;
        std::string value;
        if (!SplitAtEquals(line.text, &name, &value)) {
            problems->push_back(where + QuotedForMessage(line.text) + " is not name=value");
            continue;
        }
        if (known.count(name) == 0) {
            problems->push_back(where + "unknown setting " + QuotedForMessage(name));
            continue;
        }
        // Which of two values was meant cannot be told: neither is used.
        if (++seen[name] > 1) {
            // With music=10, music=20 and music=30, the first line sets 10, the second reports the
            // repeat and clears it, and the third only clears again, so a name repeated many times
            // is reported once. The count rises before the value is checked, so a valid line after
            // an invalid one is dropped as well.
            if (seen[name] == 2) problems->push_back(where + QuotedForMessage(name) + " is given twice");
            Forget(name, &settings);
            continue;
        }
        if (!ReadValue(name, value, &settings)) {
            problems->push_back(where + name + " " + QuotedForMessage(value) + " is not " + RangeOf(name));
        }
    }
    return settings;
}

std::string SettingsFile::Format(const SavedSettings& settings) {
    std::string text = "# Thermaze settings, written by the game\n";
    if (settings.musicVolume) text += "music=" + std::to_string(*settings.musicVolume) + "\n";
    if (settings.effectsVolume) text += "effects=" + std::to_string(*settings.effectsVolume) + "\n";
    // This tests whether a choice exists, not what it is: a chosen "no" has to be written, or the
    // next load would find the setting absent.
    if (settings.fullscreen)
        text += std::string("fullscreen=") + (*settings.fullscreen ? "yes" : "no") + "\n";
    if (settings.scale) text += "scale=" + std::to_string(*settings.scale) + "\n";
    return text;
}

SavedSettings SettingsFile::Load() const {
    std::string content;
    std::string reason;
    std::vector<std::string> problems;
    SavedSettings settings;
    switch (ReadSmallFile(path, kMaxBytes, &content, &reason)) {
        case SmallFileRead::Missing:
            // Returns before the logging below, as a first run has nothing to report.
            return settings;
        case SmallFileRead::Unreadable:
            problems.push_back("cannot be read (" + reason + ")");
            break;
        case SmallFileRead::Read:
            settings = Parse(content, &problems);
            break;
    }
    if (!problems.empty()) {
        Log(0) << "ERROR: settings file '" << path << "': " << problems.front();
        // Three problems give the first one in full and "(and 2 more)"; only the last piece ends
        // the line.
        if (problems.size() > 1) Log(0) << " (and " << problems.size() - 1 << " more)";
        Log(0) << "; the defaults stand in for what cannot be used" << std::endl;
    }
    return settings;
}

bool SettingsFile::Save(const SavedSettings& settings, std::string* reason) const {
    if (!MakePrivateFoldersFor(path)) {
        if (reason) *reason = "its folder cannot be made";
        return false;
    }
    return WriteFileAtomically(path, Format(settings), reason);
}
