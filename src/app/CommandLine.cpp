/*
 * Turns the argument strings into a request, a set of launch options and at most one mistake line,
 * all settled during construction. Read splits each argument into a name and an optional value and
 * hands them to ReadOption, which passes the numeric options on to readers of their own. Each
 * reader checks its text before converting it, and on bad input sets the mistake and leaves the
 * options untouched. Read ignores the bool results: a non-empty mistake is what ends its loop.
 * AnswerWithoutPlaying later turns the outcome into output and an exit status.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cctype>

#include "core/ScaleLimits.h"
#include "core/Score.h"

#ifndef THERMAZE_VERSION
// A build that defines this must give quoted text, since VersionLine appends it to a std::string.
#define THERMAZE_VERSION "unknown"
#endif

namespace {

// The limit of three digits keeps std::stoi within range for the callers. Signs and spaces fail,
// leading zeros pass: "007" is 7, "1000" and "+5" are refused.
bool IsWholeNumber(const std::string& text) {
    return !text.empty() && text.size() <= 3 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// An option with a value must be listed here as well as handled in ReadOption, or it is refused
// there as unknown.
bool TakesValue(const std::string& name) {
    return name == "--scale" || name == "--data-dir" || name == "--demo" || name == "--seed" || name == "--score" ||
           name == "--replay";
}

}  // namespace

CommandLine::CommandLine(const std::vector<std::string>& arguments) { Read(arguments); }

// With argc 0 there is no program name to skip; std::min then gives an empty range instead of one
// that starts past its end.
CommandLine::CommandLine(int argc, const char* const* argv)
    : CommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc)) {}

void CommandLine::Read(const std::vector<std::string>& arguments) {
    for (std::size_t i = 0; i < arguments.size() && request == Request::Play && mistake.empty(); ++i) {
        const std::string& argument = arguments[i];
        // A bare "--" passes this test and is refused by ReadOption as an unknown option.
        if (argument.rfind("--", 0) != 0 && argument != "-h") {
            mistake = "thermaze: unexpected argument '" + argument + "'";
            return;
        }
        // "--scale=3" and "--scale 3" mean the same.
        const std::string::size_type equals = argument.find('=');
        // Without '=' the position is npos and substr returns the whole argument. Only the first
        // '=' splits, so "--data-dir=a=b" has the value "a=b".
        const std::string name = argument.substr(0, equals);
        std::optional<std::string> value;
        if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (TakesValue(name) && i + 1 < arguments.size()) {
            // The next argument is taken whatever it looks like, which lets "--score -5" work but
            // also makes "--replay --demo" name a file "--demo".
            value = arguments[++i];
        }
        ReadOption(name, value);
    }
    // Only a demo's score can be set: a player's comes from the progress.
    if (request == Request::Play && mistake.empty() && scoreGiven && options.demoLevel == 0)
        mistake = "thermaze: option '--score' goes with '--demo'";
    // Level 0 and an empty file name count as not given; the readers refuse both as values, so
    // neither can hide a given option.
    if (mistake.empty() && options.demoLevel != 0 && !options.replayFile.empty())
        mistake = "thermaze: options '--demo' and '--replay' do not go together";
}

bool CommandLine::ReadOption(const std::string& name, const std::optional<std::string>& value) {
    if (TakesValue(name)) {
        // Reached only when the option is the last argument and has no '='; "--scale=" carries an
        // empty value instead and fails in its reader.
        if (!value) {
            mistake = "thermaze: option '" + name + "' needs a value";
            return false;
        }
        if (name == "--scale") return ReadScale(*value);
        if (name == "--demo") return ReadDemoLevel(*value);
        if (name == "--seed") return ReadSeed(*value);
        if (name == "--score") return ReadDemoScore(*value);
        if (value->empty()) {
            mistake = name == "--replay" ? "thermaze: option '--replay' needs a file"
                                         : "thermaze: option '--data-dir' needs a folder";
            return false;
        }
        (name == "--replay" ? options.replayFile : options.dataDir) = *value;
        return true;
    }
    const bool isFlag = name == "--help" || name == "-h" || name == "--version" || name == "--windowed" ||
                        name == "--fullscreen";
    if (!isFlag) {
        mistake = "thermaze: unknown option '" + name + "'";
        return false;
    }
    // An empty value counts too, so "--windowed=" is refused.
    if (value) {
        mistake = "thermaze: option '" + name + "' takes no value";
        return false;
    }
    if (name == "--help" || name == "-h") request = Request::Help;
    if (name == "--version") request = Request::Version;
    if (name == "--windowed" || name == "--fullscreen") {
        options.windowed = name == "--windowed";
        options.fullscreen = !options.windowed;
    }
    return true;
}

bool CommandLine::ReadScale(const std::string& value) {
    // Text that is no number becomes 0 and relies on kSmallestScale being above that.
    // ChooseDisplay reads a scale of 0 as not given.
    const int scale = IsWholeNumber(value) ? std::stoi(value) : 0;
    if (scale < kSmallestScale || scale > kLargestScale) {
        mistake = "thermaze: option '--scale' needs a whole number from " + std::to_string(kSmallestScale) +
                  " to " + std::to_string(kLargestScale) + ", not '" + value + "'";
        return false;
    }
    options.scale = scale;
    return true;
}

bool CommandLine::ReadDemoLevel(const std::string& value) {
    // Malformed text becomes 0, below kFirstLevel, so "12x" and "0" fail the same range check.
    const int level = IsWholeNumber(value) ? std::stoi(value) : 0;
    if (level < kFirstLevel || level > kLastLevel) {
        mistake = "thermaze: option '--demo' needs a level number from " + std::to_string(kFirstLevel) +
                  " to " + std::to_string(kLastLevel) + ", not '" + value + "'";
        return false;
    }
    options.demoLevel = level;
    return true;
}

bool CommandLine::ReadSeed(const std::string& value) {
    // Ten digits are enough for 4294967295, and even 9999999999 fits an unsigned long long, so
    // std::stoull cannot overflow.
    const bool digits = !value.empty() && value.size() <= 10 &&
                        std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
    const unsigned long long seed = digits ? std::stoull(value) : 0;
    // Since 0 is a valid seed, bad text needs its own test here; 4294967296 has ten digits and is
    // caught by the comparison.
    if (!digits || seed > 0xFFFFFFFFull) {
        mistake = "thermaze: option '--seed' needs a whole number from 0 to 4294967295, not '" + value + "'";
        return false;
    }
    options.seed = static_cast<std::uint32_t>(seed);
    return true;
}

bool CommandLine::ReadDemoScore(const std::string& value) {
    // Just one minus is removed: "-" leaves nothing and "--5" leaves "-5", and both are refused.
    const std::string digits = value.rfind('-', 0) == 0 ? value.substr(1) : value;
    // Nine digits at most, 999999999, fit a 32-bit int.
    const bool number = !digits.empty() && digits.size() <= 9 &&
                        std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
    if (!number) {
        mistake = "thermaze: option '--score' needs a whole number from " + std::to_string(Score::kMinScore) +
                  " to " + std::to_string(Score::kMaxScore) + ", not '" + value + "'";
        return false;
    }
    // Converts the original text, not the stripped digits, so the sign is kept.
    options.demoScore = std::stoi(value);
    scoreGiven = true;
    return true;
}

// An empty result differs from status 0: the first lets the game start, the second ends the
// program successfully.
std::optional<int> CommandLine::AnswerWithoutPlaying(std::ostream& out, std::ostream& error) const {
    if (IsMistaken()) {
        error << mistake << "\n" << Usage();
        error.flush();
        return kMistakeStatus;
    }
    if (request == Request::Help) {
        out << Usage();
    } else if (request == Request::Version) {
        out << VersionLine() << "\n";
    } else {
        return std::nullopt;
    }
    out.flush();
    return 0;
}

// The text ends with its own newline, so callers print it as it is. The scale and level ranges
// come from the constants the readers check, but the seed's limit is written out and must be kept
// in step with ReadSeed.
std::string CommandLine::Usage() {
    return "Usage: thermaze [OPTION]...\n"
           "A pipe-laying puzzle game: lay pipes, then cool the coolant down before it overheats.\n"
           "\n"
           "  --fullscreen      fill the screen (the default)\n"
           "  --windowed        play in a window\n"
           "  --scale N         draw each pixel N times as large, " +
           std::to_string(kSmallestScale) + " to " + std::to_string(kLargestScale) +
           " (default: the largest that fits)\n"
           "  --data-dir DIR    read the pictures, sounds, music and fonts from DIR\n"
           "  --demo N          watch the computer play level N (" +
           std::to_string(kFirstLevel) + " to " + std::to_string(kLastLevel) +
           "); any key ends it; nothing is saved\n"
           "  --seed S          deal every level from seed S (0 to 4294967295), as the tests do\n"
           "  --score S         with --demo: the score the level starts from (default 0, as the tests)\n"
           "  --replay FILE     play a recorded level again (last.replay beside the settings); any key ends\n"
           "                    it; exits 0 when it ends as recorded, 3 when not, 2 for a bad file\n"

           "  -h, --help        show this help and exit\n"
           "  --version         show the version and exit\n"
           "\n"
           "Started without --data-dir in a folder that holds images/, the game plays from there and keeps\n"
           "its progress in levels.sav beside it; otherwise the progress is kept in\n"
           "$XDG_DATA_HOME/thermaze/levels.sav\n"
           "(~/.local/share/thermaze/levels.sav when XDG_DATA_HOME is not set).\n";
}

std::string CommandLine::VersionLine() { return std::string("Thermaze ") + THERMAZE_VERSION; }
