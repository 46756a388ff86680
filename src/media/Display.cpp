#include "media/Display.h"

#include <algorithm>
#include <mutex>
#include <ostream>
#include <sstream>
#include <type_traits>

#include "core/FrameDelay.h"
#include "core/Log.h"
#include "media/PicturePreloader.h"
#include "media/SurfaceTools.h"

Display& Display::Instance() {
    static Display display;
    return display;
}

int Display::LargestScaleFor(int displayWidth, int displayHeight) {
    const int fitting = std::min(displayWidth / kWidth, displayHeight / kHeight);
    return std::clamp(fitting, kSmallestScale, kLargestScale);
}

int Display::ChooseScale(const DisplaySettings& settings, int displayWidth, int displayHeight,
                         std::string* refusal) {
    const bool sizeKnown = displayWidth > 0 && displayHeight > 0;
    if (settings.scale == 0) return sizeKnown ? LargestScaleFor(displayWidth, displayHeight) : 1;
    std::ostringstream why;
    if (settings.scale < kSmallestScale || settings.scale > kLargestScale) {
        why << "scale " << settings.scale << " is out of range: it must be " << kSmallestScale << " to "
            << kLargestScale;
    } else if (sizeKnown &&
               (kWidth * settings.scale > displayWidth || kHeight * settings.scale > displayHeight)) {
        why << "scale " << settings.scale << " needs " << kWidth * settings.scale << " x "
            << kHeight * settings.scale << " pixels, but the display has only " << displayWidth << " x "
            << displayHeight << " (the largest scale that fits is "
            << LargestScaleFor(displayWidth, displayHeight) << ")";
    } else {
        return settings.scale;
    }
    if (refusal) *refusal = why.str();
    return 0;
}

void Display::AssumeDesktop(int width, int height, int depth) {
    // Once this has run, MeasureDesktop leaves the values alone, so a desktop given from outside
    // has to be set before Open.
    desktopWidth = width;
    desktopHeight = height;
    // Enlarged pictures are written in the desktop's own depth where the copy can convert them, so SDL need
    // not convert them again.
    videoDepth = depth == 16 || depth == 32 ? depth : kDepth;
    desktopKnown = true;
}

void Display::MeasureDesktop() {
    if (desktopKnown) return;
    // Only before the first mode is set does SDL report the desktop's own size.
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    // Zeros stand for what SDL cannot tell: ChooseScale takes them as an unknown size, and
    // AssumeDesktop answers depth 0 with kDepth.
    AssumeDesktop(info ? info->current_w : 0, info ? info->current_h : 0,
                  info && info->vfmt ? info->vfmt->BitsPerPixel : 0);
}

int Display::GetLargestScale() {
    MeasureDesktop();
    return LargestScaleFor(desktopWidth, desktopHeight);
}

bool Display::Open(const DisplaySettings& settings) {
    MeasureDesktop();
    std::string refusal;
    const int chosen = ChooseScale(settings, desktopWidth, desktopHeight, &refusal);
    scaleRefused = chosen == 0;
    if (scaleRefused) {
        Log(0) << "ERROR: " << refusal << std::endl;
        return false;
    }
    scale = chosen;
    if (!SetMode(settings.fullscreen)) return false;
    if (!filterInstalled) {
        previousFilter = SDL_GetEventFilter();
        SDL_SetEventFilter(FilterEvent);
        filterInstalled = true;
    }
    SetFramePresenter([](bool beforeWait) {
        if (beforeWait) {
            Display::Instance().Flush();
        } else {
            Display::Instance().Present();
        }
    });
    return true;
}

bool Display::SetMode(bool wantFullscreen) {
    // Once the game draws on a picture of its own, it keeps it, even at scale 1: screens hold on to it.
    const bool direct = scale == 1 && !scaledPicture;
    int width = kWidth * scale;
    int height = kHeight * scale;
    // Fullscreen keeps the desktop's resolution and borders the picture with black, rather than switching the
    // monitor to a mode near the picture's size.
    if (wantFullscreen && !direct && desktopWidth >= width && desktopHeight >= height) {
        width = desktopWidth;
        height = desktopHeight;
    }
    SDL_Surface* opened = nullptr;
    {
        // A picture being decoded ahead reads the display's surface while SDL makes its own.
        const std::lock_guard<std::mutex> noDecoding(PicturePreloader::DecodingLock());
        opened = SDL_SetVideoMode(width, height, direct ? kDepth : videoDepth,
                                  wantFullscreen ? SDL_FULLSCREEN : 0);
    }
    if (!opened) return false;
    video = opened;
    fullscreen = wantFullscreen;
    borderX = (video->w - kWidth * scale) / 2;
    borderY = (video->h - kHeight * scale) / 2;
    if (direct) {
        picture = video;
        enlarger.Forget();
    } else {
        if (!scaledPicture) {
            scaledPicture.reset(
                SDL_CreateRGBSurface(SDL_SWSURFACE, kWidth, kHeight, kDepth, 0xF800, 0x07E0, 0x001F, 0));
            if (!scaledPicture) return false;
        }
        picture = scaledPicture.get();
        enlarger.Prepare(picture, video);
        SDL_FillRect(video, nullptr, SDL_MapRGB(video->format, 0, 0, 0));
    }
    changes.MarkAll();
    return true;
}

// In video pixels, border included in the position, unlike the rectangles in `changes`, which are
// in picture pixels.
SDL_Rect Display::GetPictureArea() const {
    return MakeRect(borderX, borderY, kWidth * scale, kHeight * scale);
}

void Display::MarkChanged(int x, int y, int w, int h) { changes.Mark(x, y, w, h); }

void Display::MarkAllChanged() { changes.MarkAll(); }

void Display::Present() {
    if (IsPushDue()) Flush();
}

bool Display::IsPushDue() const {
    // The clock's time in refreshes: one push in each, so a loop a little faster than the refresh (the level
    // map's) still pushes nearly every frame, and a fast one (the menu's) as often as the screen shows.
    return switchRequested || !pushedOnce || SDL_GetTicks() / kRefreshMs != lastPushAt / kRefreshMs;
}

void Display::Flush() {
    if (switchRequested) {
        switchRequested = false;
        if (SwitchFullscreen() && keySwitchObserver) keySwitchObserver(fullscreen);
    }
    if (!video || !HasChanges()) return;
    if (stamp && picture) {
        SDL_Rect where = stampArea;
        SDL_BlitSurface(stamp, nullptr, picture, &where);
        MarkChanged(stampArea.x, stampArea.y, stampArea.w, stampArea.h);
    }
    PushChanges();
    changes.Clear();
    lastPushAt = SDL_GetTicks();
    pushedOnce = true;
}

void Display::SetStamp(SDL_Surface* newStamp, int x, int y) {
    stamp = newStamp;
    stampArea = SDL_Rect{static_cast<Sint16>(x), static_cast<Sint16>(y),
                         static_cast<Uint16>(newStamp ? newStamp->w : 0), static_cast<Uint16>(newStamp ? newStamp->h : 0)};
    MarkChanged(stampArea.x, stampArea.y, stampArea.w, stampArea.h);
}

void Display::PushChanges() {
    if (changes.IsAll()) {
        if (!IsDirect())
            enlarger.Enlarge(picture, video, {MakeRect(0, 0, kWidth, kHeight)}, scale, borderX, borderY);
        SDL_Flip(video);
        return;
    }
    changes.MergeWhenCheaper();
    std::vector<SDL_Rect> areas;
    for (const ChangedAreas::Area& area : changes.GetAreas())
        areas.push_back(MakeRect(area.x, area.y, area.w, area.h));
    if (!IsDirect()) areas = enlarger.Enlarge(picture, video, areas, scale, borderX, borderY);
    SDL_UpdateRects(video, static_cast<int>(areas.size()), areas.data());
}

bool Display::SwitchFullscreen() {
    if (!video) return false;
    const bool wanted = !fullscreen;
    if (IsDirect()) {
        // At scale 1 the screens draw straight on SDL's surface, which must stay the same surface; SDL can
        // switch it in place on the desktops where switching matters.
        std::unique_lock<std::mutex> noDecoding(PicturePreloader::DecodingLock());
        const bool toggled = SDL_WM_ToggleFullScreen(video) != 0;
        noDecoding.unlock();
        if (!toggled) {
            Log(0) << "ERROR: this video driver cannot switch between fullscreen and a window" << std::endl;
            return false;
        }
        fullscreen = wanted;
        MarkAllChanged();
        return true;
    }
    if (SetMode(wanted)) return true;
    Log(0) << "ERROR: cannot switch to " << (wanted ? "fullscreen" : "a window") << " - " << SDL_GetError()
           << std::endl;
    // Back to the mode that worked; the picture itself is the game's and survives.
    if (!SetMode(!wanted)) Log(0) << "ERROR: cannot restore the display - " << SDL_GetError() << std::endl;
    return false;
}

bool Display::Rescale(int newScale) {
    // An unchanged scale counts as success if the display is open; without one the answer is
    // false.
    if (!video || newScale == scale) return video != nullptr;
    std::string refusal;
    if (!CanRescale()) {
        Log(0) << "ERROR: the display opened at scale 1 keeps it until the game starts again" << std::endl;
        return false;
    }
    if (ChooseScale(DisplaySettings{fullscreen, newScale}, desktopWidth, desktopHeight, &refusal) == 0) {
        Log(0) << "ERROR: " << refusal << std::endl;
        return false;
    }
    const int oldScale = scale;
    // SetMode reads the member, so the new scale goes in first and the old one is put back before
    // the earlier mode is restored.
    scale = newScale;
    if (SetMode(fullscreen)) return true;
    Log(0) << "ERROR: cannot show the picture at scale " << newScale << " - " << SDL_GetError() << std::endl;
    scale = oldScale;
    if (!SetMode(fullscreen)) Log(0) << "ERROR: cannot restore the display - " << SDL_GetError() << std::endl;
    return false;
}

bool Display::ToPicture(int videoX, int videoY, int* x, int* y) const {
    const int pictureX = videoX - borderX;
    const int pictureY = videoY - borderY;
    // Tested before dividing, because division rounds towards zero: at scale 2, one pixel left of
    // the picture would become 0 and count as a hit. With a border of 320, video x 325 gives
    // picture x 2. On false, `x` and `y` are left alone.
    if (pictureX < 0 || pictureY < 0 || pictureX >= kWidth * scale || pictureY >= kHeight * scale)
        return false;
    *x = pictureX / scale;
    *y = pictureY / scale;
    return true;
}

// Reads the key member of the event, so it may be called for key events only.
bool Display::IsSwitchKey(const SDL_Event& event) const {
    const SDL_keysym& key = event.key.keysym;
    return key.sym == SDLK_F11 ||
           ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT));
}

// SDL calls this for every event it queues. The switch keys are taken here so that no screen sees them (Alt+
// Enter must not lay a piece). Pointer events are queued again in picture coordinates: SDL does not filter
// what SDL_PushEvent queues.
int Display::FilterEvent(const SDL_Event* event) {
    Display& display = Instance();
    switch (event->type) {
        case SDL_KEYDOWN:
            if (!display.IsSwitchKey(*event)) break;
            display.RequestSwitch();
            return 0;
        case SDL_KEYUP:
            if (display.IsSwitchKey(*event)) return 0;
            break;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (display.PointerNeedsNoMapping()) break;
            return display.RequeueInPicture(*event);
        default:
            break;
    }
    return display.previousFilter ? display.previousFilter(event) : 1;
}

int Display::RequeueInPicture(const SDL_Event& event) const {
    SDL_Event mapped = event;
    const bool motion = event.type == SDL_MOUSEMOTION;
    // The same field type for both kinds of event: Uint16 in SDL 1.2, wider in the browser's emulation.
    auto& mappedX = motion ? mapped.motion.x : mapped.button.x;
    auto& mappedY = motion ? mapped.motion.y : mapped.button.y;
    using Coordinate = std::remove_reference_t<decltype(mappedX)>;
    int x = 0;
    int y = 0;
    // A click on the black border hits nothing.
    if (!ToPicture(mappedX, mappedY, &x, &y)) return 0;
    mappedX = static_cast<Coordinate>(x);
    mappedY = static_cast<Coordinate>(y);
    if (motion) {
        mapped.motion.xrel = static_cast<Sint16>(event.motion.xrel / scale);
        mapped.motion.yrel = static_cast<Sint16>(event.motion.yrel / scale);
    }
    if (previousFilter && !previousFilter(&mapped)) return 0;
    SDL_PushEvent(&mapped);
    return 0;
}
