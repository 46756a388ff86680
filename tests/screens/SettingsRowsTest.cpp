/*
 * Checks the arithmetic and the list behind the settings rows with plain numbers, opening no
 * display. Volumes and scales go through static functions that keep no state, while a SettingsRows
 * object holds the rows on offer, the highlight and a scale chosen for the next start. The tests
 * call Offer before they move the highlight or look up a row, since the list comes from the scale
 * passed to it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "screens/SettingsRows.h"

namespace {

using Row = SettingsRows::Row;

}  // namespace

// Levels are the multiples of 8 from 0 to 128. From 37 a step up is not 37 + 8 = 45 but the next
// level, 40; from 127 a whole step would give 135, so it is cut to 128.
TEST(SettingsRows, AVolumeStepLandsOnTheBarsNextLevelAndStaysWithinSilenceAndFull) {
    struct Case {
        int volume, direction, stepped;
    };
    const Case cases[] = {
        {64, +1, 72}, {64, -1, 56},    // on a level: one step
        {37, +1, 40}, {37, -1, 32},    // between two, as the handheld's keys leave it: the next one each way
        {1, -1, 0},   {127, +1, 128},  // a part step to either end
        {0, -1, 0},   {128, +1, 128},  // no further than either end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.volume << (c.direction > 0 ? " up" : " down"));
        EXPECT_EQ(SettingsRows::SteppedVolume(c.volume, c.direction), c.stepped);
    }
}

// Eight volumes share a segment and the count is rounded up, so volume 1 already lights one.
// VolumeUpTo takes an index from 0 and gives the top of that segment.
TEST(SettingsRows, TheBarLightsEveryAudibleVolumeAndATouchTakesTheSegmentsUpToIt) {
    struct Case {
        int volume, segments;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {8, 1}, {9, 2}, {127, 16}, {128, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume);
        EXPECT_EQ(SettingsRows::SegmentsFor(c.volume), c.segments);
    }
    EXPECT_EQ(SettingsRows::VolumeUpTo(-1), 0) << "left of the first segment";
    EXPECT_EQ(SettingsRows::VolumeUpTo(0), 8);
    EXPECT_EQ(SettingsRows::VolumeUpTo(15), 128) << "the last segment is full";
    EXPECT_EQ(SettingsRows::VolumeUpTo(16), 128) << "right of the last one too";
    // Index 4 gives 40, which lights five segments again; -1 covers silence.
    for (int segment = -1; segment < SettingsRows::kBarSegments; ++segment)
        EXPECT_EQ(SettingsRows::SegmentsFor(SettingsRows::VolumeUpTo(segment)), segment + 1);
}

// The two differ only at the largest scale: with 3 of 3 shown, a step up stays at 3 and a touch
// goes to 1.
TEST(SettingsRows, TheScaleStepsWithinOneAndTheLargestAndATouchGoesRoundToOne) {
    struct Case {
        int shown, direction, largest, stepped;
    };
    const Case steps[] = {{2, +1, 3, 3}, {3, +1, 3, 3}, {1, -1, 3, 1}, {2, -1, 8, 1}, {8, +1, 8, 8}};
    for (const Case& c : steps) {
        SCOPED_TRACE(testing::Message() << c.shown << " by " << c.direction << ", largest " << c.largest);
        EXPECT_EQ(SettingsRows::SteppedScale(c.shown, c.direction, c.largest), c.stepped);
    }
    EXPECT_EQ(SettingsRows::CycledScale(2, 3), 3);
    EXPECT_EQ(SettingsRows::CycledScale(3, 3), 1) << "after the largest, round to 1";
    EXPECT_EQ(SettingsRows::CycledScale(1, 1), 1) << "a display with room for the picture only";
}

// The argument is the scale the display has now, kept apart from the choice. Choosing 0 withdraws
// the choice, so the display's own 2 is shown.
TEST(SettingsRows, AScaleForTheNextStartIsShownUntilTheDisplayHasIt) {
    SettingsRows rows;
    EXPECT_EQ(rows.GetShownScale(1), 1);
    EXPECT_FALSE(rows.WaitsForNextStart(1));
    rows.ChooseForNextStart(3);
    EXPECT_EQ(rows.GetShownScale(1), 3);
    EXPECT_TRUE(rows.WaitsForNextStart(1));
    EXPECT_FALSE(rows.WaitsForNextStart(3)) << "chosen back to the display's own";
    rows.ChooseForNextStart(0);
    EXPECT_EQ(rows.GetShownScale(2), 2);
}

TEST(SettingsRows, TheDisplaysRowsFromScaleTwoOnAndTheHighlightStopsAtBothEnds) {
    SettingsRows rows;
    rows.Offer(2);
    EXPECT_EQ(rows.GetRows(),
              (std::vector<Row>{Row::Music, Row::Effects, Row::Display, Row::Scale, Row::Back}));
    EXPECT_EQ(rows.IndexOf(Row::Scale), 3);
    rows.MoveHighlight(+10);
    EXPECT_EQ(rows.GetHighlighted(), Row::Back);
    rows.MoveHighlight(-1);
    EXPECT_EQ(rows.GetHighlighted(), Row::Scale);

    // The highlight stands on Scale, a row the shorter list lacks, so it has to be set anew.
    rows.Offer(1);
    EXPECT_EQ(rows.GetRows(), (std::vector<Row>{Row::Music, Row::Effects, Row::Back}));
    EXPECT_EQ(rows.GetHighlighted(), Row::Music) << "offered afresh from the top";
    EXPECT_EQ(rows.IndexOf(Row::Scale), -1);
    EXPECT_EQ(rows.IndexOf(Row::Back), 2);
    rows.MoveHighlight(-1);
    EXPECT_EQ(rows.GetHighlighted(), Row::Music);
}
