#include "storage/SettingsFile.h"

#include <cctype>
#include <map>
#include <ostream>
#include <set>

#include "core/Log.h"
#include "storage/AtomicFile.h"
#include "storage/PrivateFolders.h"
#include "storage/SmallFile.h"

namespace {

// A name or value quoted in a message: never longer than this, and only printable characters, since the
// file may hold anything.
constexpr std::string::size_type kMostQuoted = 24;

std::string Quoted(const std::string& text) {
    std::string shown;
    for (const char c : text.substr(0, kMostQuoted)) {
        shown += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
    }
    if (text.size() > kMostQuoted) shown += "...";
    return "'" + shown + "'";
}

std::string Trimmed(const std::string& text) {
    const std::string::size_type first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const std::string::size_type last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// A whole number from `low` to `high` written in plain digits; nothing for anything else.
std::optional<int> NumberIn(const std::string& text, int low, int high) {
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
    settings->scale = NumberIn(value, SettingsFile::kMinScale, SettingsFile::kMaxScale);
    return settings->scale.has_value();
}

const char* RangeOf(const std::string& name) {
    if (name == "fullscreen") return "yes or no";
    if (name == "scale") return "1 to 8";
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
    if (Trimmed(text).find_first_not_of("\n") == std::string::npos) {
        problems->push_back("it is empty");
        return settings;
    }
    if (text.find('\0') != std::string::npos) {
        problems->push_back("it is no text file");
        return settings;
    }
    const std::set<std::string> known{"music", "effects", "fullscreen", "scale"};
    std::map<std::string, int> seen;
    std::string::size_type start = 0;
    for (int number = 1; start <= text.size(); ++number) {
        std::string::size_type end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = Trimmed(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == '#') continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        const std::string::size_type equals = line.find('=');
        if (equals == std::string::npos) {
            problems->push_back(where + Quoted(line) + " is not name=value");
            continue;
        }
        const std::string name = Trimmed(line.substr(0, equals));
        const std::string value = Trimmed(line.substr(equals + 1));
        if (known.count(name) == 0) {
            problems->push_back(where + "unknown setting " + Quoted(name));
            continue;
        }
        // Which of two values was meant cannot be told: neither is used.
        if (++seen[name] > 1) {
            if (seen[name] == 2) problems->push_back(where + Quoted(name) + " is given twice");
            Forget(name, &settings);
            continue;
        }
        if (!ReadValue(name, value, &settings)) {
            problems->push_back(where + name + " " + Quoted(value) + " is not " + RangeOf(name));
        }
    }
    return settings;
}

std::string SettingsFile::Format(const SavedSettings& settings) {
    std::string text = "# Thermaze settings, written by the game\n";
    if (settings.musicVolume) text += "music=" + std::to_string(*settings.musicVolume) + "\n";
    if (settings.effectsVolume) text += "effects=" + std::to_string(*settings.effectsVolume) + "\n";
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
