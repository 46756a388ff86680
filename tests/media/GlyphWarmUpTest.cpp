/*
 * Checks that the warm-up splits its work into pieces, one for opening the font of each added
 * entry and one for each character of its text.
 */
#include <gtest/gtest.h>

#include <string>

#include "media/GlyphWarmUp.h"

namespace {

int PiecesUntilDone(GlyphWarmUp& warmUp) {
    int pieces = 0;
    while (warmUp.RunNext() && pieces < 1000) ++pieces;
    return pieces;
}

TEST(GlyphWarmUp, OpensEachFontThenRendersEveryCharacterOneAPiece) {
    GlyphWarmUp warmUp;
    EXPECT_TRUE(warmUp.IsDone());
    EXPECT_FALSE(warmUp.RunNext());
    warmUp.Add("LCD", "LEVEL 12");
    warmUp.Add("LCD-small", "x");
    warmUp.Add("LCD", "");
    EXPECT_FALSE(warmUp.IsDone());
    // "LEVEL 12" has 8 characters, the space included. The repeated "LCD" with no text still costs
    // one opening piece.
    EXPECT_EQ(PiecesUntilDone(warmUp), (1 + 8) + (1 + 1) + 1);
    EXPECT_TRUE(warmUp.IsDone());
    // Added after it finished: done as well.
    warmUp.Add("LCD", "~");
    EXPECT_EQ(PiecesUntilDone(warmUp), 2);
}

}  // namespace
