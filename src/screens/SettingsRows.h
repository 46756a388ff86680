#pragma once

#include <vector>

// What the settings screen offers, apart from how it looks and reads its input: the rows this display has,
// which one is highlighted, and where a step or a touch of a bar takes a volume or the scale. It holds no
// volume or scale of its own (the mixer and the display do), only a scale chosen for the next start.
class SettingsRows {
public:
    enum class Row { Music, Effects, Display, Scale, Back };

    // A volume moves by this much a step: 16 steps from silent to full.
    static constexpr int kVolumeStep = 8;
    static constexpr int kBarSegments = 16;
    static constexpr int kMaxVolume = kVolumeStep * kBarSegments;

    // Offers the rows for a display whose largest scale is `largestScale`, the first highlighted. A window
    // or a scale means something only where the display has room for more than the picture.
    void Offer(int largestScale);

    // The rows on offer, top to bottom.
    const std::vector<Row>& GetRows() const { return rows; }
    // Where `row` stands among them; -1 when it is not on offer.
    int IndexOf(Row row) const;
    Row GetHighlighted() const { return rows[highlighted]; }
    int GetHighlightedIndex() const { return highlighted; }
    // `index` is one of the rows on offer.
    void Highlight(int index) { highlighted = index; }
    // Up (negative) or down the rows; the highlight stops at the first and the last.
    void MoveHighlight(int step);

    // The lit segments of a volume's bar, rounded up: a volume that can be heard lights a segment.
    static int SegmentsFor(int volume);
    // One step up (direction > 0) or down from `volume`. Steps land on the bar's levels, so a volume the
    // handheld's keys left between two of them goes to the next one in the direction asked.
    static int SteppedVolume(int volume, int direction);
    // The volume that lights `segment` and every one before it; silence for a segment left of the first.
    static int VolumeUpTo(int segment);

    // The scale the scale row shows: one chosen for the next start, else the display's.
    int GetShownScale(int displayScale) const;
    // A scale is chosen that the display takes only at its next start.
    bool WaitsForNextStart(int displayScale) const;
    // 0: none, the display's own stands.
    void ChooseForNextStart(int scale) { scaleForNextStart = scale; }
    // One scale up or down from `shown`, within 1 and the largest that fits.
    static int SteppedScale(int shown, int direction, int largestScale);
    // The next scale up, round to 1 after the largest: what a touch of the scale's value chooses.
    static int CycledScale(int shown, int largestScale);

private:
    std::vector<Row> rows;
    int highlighted = 0;
    int scaleForNextStart = 0;  // 0: the display's own
};
