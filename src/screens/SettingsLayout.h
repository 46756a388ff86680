#pragma once

#include <SDL/SDL.h>

#include "screens/SettingsRows.h"

// Where the settings screen's rows and their parts stand on the picture: the rows on offer one under another,
// "back" centred below them. A row not on offer has an empty rectangle, and so has a part "back" lacks.
class SettingsLayout {
public:
    static constexpr int kLabelCentreX = 70;

    // `rows` (borrowed) says which rows are on offer and in what order.
    explicit SettingsLayout(const SettingsRows& rows) : rows(rows) {}

    SDL_Rect RowArea(SettingsRows::Row row) const;
    SDL_Rect LeftArrowArea(SettingsRows::Row row) const;
    SDL_Rect RightArrowArea(SettingsRows::Row row) const;
    SDL_Rect ValueArea(SettingsRows::Row row) const;
    // The left edge of a volume bar's segment, the bar centred in the value area.
    static int SegmentLeft(int segment);
    // The segment at x on a volume bar: -1 left of the first, the number past the last right of it.
    static int SegmentAt(int x);
    // Whether (x, y) is inside `area`; never inside an empty one.
    static bool Inside(const SDL_Rect& area, int x, int y);

private:
    const SettingsRows& rows;
};
