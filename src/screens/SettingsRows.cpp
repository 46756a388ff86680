/*
 * Keeps the list of rows on offer, the highlight's index in it and a scale waiting for the next
 * start, and does the step arithmetic for volumes and scales. Offer must run before the highlight
 * is read or moved, since the list is empty until then.
 */
#include "screens/SettingsRows.h"

#include <algorithm>

#include "core/ScaleLimits.h"

void SettingsRows::Offer(int largestScale) {
    rows = {Row::Music, Row::Effects};
    if (largestScale > 1) {
        rows.push_back(Row::Display);
        rows.push_back(Row::Scale);
    }
    rows.push_back(Row::Back);
    highlighted = 0;
}

int SettingsRows::IndexOf(Row row) const {
    const auto found = std::find(rows.begin(), rows.end(), row);
    return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

void SettingsRows::MoveHighlight(int step) {
    highlighted = std::clamp(highlighted + step, 0, static_cast<int>(rows.size()) - 1);
}

int SettingsRows::SegmentsFor(int volume) {
    return std::clamp((volume + kVolumeStep - 1) / kVolumeStep, 0, kBarSegments);
}

int SettingsRows::SteppedVolume(int volume, int direction) {
    // From 20, up gives 24 and down gives (27 / 8 - 1) * 8 = 16. At the ends this yields 136 or
    // -8, which the clamp brings back to 128 or 0.
    const int next = direction > 0 ? (volume / kVolumeStep + 1) * kVolumeStep
                                   : ((volume + kVolumeStep - 1) / kVolumeStep - 1) * kVolumeStep;
    return std::clamp(next, 0, kMaxVolume);
}

int SettingsRows::VolumeUpTo(int segment) {
    if (segment < 0) return 0;
    return std::min(segment + 1, kBarSegments) * kVolumeStep;
}

int SettingsRows::GetShownScale(int displayScale) const {
    return scaleForNextStart != 0 ? scaleForNextStart : displayScale;
}

bool SettingsRows::WaitsForNextStart(int displayScale) const {
    return scaleForNextStart != 0 && scaleForNextStart != displayScale;
}

int SettingsRows::SteppedScale(int shown, int direction, int largestScale) {
    // `largestScale` must not be below kSmallestScale, or the clamp's bounds would cross.
    return std::clamp(shown + direction, kSmallestScale, largestScale);
}

int SettingsRows::CycledScale(int shown, int largestScale) {
    return shown < largestScale ? shown + 1 : kSmallestScale;
}
