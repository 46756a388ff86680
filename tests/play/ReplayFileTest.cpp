// The replay file's own text: what it writes is what it reads back, and how it reads.

#include <gtest/gtest.h>

#include <string>

#include "play/ReplayFile.h"

namespace {

// Holds each kind of intent the first test round-trips except Pause, which Format drops and which
// would therefore break the comparison at the end. The seed is the largest unsigned 32-bit number
// and the start score is negative, so a reader that mixes up signed and unsigned numbers fails
// here.
Replay EveryIntent() {
    Replay replay;
    replay.level = 76;
    replay.wins = 3;
    replay.seed = 4294967295u;
    replay.startScore = -250;
    replay.frames = {{0, {PlayIntent::MoveBy(-9, 9), PlayIntent::PointAt(9, 0)}},
                     {160, {PlayIntent::PointAndLay(3, 4), PlayIntent::Lay()}},
                     {25010, {PlayIntent::Hurry(), PlayIntent::IgnoreLeaks()}},
                     {25020, {PlayIntent::WinNow()}},
                     {86400000, {PlayIntent::AskToLeave()}}};
    replay.won = true;
    replay.score = 999999999;
    return replay;
}

TEST(ReplayFile, WritesEveryIntentAndReadsItBackAsItWas) {
    const std::string text = ReplayFile::Format(EveryIntent());
    // The text is spelled out because a round trip alone would still pass if Format and Parse
    // changed together.
    EXPECT_EQ(text, ReplayFile::FirstLine() +
                        "\nlevel 76\nwins 3\nseed 4294967295\nscore -250\n"
                        "frame 0 MoveBy(-9,9) PointAt(9,0)\n"
                        "frame 160 PointAndLay(3,4) Lay\n"
                        "frame 25010 Hurry IgnoreLeaks\n"
                        "frame 25020 WinNow\n"
                        "frame 86400000 AskToLeave\n"
                        "end won 999999999\n");
    Replay read;
    std::string reason;
    ASSERT_TRUE(ReplayFile::Parse(text, &read, &reason)) << reason;
    EXPECT_TRUE(read == EveryIntent());
}

TEST(ReplayFile, LeavesOutPausesAndFramesOfNothingElse) {
    Replay replay;
    // Frame 100 holds nothing but a pause, so its whole line goes; frame 200 loses the pause and
    // keeps Lay. The pauses cannot come back, so below only Parse's success is checked, not
    // equality.
    replay.frames = {{100, {PlayIntent::Pause()}}, {200, {PlayIntent::Pause(), PlayIntent::Lay()}}};
    const std::string text = ReplayFile::Format(replay);
    EXPECT_EQ(text.find("frame 100"), std::string::npos) << text;
    EXPECT_NE(text.find("frame 200 Lay\n"), std::string::npos) << text;
    Replay read;
    std::string reason;
    EXPECT_TRUE(ReplayFile::Parse(text, &read, &reason)) << reason;
}

TEST(ReplayFile, TheFirstLineNamesTheFormatAndTheGamesVersion) {
    // The version comes from the build and follows it, while the format number 1 is fixed here and
    // must be changed by hand.
    EXPECT_EQ(ReplayFile::FirstLine(), std::string("thermaze-replay 1 ") + THERMAZE_PROJECT_VERSION);
}

}  // namespace
