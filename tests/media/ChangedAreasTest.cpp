/*
 * Marks rectangles on a 320 x 240 picture and compares what the collector keeps with lists written
 * out by hand. The first two tests look at marking alone: clipping, dropping what another
 * rectangle covers, and giving up the list for the whole picture. The last adds the merging step,
 * which weighs a union's pixels against the cost of separate requests. The lists are compared
 * element by element, so their order counts too.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "media/ChangedAreas.h"

// Failures name the rectangles.
static void PrintTo(const ChangedAreas::Area& area, std::ostream* out) {
    *out << "(" << area.x << ", " << area.y << ", " << area.w << " x " << area.h << ")";
}

namespace {

using Area = ChangedAreas::Area;

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// A new collector for each call, so no case sees another's marks. MergeWhenCheaper is not called,
// which is why overlapping rectangles can come back apart.
std::vector<Area> MarkedAreas(const std::vector<Area>& marked) {
    ChangedAreas changes(kWidth, kHeight);
    for (const Area& area : marked) changes.Mark(area.x, area.y, area.w, area.h);
    return changes.GetAreas();
}

}  // namespace

TEST(ChangedAreas, OnlyThePartOnThePictureIsKeptAndNoneInsideAnother) {
    struct Case {
        const char* name;
        std::vector<Area> marked;
        std::vector<Area> kept;
    };
    // Clipping cuts the side as well as moving the corner: (-5, -8, 20 x 20) loses 5 columns and 8
    // rows and becomes (0, 0, 15 x 12). A rectangle of 50 x 50 at the origin drops the earlier
    // ones at (10, 10) and (30, 30), while the one at x = 100 keeps its place in front.
    const Case cases[] = {
        {"one inside the picture", {{10, 20, 30, 40}}, {{10, 20, 30, 40}}},
        {"over the top left corner", {{-5, -8, 20, 20}}, {{0, 0, 15, 12}}},
        {"over the bottom right corner", {{310, 230, 50, 50}}, {{310, 230, 10, 10}}},
        {"larger than the picture on every side", {{-1, -1, 400, 300}}, {{0, 0, 320, 240}}},
        {"wholly off the picture", {{320, 0, 10, 10}, {0, -10, 10, 10}, {-30, 5, 30, 5}}, {}},
        {"of no width or height", {{5, 5, 0, 10}, {5, 5, 10, 0}, {5, 5, -3, 4}}, {}},
        {"a second one inside the first", {{10, 10, 50, 50}, {20, 20, 5, 5}}, {{10, 10, 50, 50}}},
        {"the same twice", {{10, 10, 5, 5}, {10, 10, 5, 5}}, {{10, 10, 5, 5}}},
        {"a later one holding earlier ones",
         {{10, 10, 5, 5}, {100, 10, 5, 5}, {30, 30, 5, 5}, {0, 0, 50, 50}},
         {{100, 10, 5, 5}, {0, 0, 50, 50}}},
        {"overlapping ones stay apart",
         {{0, 0, 20, 20}, {10, 10, 20, 20}},
         {{0, 0, 20, 20}, {10, 10, 20, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MarkedAreas(c.marked), c.kept);
    }
}

TEST(ChangedAreas, AnAllZeroRectangleOrTooManyMeanTheWholePictureAndNothingMoreIsKept) {
    ChangedAreas changes(kWidth, kHeight);
    EXPECT_FALSE(changes.HasChanges());
    changes.Mark(10, 10, 5, 5);
    // Four zeros ask for the whole picture, unlike other empty sizes such as (5, 5, 0 x 10), which
    // are ignored.
    changes.Mark(0, 0, 0, 0);
    EXPECT_TRUE(changes.IsAll());
    EXPECT_TRUE(changes.GetAreas().empty());
    changes.Mark(20, 20, 5, 5);
    EXPECT_TRUE(changes.GetAreas().empty()) << "the whole picture holds every later rectangle";

    changes.Clear();
    EXPECT_FALSE(changes.HasChanges());
    // Steps of 4 columns keep these 2 x 2 squares apart, so none is dropped as covered and the
    // list fills exactly to its limit.
    for (int i = 0; i < static_cast<int>(ChangedAreas::kMostAreas); ++i)
        changes.Mark(i * 4, i % 3 * 80, 2, 2);
    EXPECT_FALSE(changes.IsAll());
    EXPECT_EQ(changes.GetAreas().size(), ChangedAreas::kMostAreas);
    changes.Mark(300, 200, 2, 2);
    EXPECT_TRUE(changes.IsAll()) << "one past the most separate rectangles";
    EXPECT_TRUE(changes.GetAreas().empty());
}

TEST(ChangedAreas, RectanglesMergeIntoTheirUnionOnlyWhenThatPushesFewerPixelsAndRequests) {
    struct Case {
        const char* name;
        std::vector<Area> marked;
        std::vector<Area> pushed;
    };
    // Each request is priced at 1024 pixels on top of the pixels it carries.
    const Case cases[] = {
        {"one stays as it is", {{10, 10, 5, 5}}, {{10, 10, 5, 5}}},
        // Union 20 x 10 = 200 + 1024 against 2 x (25 + 1024).
        {"two small neighbours", {{0, 0, 5, 5}, {15, 5, 5, 5}}, {{0, 0, 20, 10}}},
        // Union 320 x 240 = 76800 + 1024 against 2 x (25 + 1024).
        {"two far corners", {{0, 0, 5, 5}, {315, 235, 5, 5}}, {{0, 0, 5, 5}, {315, 235, 5, 5}}},
        // Union 8 x 130 = 1040 + 1024 against 2 x (8 + 1024): as dear either way, so one request.
        {"a tie", {{0, 0, 8, 1}, {0, 129, 8, 1}}, {{0, 0, 8, 130}}},
        // One row more makes the union dearer by 8 pixels.
        {"just past the tie", {{0, 0, 8, 1}, {0, 130, 8, 1}}, {{0, 0, 8, 1}, {0, 130, 8, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChangedAreas changes(kWidth, kHeight);
        for (const Area& area : c.marked) changes.Mark(area.x, area.y, area.w, area.h);
        changes.MergeWhenCheaper();
        EXPECT_EQ(changes.GetAreas(), c.pushed);
    }
}
