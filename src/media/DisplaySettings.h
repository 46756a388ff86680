#pragma once

// How the player asked the picture to be shown. Without any request the game opens fullscreen at the largest
// scale that fits, which on the handheld's 320 x 240 display is the picture itself.
struct DisplaySettings {
    bool fullscreen = true;
    int scale = 0;  // kSmallestScale to kLargestScale; 0 chooses the largest that fits the display
};
