/*
 * Gathers the changed parts of a picture between two pushes. Mark clips a rectangle and hands it
 * to Add, which keeps the list free of nested ones; once the whole picture is marked, the list
 * stays empty until Clear. MergeWhenCheaper is meant for the moment just before a push.
 */
#include "media/ChangedAreas.h"

#include <algorithm>

bool ChangedAreas::Area::Contains(const Area& inner) const {
    return inner.x >= x && inner.y >= y && inner.x + inner.w <= x + w && inner.y + inner.h <= y + h;
}

bool ChangedAreas::Area::operator==(const Area& other) const {
    return x == other.x && y == other.y && w == other.w && h == other.h;
}

void ChangedAreas::Mark(int x, int y, int w, int h) {
    // This must come before the clipping, which would drop the rectangle as empty.
    if (x == 0 && y == 0 && w == 0 && h == 0) {
        MarkAll();
        return;
    }
    // Clipping moves the edges, not the size: x = -5 with w = 20 becomes left 0 and right 15, so
    // 15 columns remain.
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + w, width);
    const int bottom = std::min(y + h, height);
    if (right <= left || bottom <= top || all) return;
    Add(Area{left, top, right - left, bottom - top});
}

void ChangedAreas::Add(const Area& area) {
    // An equal rectangle counts as contained, so marking the same place twice adds nothing.
    for (const Area& known : areas) {
        if (known.Contains(area)) return;
    }
    areas.erase(std::remove_if(areas.begin(), areas.end(),
                               [&area](const Area& known) { return area.Contains(known); }),
                areas.end());
    areas.push_back(area);
    if (areas.size() > kMostAreas) MarkAll();
}

void ChangedAreas::MarkAll() {
    all = true;
    areas.clear();
}

void ChangedAreas::Clear() {
    all = false;
    areas.clear();
}

void ChangedAreas::MergeWhenCheaper() {
    if (areas.size() < 2) return;
    int left = areas.front().x;
    int top = areas.front().y;
    int right = left + areas.front().w;
    int bottom = top + areas.front().h;
    long separate = 0;
    for (const Area& area : areas) {
        left = std::min(left, area.x);
        top = std::min(top, area.y);
        right = std::max(right, area.x + area.w);
        bottom = std::max(bottom, area.y + area.h);
        separate += area.Pixels() + kOverheadPixels;
    }
    const Area united{left, top, right - left, bottom - top};
    // Two 10 x 10 areas at x = 0 and x = 20 in one row cost 2 * (100 + 1024) = 2248 apart and 300
    // + 1024 = 1324 as one, so they merge.
    if (united.Pixels() + kOverheadPixels <= separate) areas.assign(1, united);
}
