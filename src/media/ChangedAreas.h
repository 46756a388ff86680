#pragma once

#include <cstddef>
#include <vector>

// The rectangles of a picture whose pixels changed since they were last pushed to the screen. Only the part
// of each on the picture is kept, none inside another; too many of them, or one all-zero rectangle (as in
// SDL_UpdateRect), stand for the whole picture.
class ChangedAreas {
public:
    struct Area {
        int x, y, w, h;

        long Pixels() const { return static_cast<long>(w) * h; }
        bool Contains(const Area& inner) const;
        bool operator==(const Area& other) const;
    };

    // Pushing one more rectangle costs about as much as pushing this many more pixels (a request to the
    // display server each), so rectangles merge into their union when that adds fewer pixels than it saves
    // requests.
    static constexpr long kOverheadPixels = 1024;
    // Past this many separate rectangles the whole picture is pushed.
    static constexpr std::size_t kMostAreas = 64;

    ChangedAreas(int pictureWidth, int pictureHeight) : width(pictureWidth), height(pictureHeight) {}

    // A rectangle of the picture changed; nothing of it off the picture counts.
    void Mark(int x, int y, int w, int h);
    void MarkAll();
    void Clear();

    bool HasChanges() const { return all || !areas.empty(); }
    bool IsAll() const { return all; }
    // The separate rectangles, when not the whole picture.
    const std::vector<Area>& GetAreas() const { return areas; }
    // Merges the rectangles into their union when pushing that costs less than pushing them one by one.
    void MergeWhenCheaper();

private:
    void Add(const Area& area);

    int width;
    int height;
    std::vector<Area> areas;
    bool all = false;
};
