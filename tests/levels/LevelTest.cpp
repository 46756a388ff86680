/*
 * Exercises one Level at a time: when prerequisites unlock it, how opaque it is drawn, how its win
 * count stops at ten, what it takes over from a predecessor, and how its save token and piece mix
 * behave. The drawing tests share a fixture that puts a white icon on a black screen and reads the
 * result back from a pixel. Larger input sets run as tables whose loop makes a new Level or resets
 * the old one. Dealing is made repeatable by scripting the random numbers it consumes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "levels/Level.h"
#include "media/ResourceManager.h"
#include "support/Fixtures.h"
#include "support/TestSupport.h"
#include "tiles/Tile.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// A level with a plain white icon standing on a black screen, so its drawn opacity can be read off a pixel.
class LevelOnScreen : public testing::Test {
protected:
    // The level draws from its own copy of the icon, so the fixture stays the owner of this
    // surface and frees it in its destructor.
    LevelOnScreen() : icon(testsupport::MakeSurface(4, 4, 255, 255, 255)) {
        level.SetImage(icon);
        level.SetPosition(100, 100);
        SDL_FillRect(ResourceManager::Instance().GetScreen(), nullptr, 0);
    }
    ~LevelOnScreen() override { SDL_FreeSurface(icon); }

    // Drawing blends onto what the screen already holds, so it must be black first: white at
    // opacity 128 then reads as about 128. Pixel (101, 101) lies inside the 4 by 4 icon, which
    // covers 100 to 103 both ways, and red alone is enough because white over black gives grey.
    Uint8 DrawnBrightness() {
        level.Draw();
        return testsupport::ScreenRgb(101, 101).r;
    }

    SDL_Surface* icon;
    Level level;
    Level prerequisite;
};

TEST_F(LevelOnScreen, ALevelWithoutPrerequisitesIsOpenFromTheStart) {
    EXPECT_TRUE(level.IsUnlocked());
    EXPECT_NEAR(DrawnBrightness(), 128, 8) << "open and never won: half transparent";
}

TEST_F(LevelOnScreen, OpacityFollowsTheLockAndTheWins) {
    struct Case {
        int prerequisiteWins, ownWins;
        bool unlocked;
        int brightness;
    };
    const Case cases[] = {
        {0, 0, false, 0},   // locked: invisible
        {0, 3, false, 0},   // the lock wins over the level's own wins
        {1, 0, true, 128},  // open, never won: half transparent
        {1, 1, true, 255},  // won: opaque
        {10, 10, true, 255},
    };
    level.AddPrerequisite(&prerequisite);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "prerequisite wins " << c.prerequisiteWins << ", own " << c.ownWins);
        prerequisite.SetCompletions(c.prerequisiteWins);
        level.SetCompletions(c.ownWins);
        // Wipes the previous case's icon. Otherwise a locked level, which draws nothing, would
        // still show the old pixel, and half transparent white over 128 would come out near 192.
        SDL_FillRect(ResourceManager::Instance().GetScreen(), nullptr, 0);
        EXPECT_EQ(level.IsUnlocked(), c.unlocked);
        EXPECT_NEAR(DrawnBrightness(), c.brightness, 8);
    }
}

TEST(LevelUnlock, EveryPrerequisiteMustHaveBeenWon) {
    Level first, second, level;
    level.AddPrerequisite(&first);
    level.AddPrerequisite(&second);
    first.SetCompletions(1);
    EXPECT_FALSE(level.IsUnlocked());
    second.SetCompletions(2);
    EXPECT_TRUE(level.IsUnlocked());
    level.ClearPrerequisites();
    // The win is taken back after the list is cleared, so the level can be open only because it
    // has no prerequisites left.
    first.SetCompletions(0);
    EXPECT_TRUE(level.IsUnlocked());
}

TEST(LevelDraw, ALevelWithoutIconDrawsNothing) {
    Level level;
    testsupport::ClearPushes();
    level.Draw();
    EXPECT_TRUE(testsupport::Pushes().empty());
}

TEST(LevelCompletions, AWinCountsOneUpToTenAndSetValuesAreStoredCapped) {
    struct Case {
        int before;
        bool win;  // AddWin, or else SetCompletions(argument)
        int argument;
        int after;
    };
    const Case cases[] = {
        {0, true, 0, 1},  {9, true, 0, 10},   {10, true, 0, 10},
        {2, false, 7, 7}, {0, false, 12, 10}, {5, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << (c.win ? " then a win" : " then set ") << c.argument);
        Level level;
        // The starting count passes through the same cap, which leaves 0 to 10 as they are. A win
        // at 9 then gives 10, a win at 10 stays at 10, setting 12 stores 10, and setting 0 lowers
        // the count again.
        level.SetCompletions(c.before);
        if (c.win) {
            level.AddWin();
        } else {
            level.SetCompletions(c.argument);
        }
        EXPECT_EQ(level.GetCompletions(), c.after);
    }
}

// More would turn the score multiplier negative, so that penalties added points.
TEST(LevelCompletions, ALoadedCountAboveTenIsTakenAsTen) {
    Level level;
    // Letters count from "a" as 0, so "o" means 14 wins, which the level stores as 10. Saving then
    // writes "k", the letter for 10, in its place.
    ASSERT_TRUE(level.FromSaveString("ao"));
    EXPECT_EQ(level.GetCompletions(), 10);
    EXPECT_EQ(level.ToSaveString(), "ak\n");
    level.AddWin();
    EXPECT_EQ(level.GetCompletions(), 10);
}

TEST(LevelContent, PiecesBoardPiecesAndHelpPagesKeepTheirOrder) {
    Level level;
    level.AddPieces("vertical", 1);
    level.AddPieces("corners", 3);
    // A count of zero or less adds no entry, while 3 adds three neighbouring ones, so the mix is a
    // list with repeats.
    level.AddPieces("cross", 0);
    level.AddPieces("rock", -2);
    level.AddPieces("horizontal", 1);
    EXPECT_THAT(level.GetPieceMix(), ElementsAre("vertical", "corners", "corners", "corners", "horizontal"));
    level.ClearPieces();
    EXPECT_THAT(level.GetPieceMix(), IsEmpty());

    level.AddBoardPiece("start");
    level.AddBoardPiece("rock");
    EXPECT_THAT(level.GetBoardPieces(), ElementsAre("start", "rock"));
    level.ClearBoardPieces();
    EXPECT_THAT(level.GetBoardPieces(), IsEmpty());

    level.AddHelpImage("images/help/b.png");
    level.AddHelpImage("images/help/a.png");
    EXPECT_THAT(level.GetHelpImages(), ElementsAre("images/help/b.png", "images/help/a.png"));
}

TEST(LevelFromPredecessor, InheritsIconPiecesBoardPiecesHelpFlagAndPrerequisitesOnly) {
    SDL_Surface* icon = testsupport::MakeSurface(6, 5, 10, 200, 30);
    Level before;
    Level predecessor;
    predecessor.SetImage(icon);
    SDL_FreeSurface(icon);  // the level keeps its own copy
    // Temperature, help page and wins get values unlike a new level's, so finding the defaults in
    // the successor shows that they were not carried over.
    predecessor.SetInitialTemperature(1500);
    predecessor.AddHelpImage("images/help/green.png");
    predecessor.AddPieces("green-corners", 2);
    predecessor.AddBoardPiece("start");
    predecessor.AddBoardPiece("rock");
    predecessor.AddPrerequisite(&before);
    predecessor.SetCompletions(4);
    predecessor.ClearHelpPending();

    Level level(&predecessor);
    EXPECT_EQ(level.GetInitialTemperature(), 0);
    EXPECT_THAT(level.GetHelpImages(), IsEmpty());
    EXPECT_EQ(level.GetCompletions(), 0);
    EXPECT_FALSE(level.IsHelpPending());
    EXPECT_THAT(level.GetPieceMix(), ElementsAre("green-corners", "green-corners"));
    EXPECT_THAT(level.GetBoardPieces(), ElementsAre("start", "rock"));
    EXPECT_THAT(level.GetPrerequisites(), ElementsAre(&before));
    ASSERT_NE(level.GetSurface(), nullptr);
    EXPECT_NE(level.GetSurface(), predecessor.GetSurface()) << "a private copy of the icon";
    EXPECT_EQ(level.GetWidth(), 6);
    EXPECT_EQ(level.GetHeight(), 5);
    EXPECT_TRUE(testsupport::SameRgb(testsupport::SurfaceRgb(level.GetSurface(), 3, 2), 10, 200, 30));

    // This predecessor has no icon and its help is still pending: the flag is copied as it stands
    // rather than cleared for each successor, and a missing icon stays a null surface.
    Level fresh(&before);
    EXPECT_TRUE(fresh.IsHelpPending());
    EXPECT_EQ(fresh.GetSurface(), nullptr);
}

TEST(LevelSaveString, IsTheHelpFlagThenTheWinCountAsLetters) {
    struct Case {
        bool helpPending;
        int completions;
        std::string line;
    };
    const Case cases[] = {{true, 0, "ba\n"}, {false, 1, "ab\n"}, {false, 10, "ak\n"}, {true, 3, "bd\n"}};
    for (const Case& c : cases) {
        Level level;
        if (!c.helpPending) level.ClearHelpPending();
        level.SetCompletions(c.completions);
        EXPECT_EQ(level.ToSaveString(), c.line);
    }
}

TEST(LevelSaveString, ReadsTwoLetterTokensAndRefusesAnythingElseUnchanged) {
    struct Case {
        std::string token;
        bool read;
        bool helpPending;
        int completions;
    };
    // The level starts with its help pending and 3 wins; a refused token leaves exactly that.
    const Case cases[] = {
        {"aa", true, false, 0},  {"bk", true, true, 10}, {"ab\n", true, false, 1},
        {"abc", true, false, 1},  // only the first two characters count
        {"cb", true, false, 1},   // the flag is the lowest bit of the first letter
        {"dz", true, true, 10},   // counts above 10 are taken as 10
        {"", false, true, 3},    {"\n", false, true, 3}, {"a", false, true, 3},  // a single character
        {"a`", false, true, 3},  // below "a": would be a negative count
        {"Ab", false, true, 3},  {"a1", false, true, 3}, {"{a", false, true, 3},
        {"a{", false, true, 3},
    };
    // "c" is 2, whose lowest bit is 0, so help is not pending; "d" is 3, so it is, and "z" is 25,
    // cut to 10. The characters "`" and "{" stand just outside "a" to "z". In "a`" the first
    // letter alone would clear the flag, so the unchanged flag shows that no part of a refused
    // token is applied.
    for (const Case& c : cases) {
        SCOPED_TRACE("token '" + c.token + "'");
        Level level;
        level.SetCompletions(3);
        EXPECT_EQ(level.FromSaveString(c.token), c.read);
        EXPECT_EQ(level.IsHelpPending(), c.helpPending);
        EXPECT_EQ(level.GetCompletions(), c.completions);
    }
}

TEST(LevelDeal, AnEmptyMixDealsNothingAndSaysSo) {
    LogCapture log;
    Level level;
    EXPECT_EQ(level.DrawRandomPiece(), nullptr);
    EXPECT_THAT(log.Err(), HasSubstr("ERROR: Level has no pieces to deal"));
    // The empty mix is noticed before a random number is used up.
    EXPECT_EQ(testsupport::RandCalls(), 0);
}

TEST(LevelDeal, DealsEachEntryAsOftenAsItStandsInTheMix) {
    LogCapture log;  // the pieces' pictures do not matter here
    Level level;
    level.AddPieces("vertical", 1);
    level.AddPieces("horizontal", 1);
    level.AddPieces("corners", 3);
    std::map<std::string, int> dealt;
    // The mix has five entries and the value modulo 5 picks one: 0 is vertical, 1 horizontal, 2 to
    // 4 corners. Over 0 to 99 each index comes up 20 times, hence 20, 20 and 60. Dealing does not
    // use up the entries, so one level can deal all hundred.
    for (int value = 0; value < 100; ++value) {
        testsupport::ScriptRand({value});  // picks the entry; a group draws its kind from what follows
        std::unique_ptr<Tile> piece = level.DrawRandomPiece();
        ASSERT_NE(piece, nullptr);
        ++dealt[piece->GetKindName()];
    }
    EXPECT_EQ(dealt, (std::map<std::string, int>{{"vertical", 20}, {"horizontal", 20}, {"corners", 60}}));

    testsupport::ScriptRand({2147483647});  // 2147483647 mod 5 is 2
    EXPECT_EQ(level.DrawRandomPiece()->GetKindName(), "corners");
}

}  // namespace
