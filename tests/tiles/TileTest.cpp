/*
 * Checks how tiles take in coolant, score it, paint it and pass it on, using real tiles from the
 * factory, the board or the start tile's own constructor. Most tests follow one path: Enter (or
 * Launch) starts a flow for a Ball, AdvanceTicks moves the test clock, and AdvanceFlows or Tick
 * makes the tile catch up with it before the picture, ball, score or leak side is read. Moving the
 * clock alone changes nothing on a tile. The score panel and the records of sounds and pushes are
 * shared by the whole program, so they are reset right before the step whose effect is measured.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "media/ResourceManager.h"
#include "play/Board.h"
#include "play/ScorePanel.h"
#include "support/Fixtures.h"
#include "support/PictureCheck.h"
#include "support/TestSupport.h"
#include "tiles/Ball.h"
#include "tiles/StartTile.h"
#include "tiles/Tile.h"
#include "tiles/TileFactory.h"
#include "tiles/TileTestSupport.h"

using testing::ElementsAre;
using testing::IsEmpty;
using tiletest::CoolantPixels;
using tiletest::PixelsOf;
using Pixels = std::set<std::pair<int, int>>;

namespace {

// The first set is taken by value, so the caller's set stays as it was. Pixels in both sets count
// once, which the corner cases need: their two arms overlap where the channel bends.
Pixels Union(Pixels a, const Pixels& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// Looks for an exact match among the pushes recorded since the last ClearPushes. A larger push
// that merely covers the rectangle does not count.
bool Pushed(int x, int y, int w, int h) {
    for (const testsupport::Push& push : testsupport::Pushes()) {
        if (push.x == x && push.y == y && push.w == w && push.h == h) return true;
    }
    return false;
}

class TileTest : public testing::Test {
protected:
    // The panel outlives each test, so a score or multiplier left by an earlier one would shift
    // the sums. With the multiplier at 1 the points expected below are the plain values of the
    // pieces.
    TileTest() {
        ScorePanel::Instance().SetScore(0);
        ScorePanel::Instance().SetMultiplier(1.0f);
    }
    static int Score() { return ScorePanel::Instance().GetScore(); }
};

// The start tiles' arrow is drawn in the coolant's own colour: on a plain picture the painting shows alone.
void UsePlainPicture(Tile& tile) {
    // Grey (90, 90, 90) differs from the coolant's (60, 120, 250), so CoolantPixels finds nothing
    // until a flow has painted. The local reference is given up only after SetImage has received
    // the surface.
    SDL_Surface* plain = testsupport::MakeSurface(24, 24, 90, 90, 90);
    tile.SetImage(plain);
    SDL_FreeSurface(plain);
}

TEST(Sides, OppositeSwapsTheEdgesAndKeepsAny) {
    // Any is its own opposite, while Centre, None and a number that is no side at all, such as 42,
    // give None.
    const int cases[][2] = {{Up, Down}, {Down, Up},     {Left, Right}, {Right, Left},
                            {Any, Any}, {Centre, None}, {None, None},  {42, None}};
    for (const auto& c : cases) EXPECT_EQ(Opposite(c[0]), c[1]) << c[0];
}

TEST_F(TileTest, ChannelEdgesAreTenthsOfThePictureTruncated) {
    std::unique_ptr<Tile> tile = TileFactory::Create("cross");
    // The near edges lie at four tenths and the far ones at six tenths of the 24 pixels: 24 * 4 /
    // 10 = 9 and 24 * 6 / 10 = 14. The taller picture below shows that Up and Down follow the
    // height, Left and Right the width.
    EXPECT_EQ(tile->ChannelEdge(Up), 9);
    EXPECT_EQ(tile->ChannelEdge(Left), 9);
    EXPECT_EQ(tile->ChannelEdge(Down), 14);
    EXPECT_EQ(tile->ChannelEdge(Right), 14);
    for (int side : {None, Any, Centre}) EXPECT_EQ(tile->ChannelEdge(side), -1);

    SDL_Surface* tall = testsupport::MakeSurface(31, 47, 1, 2, 3);
    tile->SetImage(tall);
    SDL_FreeSurface(tall);
    EXPECT_EQ(tile->ChannelEdge(Up), 18);     // 188 / 10
    EXPECT_EQ(tile->ChannelEdge(Right), 18);  // 186 / 10
    EXPECT_EQ(tile->ChannelEdge(Down), 28);   // 282 / 10
    EXPECT_EQ(tile->ChannelEdge(Left), 12);   // 124 / 10
}

TEST_F(TileTest, NeighboursAreNullUntilLinked) {
    std::unique_ptr<Tile> tile = TileFactory::Create("cross");
    std::unique_ptr<Tile> empty = TileFactory::Create("empty");
    std::unique_ptr<Tile> rock = TileFactory::Create("rock");
    for (int side : {None, Any, Centre, Up, Right, Down, Left}) EXPECT_EQ(tile->GetNeighbour(side), nullptr);
    EXPECT_FALSE(tile->HasValuedNeighbour());

    tile->SetNeighbour(Left, empty.get());
    EXPECT_EQ(tile->GetNeighbour(Left), empty.get());
    EXPECT_FALSE(tile->HasValuedNeighbour()) << "an empty tile has no value";
    tile->SetNeighbour(Down, rock.get());
    EXPECT_TRUE(tile->HasValuedNeighbour());
    // Unlinking the rock leaves only the empty tile on the left, so the answer must turn false
    // again and not stay at what it was.
    tile->SetNeighbour(Down, nullptr);
    EXPECT_FALSE(tile->HasValuedNeighbour());
    EXPECT_EQ(tile->GetFlow(Centre), nullptr);
    EXPECT_NE(tile->GetFlow(Up), nullptr);
}

TEST_F(TileTest, EnterScoresAndRefusesByTheRules) {
    struct Case {
        const char* piece;
        int side;
        bool entered;
        int scored;
    };
    // The points depend on the colour: 100 for a plain piece, 1000 for red, 50 for green, 300 for
    // yellow. A side without a flow scores nothing, so a refusal alone does not tell whether
    // points were given.
    const Case cases[] = {
        {"empty", Left, false, 0},              // no flows: nothing scored
        {"rock", Up, false, 0},                 //
        {"horizontal", Up, false, 0},           // no flow on that side
        {"ud", Down, false, 100},               // a closed side scores, then refuses
        {"rl", Left, false, 100},               //
        {"lr", Left, true, 100},                //
        {"red-horizontal", Right, true, 1000},  //
        {"green-ulcorner", Up, true, 50},       //
        {"yellow-cross", Down, true, 300},      //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.piece << " from side " << c.side);
        std::unique_ptr<Tile> tile = TileFactory::Create(c.piece);
        Ball ball(1000);
        ScorePanel::Instance().SetScore(0);
        testsupport::ClearSounds();
        EXPECT_EQ(tile->Enter(c.side, &ball), c.entered);
        EXPECT_EQ(Score(), c.scored);
        EXPECT_FALSE(tile->IsReplaceable());
        EXPECT_THAT(testsupport::SoundsPlayed(), IsEmpty()) << "no notice";
        // GetFlow may return null for a side the piece does not serve. The && then yields false,
        // which matches the refused entry without touching the null pointer.
        EXPECT_EQ(tile->GetFlow(c.side) && tile->GetFlow(c.side)->IsRunning(), c.entered);
    }
}

TEST_F(TileTest, ATileWithARunningFlowRefusesEverythingAndScoresNothing) {
    std::unique_ptr<Tile> cross = TileFactory::Create("cross");
    Ball first(1000);
    Ball second(1000);
    ASSERT_TRUE(cross->Enter(Left, &first));
    cross->SetReplaceable(true);  // to see that the refusal touches nothing
    const int score = Score();
    // The sides include Left, which is already running, and Centre, where a cross has no flow: the
    // running flow blocks them all alike.
    for (int side : {Up, Right, Down, Left, Centre}) EXPECT_FALSE(cross->Enter(side, &second)) << side;
    EXPECT_EQ(Score(), score);
    EXPECT_TRUE(cross->IsReplaceable());
    // The refused ball must not replace the one already travelling through the tile.
    EXPECT_EQ(cross->GetFlow(Left)->GetBall(), &first);
}

TEST_F(TileTest, EnteringAfterAnyFlowHasRunEarnsACrossingWorthFiveTimesTheValue) {
    struct Case {
        const char* piece;
        int firstSide, secondSide;
        int value, crossing;
    };
    const Case cases[] = {
        {"cross", Left, Up, 100, 500},           // the other arm
        {"cross", Left, Left, 100, 500},         // the same arm again
        {"horizontal", Left, Right, 100, 500},   // the other direction
        {"red-cross", Down, Right, 1000, 5000},  //
        {"ud", Up, Down, 100, 0},                // refused by the closed side: the value only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.piece << ": " << c.firstSide << " then " << c.secondSide);
        std::unique_ptr<Tile> tile = TileFactory::Create(c.piece);
        Ball ball(1000);
        // The first pass has to be accepted and run out completely. While it is running, the
        // second Enter would be refused without points, as the test above shows.
        ASSERT_TRUE(tile->Enter(c.firstSide, &ball));
        testsupport::AdvanceTicks(3000);
        tile->AdvanceFlows();  // runs out at the board's edge
        ASSERT_FALSE(tile->GetFlow(c.firstSide)->IsRunning());

        // Drops the points of the first pass, so the sum holds the second entry only: for a plain
        // cross 100 + 500 = 600.
        ScorePanel::Instance().SetScore(0);
        testsupport::ClearSounds();
        tile->Enter(c.secondSide, &ball);
        EXPECT_EQ(Score(), c.value + c.crossing);
        if (c.crossing != 0) {
            EXPECT_THAT(testsupport::SoundsPlayed(), ElementsAre("sounds/bonus.wav"));
            EXPECT_TRUE(testsupport::PanelShowsCaption("Crossing", std::to_string(c.crossing)));
        } else {
            EXPECT_THAT(testsupport::SoundsPlayed(), IsEmpty());
        }
    }
}

// The pipe pictures are 24 x 24 with the channel in columns 9 to 13 and rows 9 to 13; the tile stands at
// (80, 0), so the channel's middle is at (91, 11) on the screen.
TEST_F(TileTest, CoolantIsPaintedIntoTheTilesPictureAndTheBallPlacedAlongTheChannel) {
    struct Case {
        const char* piece;
        int entry;
        Uint32 elapsed;
        Pixels painted;
        int ballX, ballY;  // centre
    };
    // A plain flow crosses 24 pixels in 3000 ms, 125 ms for each. After 750 ms, 6 columns are
    // filled, 0 to 5 from the left or 18 to 23 from the right, and the ball's centre is at 80 + 6
    // = 86 or 80 + 18 = 98. In a corner the first 1500 ms fill the entry arm to the middle and the
    // rest fills the exit arm: at 2250 ms that arm has 6 pixels, such as rows 12 to 17.
    const Case cases[] = {
        {"horizontal", Left, 750, PixelsOf(0, 9, 5, 13), 86, 11},
        {"horizontal", Left, 2250, PixelsOf(0, 9, 17, 13), 98, 11},
        {"horizontal", Right, 750, PixelsOf(18, 9, 23, 13), 98, 11},
        {"horizontal", Right, 2250, PixelsOf(6, 9, 23, 13), 86, 11},
        {"vertical", Up, 750, PixelsOf(9, 0, 13, 5), 91, 6},
        {"vertical", Down, 2250, PixelsOf(9, 6, 13, 23), 91, 6},
        {"llcorner", Left, 2250, Union(PixelsOf(0, 9, 11, 13), PixelsOf(9, 12, 13, 17)), 91, 18},
        {"lrcorner", Down, 2250, Union(PixelsOf(9, 12, 13, 23), PixelsOf(12, 9, 17, 13)), 98, 11},
        {"urcorner", Up, 1500, PixelsOf(9, 0, 13, 11), 92, 11},  // halfway: the middle, no exit half yet
        {"ud", Up, 3000, PixelsOf(9, 0, 13, 23), 91, 24},
        {"green-horizontal", Left, 1500, PixelsOf(0, 9, 5, 13), 86, 11},  // green runs half as fast
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.piece << " from " << c.entry << " after " << c.elapsed << " ms");
        std::unique_ptr<Tile> tile = TileFactory::Create(c.piece);
        tile->SetPosition(80, 0);
        Ball ball(1000);
        ASSERT_TRUE(tile->Enter(c.entry, &ball));
        testsupport::AdvanceTicks(c.elapsed);
        tile->AdvanceFlows();
        // The sets are compared whole, so a pixel painted outside the channel fails as surely as a
        // missing one.
        EXPECT_EQ(CoolantPixels(*tile), c.painted);
        // GetX and GetY give the ball's top left corner; half its size is added to compare
        // centres.
        EXPECT_EQ(ball.GetX() + ball.GetWidth() / 2, c.ballX);
        EXPECT_EQ(ball.GetY() + ball.GetHeight() / 2, c.ballY);
        EXPECT_TRUE(tile->IsDirty());
    }
}

TEST_F(TileTest, PaintedCoolantStaysAndBelongsToThisTileAlone) {
    std::unique_ptr<Tile> cross = TileFactory::Create("cross");
    // Made from the same piece name before anything is painted. If painting went into a picture
    // shared by both tiles, the coolant would show up here too.
    std::unique_ptr<Tile> other = TileFactory::Create("cross");
    Ball ball(1000);
    cross->Enter(Left, &ball);
    testsupport::AdvanceTicks(3000);
    cross->AdvanceFlows();
    // Accepted only because the first flow has run out by now. Its full bar must survive while the
    // second one adds rows 0 to 5 of the upper arm.
    cross->Enter(Up, &ball);
    testsupport::AdvanceTicks(750);
    cross->AdvanceFlows();
    EXPECT_EQ(CoolantPixels(*cross), Union(PixelsOf(0, 9, 23, 13), PixelsOf(9, 0, 13, 5)));
    EXPECT_THAT(CoolantPixels(*other), IsEmpty());
}

TEST_F(TileTest, AStartTileShowsNothingInItsFirstHalfThenRunsOutThroughItsSide) {
    // Scripted before the tile is built, so that a direction drawn during construction is already
    // the chosen one.
    testsupport::ScriptRand({1});  // pointing right
    StartTile start;
    UsePlainPicture(start);
    start.SetPosition(80, 0);
    Ball ball(1000);
    ASSERT_TRUE(start.Launch(&ball));
    EXPECT_EQ(Score(), 100);

    testsupport::AdvanceTicks(375);
    start.AdvanceFlows();
    EXPECT_THAT(CoolantPixels(start), IsEmpty());
    EXPECT_EQ(ball.GetX(), -1000);
    EXPECT_EQ(ball.GetY(), -1000);
    // The launch cools the ball by 100 over 1500 ms, in step with the time passed: 1000 - 100 *
    // 375 / 1500 = 975.
    EXPECT_EQ(ball.GetTemperature(), 975);

    testsupport::AdvanceTicks(750);
    start.AdvanceFlows();
    // 1125 of 1500 ms is three quarters of the way, or 18 of 24 pixels. The first 12 are the half
    // that shows nothing, so only columns 12 to 17 are painted.
    EXPECT_EQ(CoolantPixels(start), PixelsOf(12, 9, 17, 13));
    EXPECT_EQ(ball.GetX() + ball.GetWidth() / 2, 98);
    EXPECT_EQ(ball.GetY() + ball.GetHeight() / 2, 11);

    testsupport::AdvanceTicks(375);
    start.AdvanceFlows();
    EXPECT_EQ(ball.GetTemperature(), 900) << "cooled by 100 within 1500 ms";
    // The leak side names where the flow came in, not where it left: Centre for a launch, although
    // the arrow points right.
    EXPECT_EQ(start.GetLeakSide(), Centre) << "no neighbour to take it";
}

TEST_F(TileTest, CoolantComingBackIntoAStartTileFlowsToItsMiddleAndEndsThere) {
    testsupport::ScriptRand({1});
    StartTile start;
    UsePlainPicture(start);
    start.SetPosition(80, 0);
    Ball ball(1000);
    ASSERT_TRUE(start.Enter(Right, &ball));
    // Coolant coming back takes 3000 ms, twice as long as a launch. One millisecond short of that
    // no leak may be recorded yet, and the next one ends the flow.
    testsupport::AdvanceTicks(2999);
    start.AdvanceFlows();
    EXPECT_EQ(start.GetLeakSide(), 0);
    const int ballX = ball.GetX();
    testsupport::AdvanceTicks(1);
    start.AdvanceFlows();
    EXPECT_EQ(start.GetLeakSide(), Right);
    EXPECT_EQ(CoolantPixels(start), PixelsOf(12, 9, 23, 13));
    EXPECT_EQ(ball.GetX(), ballX) << "a dead end leaves the ball where it was";
    EXPECT_THAT(ball.GetChain(), IsEmpty());
}

TEST_F(TileTest, AFinishedFlowHandsTheBallOnOrRecordsTheLeakOnItsOwnTile) {
    struct Case {
        const char* next;  // to the right of a horizontal pipe entered from the left; null: the board's edge
        bool handedOn;
        int nextScored;
        bool chained;
    };
    const Case cases[] = {
        {"horizontal", true, 100, true}, {"rl", false, 100, true},      // met from its closed side
        {"empty", false, 0, true},       {"vertical", false, 0, true},  // no flow on that side
        {nullptr, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next ? c.next : "edge");
        // At the board's right edge when there is no next tile.
        Board board;
        const int column = c.next ? 0 : Board::kColumns - 1;
        Tile* pipe = board.Put(column, 0, "horizontal");
        Tile* next = c.next ? board.Put(column + 1, 0, c.next) : nullptr;
        // Set to true so that the check below proves that the arrival cleared it. That holds even
        // for a neighbour that refuses the ball or has no flow on that side.
        if (next) next->SetReplaceable(true);
        Ball ball(1000);
        ASSERT_TRUE(pipe->Enter(Left, &ball));
        // Reset after the pipe itself was entered, so only the points earned by the next tile
        // remain.
        ScorePanel::Instance().SetScore(0);
        testsupport::AdvanceTicks(3000);
        pipe->Tick();

        // A leak is recorded on the pipe that failed to pass the ball on, under its entry side
        // Left; 0 means no leak.
        EXPECT_EQ(pipe->GetLeakSide(), c.handedOn ? 0 : Left);
        EXPECT_FALSE(pipe->GetFlow(Left)->IsRunning());
        EXPECT_EQ(Score(), c.nextScored);
        // The chain grows by the neighbour even when it refuses the ball. Only the board's edge,
        // where there is no tile to meet, leaves it empty.
        EXPECT_EQ(ball.GetChain().size(), c.chained ? 1u : 0u);
        if (next) {
            EXPECT_FALSE(next->IsReplaceable());
            EXPECT_EQ(next->GetLeakSide(), 0);
            EXPECT_EQ(next->GetFlow(Left) && next->GetFlow(Left)->IsRunning(), c.handedOn);
        }
    }
}

TEST_F(TileTest, CoolantArrivingAtATileWithARunningFlowLeaksWhereItCameFrom) {
    Board board;
    Tile* feeder = board.Put(1, 0, "vertical");
    Tile* cross = board.Put(1, 1, "cross");
    Ball crossing(1000);
    Ball arriving(1000);
    ASSERT_TRUE(cross->Enter(Left, &crossing));
    testsupport::AdvanceTicks(1000);
    ASSERT_TRUE(feeder->Enter(Up, &arriving));
    ScorePanel::Instance().SetScore(0);
    testsupport::AdvanceTicks(3000);
    // By now 4000 ms have passed since the cross was entered, more than its flow needs. Only the
    // feeder is ticked, though, so the cross has not caught up and still counts as running.
    // Ticking the cross first would end its flow and undo the case.
    feeder->Tick();
    EXPECT_EQ(feeder->GetLeakSide(), Up);
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(cross->GetFlow(Left)->GetBall(), &crossing);
}

TEST_F(TileTest, TickDrawsTheTileAndItsBallAndWipesTheTileBehindUntilTheBallIsClear) {
    Board board;
    Tile* behind = board.Put(0, 0, "horizontal");
    Tile* tile = board.Put(1, 0, "horizontal");
    behind->Refresh();
    tile->Refresh();
    Ball ball(1000);
    ASSERT_TRUE(tile->Enter(Left, &ball));

    // The ball is wholly inside once progress * 24 / 3000 reaches its width w: at w * 125 ms.
    const int size = ball.GetWidth();
    // One millisecond before the limit the ball still reaches into the tile behind. For a width of
    // 10, say, that is 1249 ms, or 9 whole pixels of progress.
    testsupport::AdvanceTicks(static_cast<Uint32>(size * 125 - 1));
    testsupport::ClearPushes();
    tile->Tick();
    EXPECT_TRUE(Pushed(104, 0, 24, 24)) << "the painted tile";
    EXPECT_TRUE(Pushed(80, 0, 24, 24)) << "the tile behind";
    EXPECT_TRUE(Pushed(ball.GetX(), ball.GetY(), size, size)) << "the ball";
    EXPECT_FALSE(tile->IsDirty());

    testsupport::AdvanceTicks(1);
    testsupport::ClearPushes();
    tile->Tick();
    EXPECT_FALSE(Pushed(80, 0, 24, 24));
    EXPECT_TRUE(Pushed(ball.GetX(), ball.GetY(), size, size));

    testsupport::ClearPushes();
    tile->Tick();  // the same moment: nothing moved, but the ball is drawn every frame
    // Exactly one push: the tile is no longer dirty and the one behind needs no wiping, so neither
    // is drawn again.
    EXPECT_EQ(testsupport::Pushes().size(), 1u);
    EXPECT_TRUE(Pushed(ball.GetX(), ball.GetY(), size, size));
}

TEST_F(TileTest, APaintedTileKeepsItsTransparentPixels) {
    // Left half transparent; the right half a pipe colour. The coolant then covers part of both.
    SDL_Surface* picture = testsupport::MakeSurface(24, 24, 40, 40, 160);
    SDL_Rect leftHalf{0, 0, 12, 24};
    SDL_FillRect(picture, &leftHalf, SDL_MapRGB(picture->format, 0, 255, 255));
    testsupport::WritePicture("fixtures/keyed-pipe.png", picture);
    SDL_FreeSurface(picture);

    std::unique_ptr<Tile> tile = TileFactory::Create("horizontal");
    tile->SetImage(ResourceManager::Instance().GetImage("fixtures/keyed-pipe.png"));
    tile->SetPosition(80, 0);
    SDL_Surface* display = ResourceManager::Instance().GetScreen();
    // The red background is what must shine through wherever the tile is transparent.
    SDL_FillRect(display, nullptr, SDL_MapRGB(display->format, 200, 0, 0));
    tile->Draw();  // a first blit, as on the board, before any coolant

    Ball ball(1000);
    tile->Enter(Left, &ball);
    testsupport::AdvanceTicks(750);
    tile->Tick();
    // After 750 ms the coolant fills columns 0 to 5 of rows 9 to 13. Both probes in row 2 lie
    // above the channel and show the untouched picture, one from each half. The probe at column 1,
    // row 10 shows that coolant is opaque even where the picture was transparent.
    EXPECT_TRUE(testsupport::SameRgb(testsupport::ScreenRgb(80 + 2, 2), 200, 0, 0)) << "still transparent";
    EXPECT_TRUE(testsupport::SameRgb(testsupport::ScreenRgb(80 + 20, 2), 40, 40, 160));
    EXPECT_TRUE(testsupport::SameRgb(testsupport::ScreenRgb(80 + 1, 10), 60, 120, 250))
        << "coolant, left of the ball";
}

TEST_F(TileTest, DrawBorderOutlinesInsideThePictureAndLogsEachRing) {
    struct Case {
        int count;
        Pixels expected;
        std::string log;
    };
    // The far lines of ring i lie at w - i and h - i: for i = 0 just outside the picture.
    const Pixels ring0 = Union(PixelsOf(0, 0, 23, 0), PixelsOf(0, 0, 0, 23));
    // With i = 1 the far lines fall on 24 - 1 = 23, the last row and column, which closes the
    // ring.
    const Pixels ring1 = Union(Union(PixelsOf(1, 1, 23, 1), PixelsOf(1, 23, 23, 23)),
                               Union(PixelsOf(1, 1, 1, 23), PixelsOf(23, 1, 23, 23)));
    const Case cases[] = {
        {0, ring0, "DrawBorder: i==0 , width/height: 24/24\n"},  // 24 / 20 = 1 ring
        {2, Union(ring0, ring1),
         "DrawBorder: i==0 , width/height: 24/24\nDrawBorder: i==1 , width/height: 24/24\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        std::unique_ptr<Tile> tile = TileFactory::Create("cross");
        tile->Refresh();
        // Created inside the loop and after the tile is ready, so each case compares only the
        // lines its own DrawBorder call writes.
        LogCapture log;
        // The colour is packed for the screen's pixel format, yet read back below from the tile's
        // surface. The comparison with pure red relies on both using the same layout.
        const Uint32 red = SDL_MapRGB(ResourceManager::Instance().GetScreen()->format, 255, 0, 0);
        tile->DrawBorder(red, c.count);
        Pixels bordered;
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 24; ++x) {
                if (testsupport::SameRgb(testsupport::SurfaceRgb(tile->GetSurface(), x, y), 255, 0, 0)) {
                    bordered.insert({x, y});
                }
            }
        }
        EXPECT_EQ(bordered, c.expected);
        EXPECT_EQ(log.Out(), c.log);
        EXPECT_TRUE(tile->IsDirty());
    }
}

}  // namespace
