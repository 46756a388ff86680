/*
 * Tests how a ball keeps its temperature, warns of danger and scores the chain of tiles it has
 * passed. The tests build tiles through the factory, add them to a ball and read the effect from
 * the shared score panel and from the recorded sounds. Score and multiplier live in the panel
 * singleton, so the fixture resets them before each test, and the sound record is cleared before
 * each step whose sounds are checked.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "media/ResourceManager.h"
#include "play/ScorePanel.h"
#include "support/PictureCheck.h"
#include "support/TestSupport.h"
#include "tiles/Ball.h"
#include "tiles/TileFactory.h"

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

class BallTest : public testing::Test {
protected:
    // The panel outlives a test, so a multiplier such as the 0.9 set in the last test would
    // otherwise scale the bonuses of whichever test ran next.
    BallTest() {
        ScorePanel::Instance().SetScore(0);
        ScorePanel::Instance().SetMultiplier(1.0f);
    }

    // The fixture keeps ownership; callers get a plain pointer that stays valid as the vector
    // grows, because only the unique_ptrs move.
    Tile* Make(const std::string& name) {
        tiles.push_back(TileFactory::Create(name));
        return tiles.back().get();
    }
    // What adding the tile to the chain scores.
    int ScoreOfAdding(Ball& ball, Tile* tile) {
        const int before = ScorePanel::Instance().GetScore();
        ball.AddTile(tile);
        return ScorePanel::Instance().GetScore() - before;
    }

    // Destroyed with the fixture, after the balls local to a test body, so no chain outlives its
    // tiles.
    std::vector<std::unique_ptr<Tile>> tiles;
};

TEST_F(BallTest, WaitsOffScreenWithItsTemperatureAndNoSound) {
    Ball ball(1950);
    EXPECT_EQ(ball.GetTemperature(), 1950);
    EXPECT_EQ(ball.GetX(), 320);
    EXPECT_EQ(ball.GetY(), 240);
    EXPECT_EQ(ball.GetWidth(), ResourceManager::Instance().GetImage("images/ball.png")->w);
    EXPECT_THAT(testsupport::SoundsPlayed(), IsEmpty());
    EXPECT_THAT(ball.GetChain(), IsEmpty());
}

TEST_F(BallTest, WarnsWhenRisingPastEighteenAndNineteenHundred) {
    // A limit counts as crossed when the ball goes from below it to exactly on it or above: 1790
    // to 1800 warns, while 1800 to 1899 starts on the limit and stays silent.
    struct Case {
        std::vector<int> temperatures;  // the first is the ball's own
        std::vector<int> repeats;       // one entry per danger sound played: 0 once, 1 twice in a row
    };
    const Case cases[] = {
        {{1790, 1800}, {0}},       {{1890, 1900}, {1}},
        {{1700, 1950}, {0, 1}},  // one step past both: once, then twice
        {{1800, 1899}, {}},        {{1900, 2500}, {}},
        {{1799, 1799}, {}},        {{1850, 1700, 1810}, {0}},  // falling back and rising again warns again
        {{1950, 1850, 1905}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.temperatures));
        testsupport::ClearSounds();
        Ball ball(c.temperatures[0]);
        // Starts at 1 because the first temperature went to the constructor, which plays nothing
        // even at 1950.
        for (std::size_t i = 1; i < c.temperatures.size(); ++i) ball.SetTemperature(c.temperatures[i]);
        EXPECT_THAT(testsupport::SoundLoops(), ElementsAreArray(c.repeats));
        for (const std::string& sound : testsupport::SoundsPlayed()) EXPECT_EQ(sound, "sounds/danger.wav");
    }
}

TEST_F(BallTest, NeverGoesBelowZero) {
    Ball ball(40);
    // The value is clamped, not refused: the ball ends at 0 rather than keeping its 40.
    ball.SetTemperature(-60);
    EXPECT_EQ(ball.GetTemperature(), 0);
}

TEST_F(BallTest, RunsOfOneColourEarnTheirBonusAtExactlyThreeSixNineAndTwelve) {
    struct Case {
        const char* piece;
        std::vector<int> bonusByRun;  // what adding the 1st .. 13th tile of the run scores
        const char* word;
    };
    // The yellow bonuses are 12 times the green ones and the red 60 times: 150 becomes 1800 and
    // 9000. The 13th tile shows that nothing more is paid after 12.
    const Case cases[] = {
        {"green-horizontal", {0, 0, 150, 0, 0, 450, 0, 0, 600, 0, 0, 1000, 0}, "greens"},
        {"yellow-cross", {0, 0, 1800, 0, 0, 5400, 0, 0, 7200, 0, 0, 12000, 0}, "yellows"},
        {"red-llcorner", {0, 0, 9000, 0, 0, 27000, 0, 0, 36000, 0, 0, 60000, 0}, "reds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.piece);
        Ball ball(1000);
        ball.AddTile(Make("start"));
        for (std::size_t i = 0; i < c.bonusByRun.size(); ++i) {
            const int run = static_cast<int>(i) + 1;
            SCOPED_TRACE(testing::Message() << "run of " << run);
            testsupport::ClearSounds();
            EXPECT_EQ(ScoreOfAdding(ball, Make(c.piece)), c.bonusByRun[i]);
            if (c.bonusByRun[i] != 0) {
                EXPECT_THAT(testsupport::SoundsPlayed(), ElementsAre("sounds/bonus.wav"));
                EXPECT_TRUE(testsupport::PanelShowsCaption(std::to_string(run) + " " + c.word,
                                                           std::to_string(c.bonusByRun[i])));
            } else {
                EXPECT_THAT(testsupport::SoundsPlayed(), IsEmpty());
            }
        }
    }
}

TEST_F(BallTest, ARunCountsOnlyTheNewTilesColourBackToAnotherColour) {
    Ball ball(1000);
    Tile* green = Make("green-vertical");
    Tile* blue = Make("vertical");
    // Four greens are in the chain here without a bonus; counting them all, and not just the
    // unbroken run, would have paid at the third.
    for (Tile* tile : {green, green, blue, green, green}) EXPECT_EQ(ScoreOfAdding(ball, tile), 0);
    EXPECT_EQ(ScoreOfAdding(ball, green), 150) << "the blue tile started the count afresh";

    Ball other(1000);
    Tile* yellow = Make("yellow-vertical");
    Tile* red = Make("red-vertical");
    for (Tile* tile : {yellow, yellow, red, red}) EXPECT_EQ(ScoreOfAdding(other, tile), 0);
    EXPECT_EQ(ScoreOfAdding(other, red), 9000);
    // The chain holds one entry per passage, not per tile: two yellow and three red entries come
    // from only two tiles.
    EXPECT_EQ(other.GetChain().size(), 5u);
}

TEST_F(BallTest, LongChainsEarnTheirBonusWhenTheLastTileIsColouredAfterItsRunBonus) {
    struct Case {
        std::size_t length;
        const char* last;
        int expected;
        const char* caption;
    };
    // Only the exact length pays, so a red tile in 31st place earns nothing. A single coloured
    // tile after blue ones has a run of 1, which keeps run bonuses out of these sums.
    const Case cases[] = {
        {30, "green-cross", 5000, "Length 30"},
        {50, "red-cross", 12000, "Length 50"},
        {66, "yellow-cross", 20000, "Length 66"},
        {30, "cross", 0, nullptr},  // a blue tile ends the ball's scoring for that step
        {31, "red-cross", 0, nullptr},
    };
    Tile* blue = Make("horizontal");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " ending with " << c.last);
        Ball ball(1000);
        // Starting at 1 adds length - 1 blue tiles, so the tile being measured lands exactly on
        // the wanted length.
        for (std::size_t i = 1; i < c.length; ++i) ball.AddTile(blue);
        EXPECT_EQ(ScoreOfAdding(ball, Make(c.last)), c.expected);
        if (c.caption) {
            EXPECT_TRUE(testsupport::PanelShowsCaption(c.caption, std::to_string(c.expected)));
        }
    }

    // A run bonus of the same tile comes first; the length notice is the one left showing.
    Ball ball(1000);
    // 27 blue and two green tiles make 29, so the next green is both the third of its run and the
    // 30th of the chain.
    for (int i = 0; i < 27; ++i) ball.AddTile(blue);
    Tile* green = Make("green-horizontal");
    ball.AddTile(green);
    ball.AddTile(green);
    testsupport::ClearSounds();
    EXPECT_EQ(ScoreOfAdding(ball, green), 150 + 5000);
    // One sound for each bonus, although only the second notice stays on the panel.
    EXPECT_THAT(testsupport::SoundsPlayed(), ElementsAre("sounds/bonus.wav", "sounds/bonus.wav"));
    EXPECT_TRUE(testsupport::PanelShowsCaption("Length 30", "5000"));
}

TEST_F(BallTest, BonusesAreScaledByTheLevelsMultiplier) {
    ScorePanel::Instance().SetMultiplier(0.9f);
    Ball ball(1000);
    Tile* green = Make("green-horizontal");
    ball.AddTile(green);
    ball.AddTile(green);
    // 150 x 0.9 = 135. The float 0.9f lies slightly below 0.9, so the exact product is just under
    // 135 and cutting it off unrounded would give 134.
    EXPECT_EQ(ScoreOfAdding(ball, green), 135);
}

}  // namespace
