/*
 * Checks how the queue deals, stacks and slides its pieces. Places count from 1 at the bottom,
 * where Take removes a piece, to 5 at the top, where the new one comes in. Pieces are dealt from
 * the mix that the level was given through AddPieces, and a repeat of the neighbour's kind is
 * dealt again. Positions during a slide depend on the simulated clock and on Tick being called
 * after it moves.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "levels/Level.h"
#include "play/PieceQueue.h"
#include "support/TestSupport.h"
#include "tiles/Tile.h"
#include "tiles/TileFactory.h"

namespace {

using testing::ElementsAre;

std::vector<std::string> KindsBottomUp(const PieceQueue& queue) {
    std::vector<std::string> kinds;
    for (int place = 1; place <= queue.GetCount(); ++place)
        kinds.push_back(queue.GetPiece(place)->GetKindName());
    return kinds;
}

// Top-left corner of a place: stacked upwards from the queue picture's bottom edge, centred on it.
SDL_Rect Place(const PieceQueue& queue, const Tile& piece, int place) {
    const int x = queue.GetX() + queue.GetWidth() / 2 - piece.GetWidth() / 2;
    // Place n has its top edge n piece heights above the queue's bottom. With 24-pixel pieces
    // place 1 starts 24 above it, and place 0 starts at the bottom edge itself, which is where a
    // taken piece ends up.
    const int y = queue.GetY() + queue.GetHeight() - place * piece.GetHeight();
    return SDL_Rect{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
}

class PieceQueueTest : public testing::Test {
protected:
    PieceQueueTest() {
        level.AddPieces("vertical", 1);
        level.AddPieces("horizontal", 1);
        // Three of the five entries are corners, at indexes 2 to 4 behind vertical at 0 and
        // horizontal at 1, so repeated corners are likely and the refusal of repeats gets
        // exercised.
        level.AddPieces("corners", 3);
    }

    Level level;
};

TEST_F(PieceQueueTest, FivePiecesStandInTheirPlacesAndNoNeighboursShareAKind) {
    PieceQueue queue(&level);
    EXPECT_EQ(queue.GetX(), 32);
    EXPECT_EQ(queue.GetY(), 80);
    ASSERT_EQ(queue.GetCount(), 5);
    for (int place = 1; place <= 5; ++place) {
        SCOPED_TRACE(place);
        const Tile& piece = *queue.GetPiece(place);
        EXPECT_EQ(piece.GetWidth(), 24) << "the pieces are made 24 x 24";
        EXPECT_EQ(piece.GetX(), Place(queue, piece, place).x);
        EXPECT_EQ(piece.GetY(), Place(queue, piece, place).y);
        if (place > 1) {
            EXPECT_NE(piece.GetKindName(), queue.GetPiece(place - 1)->GetKindName());
        }
    }
    EXPECT_EQ(queue.GetPiece(1)->GetY() + 24 - queue.GetPiece(5)->GetY(), 120)
        << "five places span 120 pixels";
    EXPECT_EQ(queue.GetPiece(1)->GetY() + 24, queue.GetY() + queue.GetHeight());
}

TEST_F(PieceQueueTest, TakeSlidesEveryPieceOnePlaceDownAndTheTakenOneOutBelowTogether) {
    PieceQueue queue(&level);
    // Kept to show that Take moves the same object down to place 1 rather than making a new piece
    // there.
    const Tile* second = queue.GetPiece(2);
    std::unique_ptr<Tile> taken = queue.Take();
    ASSERT_NE(taken, nullptr);
    ASSERT_EQ(queue.GetCount(), 5);
    EXPECT_EQ(queue.GetPiece(1), second);

    const Tile& top = *queue.GetPiece(5);
    EXPECT_EQ(top.GetX(), Place(queue, top, 5).x) << "the new piece is in place 5 at once";
    EXPECT_EQ(top.GetY(), Place(queue, top, 5).y);
    EXPECT_NE(top.GetKindName(), queue.GetPiece(4)->GetKindName());

    testsupport::AdvanceTicks(125);
    queue.Tick();
    // The taken piece belongs to the caller now, so it needs its own Tick to go on sliding beside
    // the queue.
    taken->Tick();
    // A slide covers 24 pixels in 250 ms, so after 125 ms the piece is still 12 pixels above its
    // new place 1, which equals 12 below its old place 2.
    EXPECT_EQ(queue.GetPiece(1)->GetY(), Place(queue, *second, 2).y + 12) << "halfway down after 125 ms";
    EXPECT_EQ(taken->GetY(), Place(queue, *taken, 1).y + 12);

    testsupport::AdvanceTicks(125);
    queue.Tick();
    taken->Tick();
    const SDL_Rect exit = Place(queue, *taken, 0);
    EXPECT_EQ(taken->GetX(), exit.x);
    EXPECT_EQ(taken->GetY(), exit.y) << "just below the queue";
    for (int place = 1; place <= 4; ++place) {
        SCOPED_TRACE(place);
        EXPECT_EQ(queue.GetPiece(place)->GetY(), Place(queue, *queue.GetPiece(place), place).y);
        EXPECT_FALSE(queue.GetPiece(place)->IsMoving());
    }
    EXPECT_FALSE(taken->IsMoving());
}

TEST_F(PieceQueueTest, ManyTakesNeverDealTheSameKindTwiceInARow) {
    PieceQueue queue(&level);
    // After each Take, place 1 holds the piece that stood in place 2, so comparing place 1 before
    // and after follows the pieces in the order they are dealt.
    std::string previous = queue.GetPiece(1)->GetKindName();
    for (int take = 0; take < 200; ++take) {
        std::unique_ptr<Tile> piece = queue.Take();
        ASSERT_NE(piece, nullptr);
        const std::string next = queue.GetPiece(1)->GetKindName();
        ASSERT_NE(next, previous) << "after " << take << " takes";
        previous = next;
    }
}

TEST_F(PieceQueueTest, APieceFromAGroupNeverFollowsOneFromTheSameGroupWhicheverKindEachBecame) {
    // Each deal: an index into the mix of five, and for "corners" a second draw for the corner.
    testsupport::ScriptRand({2, 0,  // corners (urcorner)
                             3, 1,  // corners again (ulcorner): refused
                             4, 2,  // corners again (llcorner): refused
                             0,     // vertical
                             1,     // horizontal
                             4, 3,  // corners (lrcorner)
                             0});   // vertical
    PieceQueue queue(&level);
    EXPECT_THAT(KindsBottomUp(queue),
                ElementsAre("corners", "vertical", "horizontal", "corners", "vertical"));
    // Refused deals use up numbers too: three corner deals of two, then one, one, two and one make
    // 11. A different count would mean a deal too many or too few.
    EXPECT_EQ(testsupport::RandCalls(), 11);
}

TEST(PieceQueueMixes, AMixThatDealsOneKindOrNothingStillEnds) {
    struct Case {
        std::vector<std::string> mix;
        int pieces;
    };
    const Case cases[] = {
        {{"cross"}, 5},           // one kind: after a bounded number of deals the repeat is kept
        {{"cross", "bogus"}, 5},  // failed deals are dealt again
        {{}, 0},                  // an empty mix deals nothing
        {{"bogus"}, 0},           // nor does a mix of names the factory does not know
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mix.empty() ? "empty mix" : c.mix[0] + " ... x" + std::to_string(c.mix.size()));
        // A fresh level for each case keeps the mixes from adding up. It is declared before the
        // queue that points to it, so it is destroyed after the queue.
        Level level;
        for (const std::string& name : c.mix) level.AddPieces(name, 1);
        PieceQueue queue(&level);
        EXPECT_EQ(queue.GetCount(), c.pieces);
        std::unique_ptr<Tile> taken = queue.Take();
        EXPECT_EQ(taken != nullptr, c.pieces > 0);
        EXPECT_EQ(queue.GetCount(), c.pieces);
        // Both calls must also work on a queue that holds no pieces, as in the last two cases.
        queue.Tick();
        queue.Draw();
    }
}

TEST(PieceQueueAccepts, AnyPieceStartsAnEmptyQueueButNeverANullOne) {
    Level empty;
    PieceQueue queue(&empty);
    std::unique_ptr<Tile> piece = TileFactory::Create("cross");
    // An empty queue has no neighbour whose kind could clash. The pointer is only lent for the
    // question; the test still owns the piece.
    EXPECT_TRUE(queue.Accepts(piece.get()));
    EXPECT_FALSE(queue.Accepts(nullptr));
}

}  // namespace
