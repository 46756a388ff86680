#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"
#include "levels/CampaignTable.h"

// Reads the program's options. The game starts only when they all make sense: a mistake is named on the
// error stream with the usage, and --help and --version answer without starting anything.
class CommandLine {
public:
    static constexpr int kMistakeStatus = 2;
    static constexpr int kFirstLevel = 1;
    static constexpr int kLastLevel = kCampaignLevels;

    // The arguments after the program's name, in order. A later --windowed or --fullscreen overrides an
    // earlier one; the first --help, --version or mistake ends the reading.
    explicit CommandLine(const std::vector<std::string>& arguments);
    CommandLine(int argc, const char* const* argv);

    // Writes the answer of --help (usage, status 0), --version (status 0) or a mistake (its line and the
    // usage on `error`, status 2) and returns the status; nothing when the game is to start.
    std::optional<int> AnswerWithoutPlaying(std::ostream& out, std::ostream& error) const;

    bool IsMistaken() const { return !mistake.empty(); }
    const std::string& GetMistake() const { return mistake; }
    const LaunchOptions& GetOptions() const { return options; }

    static std::string Usage();
    static std::string VersionLine();

private:
    enum class Request { Play, Help, Version };

    void Read(const std::vector<std::string>& arguments);
    // Reads one option, taking its value from `value` when it has one; false on a mistake.
    bool ReadOption(const std::string& name, const std::optional<std::string>& value);
    bool ReadScale(const std::string& value);
    bool ReadDemoLevel(const std::string& value);
    bool ReadSeed(const std::string& value);
    bool ReadDemoScore(const std::string& value);

    Request request = Request::Play;
    std::string mistake;  // the one line naming what is wrong; empty when all is well
    LaunchOptions options;
    bool scoreGiven = false;  // --score was read, whatever its value
};
