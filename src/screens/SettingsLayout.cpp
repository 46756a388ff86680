/*
 * Works out the rectangles of the settings rows and their parts from fixed measures and a row's
 * place in the borrowed SettingsRows. RowArea comes first: the arrows and the value area are built
 * on its result, and an empty one (width 0) passes through them all to Inside, which refuses it.
 */
#include "screens/SettingsLayout.h"

#include "media/SurfaceTools.h"

namespace {

constexpr int kFirstRowTop = 56;
constexpr int kRowPitch = 32;
constexpr int kRowLeft = 8;
constexpr int kRowWidth = 304;
constexpr int kRowHeight = 26;
constexpr int kArrowWidth = 14;
constexpr int kArrowHeight = 16;
constexpr int kLeftArrowX = 134;
constexpr int kRightArrowX = 292;
constexpr int kValueLeft = kLeftArrowX + kArrowWidth + 2;
constexpr int kValueWidth = kRightArrowX - 2 - kValueLeft;
constexpr int kSegmentPitch = 8;
// The value area starts at 134 + 14 + 2 = 150 and is 292 - 2 - 150 = 140 wide; the bar takes 16 *
// 8 = 128 of it, so it starts at 156.
constexpr int kBarLeft = kValueLeft + (kValueWidth - SettingsRows::kBarSegments * kSegmentPitch) / 2;
constexpr int kBackCentreX = 160;
constexpr int kBackCentreY = 207;
constexpr int kBackWidth = 60;
constexpr int kBackHeight = 22;

}  // namespace

SDL_Rect SettingsLayout::RowArea(SettingsRows::Row row) const {
    const int index = rows.IndexOf(row);
    if (index < 0) return MakeRect(0, 0, 0, 0);
    if (row == SettingsRows::Row::Back) {
        return MakeRect(kBackCentreX - kBackWidth / 2, kBackCentreY - kBackHeight / 2, kBackWidth,
                        kBackHeight);
    }
    return MakeRect(kRowLeft, kFirstRowTop + index * kRowPitch, kRowWidth, kRowHeight);
}

SDL_Rect SettingsLayout::LeftArrowArea(SettingsRows::Row row) const {
    const SDL_Rect area = RowArea(row);
    if (area.w == 0 || row == SettingsRows::Row::Back) return MakeRect(0, 0, 0, 0);
    return MakeRect(kLeftArrowX, area.y + (kRowHeight - kArrowHeight) / 2, kArrowWidth, kArrowHeight);
}

SDL_Rect SettingsLayout::RightArrowArea(SettingsRows::Row row) const {
    const SDL_Rect left = LeftArrowArea(row);
    if (left.w == 0) return left;
    return MakeRect(kRightArrowX, left.y, kArrowWidth, kArrowHeight);
}

SDL_Rect SettingsLayout::ValueArea(SettingsRows::Row row) const {
    const SDL_Rect area = RowArea(row);
    if (area.w == 0 || row == SettingsRows::Row::Back) return MakeRect(0, 0, 0, 0);
    return MakeRect(kValueLeft, area.y + 3, kValueWidth, kRowHeight - 6);
}

int SettingsLayout::SegmentLeft(int segment) { return kBarLeft + segment * kSegmentPitch; }

// The left side is tested first because division rounds towards zero: x = 155 would give -1 / 8 =
// 0, the first segment. The right side is not capped, so callers must expect 16 and more.
int SettingsLayout::SegmentAt(int x) { return x < kBarLeft ? -1 : (x - kBarLeft) / kSegmentPitch; }

bool SettingsLayout::Inside(const SDL_Rect& area, int x, int y) {
    return area.w > 0 && x >= area.x && y >= area.y && x < area.x + area.w && y < area.y + area.h;
}
