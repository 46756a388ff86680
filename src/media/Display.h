#pragma once

#include <SDL/SDL.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/ScaleLimits.h"
#include "media/ChangedAreas.h"
#include "media/DisplaySettings.h"
#include "media/OwnedSurface.h"
#include "media/PictureEnlarger.h"

// The one display the game draws on and how a changed rectangle reaches the real screen. Every screen draws
// into the 320 x 240 x 16 picture; what the player sees is that picture enlarged by a whole number (hard
// pixels), centred on black where the screen is larger. Opened at scale 1 the picture is the video surface
// itself, as on the handheld, so nothing is copied.
//
// Drawing code only says which rectangles changed; Present, once a frame (FrameDelay calls it), pushes them
// together in one display update, at most once a display refresh however fast the screen loop runs: the
// changes of the frames between pushes gather and each changed pixel is enlarged once a push. Flush pushes
// at once, where a screen stops presenting (a wait, the end of the game). F11 and Alt+Enter, on whatever
// screen, switch between fullscreen and a window at the next Present; mouse positions reach the screens in
// picture coordinates.
class Display {
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;
    static constexpr int kDepth = 16;

    static Display& Instance();

    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // The largest scale at which the picture fits a display of width x height, at most kLargestScale; 1 for a
    // display of unknown size (0) or one smaller than the picture.
    static int LargestScaleFor(int displayWidth, int displayHeight);
    // The scale the settings ask for on a display of width x height (0 x 0: unknown, anything fits). Returns
    // 0 and explains why in `refusal` when the requested scale is out of range or does not fit.
    static int ChooseScale(const DisplaySettings& settings, int displayWidth, int displayHeight,
                           std::string* refusal);

    // The desktop's size and depth as SDL reports them before the game sets a mode; the first Open measures
    // them. Given here, they stand for a desktop the machine does not have (tests).
    void AssumeDesktop(int width, int height, int depth);

    // The largest scale that fits the desktop, measured now if no Open has yet: 1 on a display with room for
    // the picture only (the handheld's) or of unknown size.
    int GetLargestScale();

    // Opens (or reopens) the video mode. Logs and returns false when the scale is refused or SDL cannot set
    // the mode. A reopened display may have a new picture surface.
    bool Open(const DisplaySettings& settings);

    // The last Open failed because the requested scale was refused (and said so), not for SDL.
    bool WasScaleRefused() const { return scaleRefused; }
    // The 320 x 240 surface every screen draws on; null before Open.
    SDL_Surface* GetPicture() const { return picture; }
    SDL_Surface* GetVideo() const { return video; }
    int GetScale() const { return scale; }
    bool IsFullscreen() const { return fullscreen; }
    // Where the enlarged picture stands on the video surface.
    SDL_Rect GetPictureArea() const;

    // Picture rectangles whose pixels changed; the part on the picture reaches the screen at the next
    // Present. An all-zero rectangle means the whole picture, as in SDL_UpdateRect.
    void MarkChanged(int x, int y, int w, int h);
    void MarkAllChanged();
    bool HasChanges() const { return changes.HasChanges(); }
    // Carries out a pending fullscreen/window switch, then, unless this refresh (kRefreshMs of the clock) had
    // its push, pushes everything changed since the last push in one display update. Else the changes wait.
    void Present();
    // A small picture (borrowed; null for none) drawn over every frame at (x, y) of the picture as it is
    // pushed, over whatever the screens drew: the demo's sign.
    void SetStamp(SDL_Surface* picture, int x, int y);
    // Pushes what changed now, refresh or not: nothing is left waiting before a pause or the end.
    void Flush();
    // Whether a Present now would push: a loop may leave a step unseen by the screen undrawn.
    bool IsPushDue() const;

    // Switches at the next Present (the keys ask for it from inside SDL's event handling, where the video
    // mode must not change).
    void RequestSwitch() { switchRequested = true; }
    // Told of every switch the keys made, with the new fullscreen flag, so the choice can be remembered as
    // the settings screen's row remembers it; an empty function tells no one.
    void SetKeySwitchObserver(std::function<void(bool fullscreen)> observer) {
        keySwitchObserver = std::move(observer);
    }
    // Fullscreen <-> a window of the same scale, showing the same picture. False (logged) when it failed;
    // the display then stays as it was.
    bool SwitchFullscreen();
    // Whether Rescale can work: the screens draw on a picture of the game's own, which stays the same surface
    // at every scale. A display opened at scale 1 draws straight on SDL's surface, which cannot survive a
    // new scale.
    bool CanRescale() const { return !IsDirect(); }
    // Shows the same picture at `newScale`, in the same fullscreen or window. False (logged) when the scale
    // does not fit, the display cannot rescale, or SDL refuses the mode; the display then stays as it was.
    bool Rescale(int newScale);

    // A position on the video surface in picture coordinates; false on the black border.
    bool ToPicture(int videoX, int videoY, int* x, int* y) const;

private:
    Display() = default;

    void MeasureDesktop();
    bool SetMode(bool wantFullscreen);
    void PushChanges();
    bool IsDirect() const { return picture != nullptr && picture == video; }

    static int FilterEvent(const SDL_Event* event);
    bool IsSwitchKey(const SDL_Event& event) const;
    // Whether pointer positions on the video surface are already picture coordinates.
    bool PointerNeedsNoMapping() const { return scale == 1 && borderX == 0 && borderY == 0; }
    // Queues a pointer event again in picture coordinates, unless it is on the black border; returns what
    // the filter returns for the original.
    int RequeueInPicture(const SDL_Event& event) const;

    SDL_Surface* picture = nullptr;  // the video surface at scale 1, else `scaledPicture`
    OwnedSurface scaledPicture;
    SDL_Surface* video = nullptr;  // SDL's
    int scale = 1;
    bool fullscreen = false;
    int borderX = 0;
    int borderY = 0;
    int desktopWidth = 0;  // the screen's size before the game set a mode; 0: unknown
    int desktopHeight = 0;
    int videoDepth = kDepth;
    bool desktopKnown = false;
    ChangedAreas changes{kWidth, kHeight};
    bool switchRequested = false;
    std::function<void(bool fullscreen)> keySwitchObserver;
    Uint32 lastPushAt = 0;
    bool pushedOnce = false;
    bool scaleRefused = false;
    PictureEnlarger enlarger;
    SDL_EventFilter previousFilter = nullptr;
    bool filterInstalled = false;
    SDL_Surface* stamp = nullptr;  // borrowed
    SDL_Rect stampArea{0, 0, 0, 0};
};
