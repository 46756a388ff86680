/*
 * Hands argument lists to CommandLine and checks the three ways they can end: options for a game,
 * an answer with status 0, or a mistake with status 2. The constructor does the reading;
 * AnswerWithoutPlaying then writes to the streams it is given and returns a status, or nullopt
 * when the game should start. No application or display is needed, and the file and folder names
 * are only compared as text. A new option needs rows in the tables of good and mistaken arguments
 * and a place in the usage test's list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

using testing::HasSubstr;
using testing::StartsWith;

namespace {

// The brackets keep the borders between arguments visible in a failure's trace: "--scale" and " 3"
// give "[--scale][ 3]". An empty list gives an empty text.
std::string Joined(const std::vector<std::string>& arguments) {
    std::string text;
    for (const std::string& argument : arguments) text += "[" + argument + "]";
    return text;
}

}  // namespace

TEST(CommandLine, GoodOptionsAreStoredAndStartTheGame) {
    struct Case {
        std::vector<std::string> arguments;
        // At most one of the two is true in a row: the later option also clears the earlier one.
        bool windowed, fullscreen;
        // 0 means that no scale was given, which cannot be mistaken for a choice because valid
        // scales begin at 1. The demo level uses 0 in the same way.
        int scale;
        std::string dataDir;
        int demoLevel = 0;
        // Optional because 0 is a valid seed: "--seed=0" must give 0u, and no option at all must
        // give nullopt.
        std::optional<std::uint32_t> seed{};
        int demoScore = 0;
    };
    // The rows cover both spellings, "--scale 8" and "--scale=3", and the ends of the ranges. "04"
    // is read as decimal 4. One row puts the score before the demo, so whether the two go together
    // can be judged only once all arguments have been read.
    const Case cases[] = {
        {{}, false, false, 0, ""},  // no options: the game as it always started
        {{"--demo", "1"}, false, false, 0, "", 1},
        {{"--demo=100", "--windowed"}, true, false, 0, "", 100},
        {{"--demo", "76", "--seed", "211"}, false, false, 0, "", 76, 211u},
        {{"--demo", "100", "--seed", "37", "--score", "100000"}, false, false, 0, "", 100, 37u, 100000},
        {{"--score=-999999999", "--demo=3"}, false, false, 0, "", 3, std::nullopt, -999999999},
        {{"--seed=0"}, false, false, 0, "", 0, 0u},
        {{"--seed", "4294967295"}, false, false, 0, "", 0, 4294967295u},
        {{"--windowed"}, true, false, 0, ""},
        {{"--fullscreen"}, false, true, 0, ""},
        {{"--windowed", "--fullscreen"}, false, true, 0, ""},  // the later one wins
        {{"--fullscreen", "--windowed"}, true, false, 0, ""},
        {{"--scale", "1"}, false, false, 1, ""},
        {{"--scale", "8"}, false, false, 8, ""},
        {{"--scale=3"}, false, false, 3, ""},
        {{"--scale", "04"}, false, false, 4, ""},
        {{"--data-dir", "/opt/thermaze"}, false, false, 0, "/opt/thermaze"},
        {{"--data-dir=relative/data"}, false, false, 0, "relative/data"},
        {{"--data-dir", "--windowed"}, false, false, 0, "--windowed"},  // a value is taken as it stands
        {{"--windowed", "--scale", "2", "--data-dir", "d"}, true, false, 2, "d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined(c.arguments));
        const CommandLine commandLine(c.arguments);
        std::ostringstream out, error;
        EXPECT_EQ(commandLine.AnswerWithoutPlaying(out, error), std::nullopt);
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(error.str(), "");
        const LaunchOptions& options = commandLine.GetOptions();
        EXPECT_EQ(options.windowed, c.windowed);
        EXPECT_EQ(options.fullscreen, c.fullscreen);
        EXPECT_EQ(options.scale, c.scale);
        EXPECT_EQ(options.dataDir, c.dataDir);
        EXPECT_EQ(options.demoLevel, c.demoLevel);
        EXPECT_EQ(options.seed, c.seed);
        EXPECT_EQ(options.demoScore, c.demoScore);
    }
}

TEST(CommandLine, AMistakeIsNamedOnOneLineFollowedByTheUsageWithStatusTwo) {
    struct Case {
        std::vector<std::string> arguments;
        std::string line;
    };
    // A number must be digits throughout, with a leading minus allowed only for the score, so "
    // 3", "2x" and "+5" are refused. Values too large must not wrap: 4294967296 cut to 32 bits
    // would be the valid seed 0. A missing value and an empty one differ: "--scale" needs a value,
    // while "--scale=" has one that is no number. "--score=0" without a demo is refused although 0
    // is the default, so it is the option's presence that counts.
    const Case cases[] = {
        {{"--fast"}, "thermaze: unknown option '--fast'"},
        {{"-x"}, "thermaze: unexpected argument '-x'"},
        {{"level5"}, "thermaze: unexpected argument 'level5'"},
        {{"--scale"}, "thermaze: option '--scale' needs a value"},
        {{"--scale", "0"}, "thermaze: option '--scale' needs a whole number from 1 to 8, not '0'"},
        {{"--scale", "9"}, "thermaze: option '--scale' needs a whole number from 1 to 8, not '9'"},
        {{"--scale", "-2"}, "thermaze: option '--scale' needs a whole number from 1 to 8, not '-2'"},
        {{"--scale", "2x"}, "thermaze: option '--scale' needs a whole number from 1 to 8, not '2x'"},
        {{"--scale", " 3"}, "thermaze: option '--scale' needs a whole number from 1 to 8, not ' 3'"},
        {{"--scale="}, "thermaze: option '--scale' needs a whole number from 1 to 8, not ''"},
        {{"--scale", "99999999999"},
         "thermaze: option '--scale' needs a whole number from 1 to 8, not '99999999999'"},
        {{"--data-dir"}, "thermaze: option '--data-dir' needs a value"},
        {{"--data-dir="}, "thermaze: option '--data-dir' needs a folder"},
        {{"--demo"}, "thermaze: option '--demo' needs a value"},
        {{"--demo", "0"}, "thermaze: option '--demo' needs a level number from 1 to 100, not '0'"},
        {{"--demo", "101"}, "thermaze: option '--demo' needs a level number from 1 to 100, not '101'"},
        {{"--demo", "x"}, "thermaze: option '--demo' needs a level number from 1 to 100, not 'x'"},
        {{"--seed"}, "thermaze: option '--seed' needs a value"},
        {{"--score"}, "thermaze: option '--score' needs a value"},
        {{"--score", "500"}, "thermaze: option '--score' goes with '--demo'"},
        {{"--score=0", "--windowed"}, "thermaze: option '--score' goes with '--demo'"},
        {{"--demo", "1", "--score", "1000000000"}, "thermaze: option '--score' needs a whole number from -999999999 to 999999999, not '1000000000'"},
        {{"--demo", "1", "--score", "12abc"}, "thermaze: option '--score' needs a whole number from -999999999 to 999999999, not '12abc'"},
        {{"--demo", "1", "--score=-"}, "thermaze: option '--score' needs a whole number from -999999999 to 999999999, not '-'"},
        {{"--demo", "1", "--score", "+5"}, "thermaze: option '--score' needs a whole number from -999999999 to 999999999, not '+5'"},
        {{"--seed", "4294967296"}, "thermaze: option '--seed' needs a whole number from 0 to 4294967295, not '4294967296'"},
        {{"--seed", "-1"}, "thermaze: option '--seed' needs a whole number from 0 to 4294967295, not '-1'"},
        {{"--seed", "12345678901"}, "thermaze: option '--seed' needs a whole number from 0 to 4294967295, not '12345678901'"},
        {{"--seed=7x"}, "thermaze: option '--seed' needs a whole number from 0 to 4294967295, not '7x'"},
        {{"--windowed=yes"}, "thermaze: option '--windowed' takes no value"},
        {{"--help=me"}, "thermaze: option '--help' takes no value"},
        {{"--windowed", "--bogus", "--help"}, "thermaze: unknown option '--bogus'"},  // read in order
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined(c.arguments));
        const CommandLine commandLine(c.arguments);
        EXPECT_TRUE(commandLine.IsMistaken());
        EXPECT_EQ(commandLine.GetMistake(), c.line);
        std::ostringstream out, error;
        EXPECT_EQ(commandLine.AnswerWithoutPlaying(out, error), 2);
        EXPECT_EQ(out.str(), "") << "nothing on standard output";
        // The stored mistake has no line end of its own; the answer adds it and then the whole
        // usage.
        EXPECT_EQ(error.str(), c.line + "\n" + CommandLine::Usage());
    }
}

TEST(CommandLine, HelpAndVersionAnswerOnStandardOutputWithStatusZero) {
    struct Case {
        std::vector<std::string> arguments;
        std::string answer;
    };
    // The place of a bad option matters: "--bogus" after "--help" is never noticed, but before it,
    // as in the table of mistakes, it wins over the help.
    const Case cases[] = {
        {{"--help"}, CommandLine::Usage()},
        {{"-h"}, CommandLine::Usage()},
        {{"--windowed", "--help", "--bogus"}, CommandLine::Usage()},  // nothing after --help is read
        {{"--version"}, "Thermaze " THERMAZE_PROJECT_VERSION "\n"},
        {{"--scale", "2", "--version"}, "Thermaze " THERMAZE_PROJECT_VERSION "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined(c.arguments));
        const CommandLine commandLine(c.arguments);
        std::ostringstream out, error;
        // A returned 0 is not the same as nullopt: it means that the question is answered and the
        // program should end without a game.
        EXPECT_EQ(commandLine.AnswerWithoutPlaying(out, error), 0);
        EXPECT_EQ(out.str(), c.answer);
        EXPECT_EQ(error.str(), "");
    }
}

TEST(CommandLine, TheUsageNamesEveryOptionAndWhereProgressIsKept) {
    const std::string usage = CommandLine::Usage();
    EXPECT_THAT(usage, StartsWith("Usage: thermaze [OPTION]...\n"));
    for (const char* option :
         {"--windowed", "--fullscreen", "--scale N", "--data-dir DIR", "--demo N", "--seed S", "--replay FILE", "--help",
          "--version"})
        EXPECT_THAT(usage, HasSubstr(option));
    // The variable's name is expected as written, not its value, so the check does not depend on
    // the environment.
    EXPECT_THAT(usage, HasSubstr("$XDG_DATA_HOME/thermaze/levels.sav"));
}

TEST(CommandLine, ReplayTakesAFileAndNoDemo) {
    struct Case {
        std::vector<std::string> arguments;
        std::string replayFile;
        std::string mistake;
    };
    // A seed may stand beside a replay, but a demo may not. The blank inside "a b.replay" belongs
    // to the name, since arguments arrive already split.
    const Case cases[] = {
        {{"--replay", "last.replay"}, "last.replay", ""},
        {{"--replay=/tmp/a b.replay", "--seed", "3"}, "/tmp/a b.replay", ""},
        {{"--replay"}, "", "thermaze: option '--replay' needs a value"},
        {{"--replay="}, "", "thermaze: option '--replay' needs a file"},
        {{"--demo", "1", "--replay", "f"}, "f", "thermaze: options '--demo' and '--replay' do not go together"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined(c.arguments));
        const CommandLine commandLine(c.arguments);
        EXPECT_EQ(commandLine.GetMistake(), c.mistake);
        // After a mistake the stored file is not compared, so the "f" in the last row is not
        // checked.
        if (c.mistake.empty()) {
            EXPECT_EQ(commandLine.GetOptions().replayFile, c.replayFile);
        }
    }
}

TEST(CommandLine, TheProgramNameIsSkipped) {
    // The count passed with this array is 3: the closing null pointer is not an argument.
    const char* argv[] = {"/usr/games/thermaze", "--scale", "5", nullptr};
    const CommandLine commandLine(3, argv);
    EXPECT_FALSE(commandLine.IsMistaken());
    EXPECT_EQ(commandLine.GetOptions().scale, 5);

    const char* onlyName[] = {"thermaze", nullptr};
    EXPECT_FALSE(CommandLine(1, onlyName).IsMistaken());
    // Here the count is 0 and the first entry is the null pointer, so there is no program name to
    // skip. The constructor must not step past it or work with a count of -1.
    EXPECT_FALSE(CommandLine(0, onlyName + 1).IsMistaken()) << "an empty argument vector";
}
