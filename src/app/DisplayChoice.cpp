#include "app/DisplayChoice.h"

DisplaySettings ChooseDisplay(const LaunchOptions& options, const SavedSettings& saved, int largestScale,
                              std::string* passedOver) {
    DisplaySettings display = DisplayAskedFor(options);
    // A window or a scale chosen on a desktop means nothing on the handheld, which opens as it always has.
    if (largestScale <= 1) return display;
    if (!options.windowed && !options.fullscreen && saved.fullscreen) display.fullscreen = *saved.fullscreen;
    if (options.scale == 0 && saved.scale) {
        // Chosen on a larger display, perhaps: the largest that fits this one stands in.
        if (*saved.scale <= largestScale) {
            display.scale = *saved.scale;
        } else if (passedOver) {
            *passedOver = "the saved scale " + std::to_string(*saved.scale) +
                          " does not fit this display; scale " + std::to_string(largestScale) + " is used";
        }
    }
    return display;
}
