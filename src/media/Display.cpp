/*
 * Brings the game's picture of fixed size to the SDL video surface, either drawn there directly or
 * enlarged by a whole factor, with a border where the surface is larger. Open picks the scale and
 * SetMode builds the surfaces. After that, drawing code reports rectangles through MarkChanged,
 * and Present pushes what has gathered and forgets it. FilterEvent goes the other way, turning
 * pointer positions on the video surface into picture positions and catching the keys that switch
 * fullscreen.
 */
#include "media/Display.h"

#include <algorithm>
#include <cstring>
#include <ostream>
#include <sstream>

#include "core/FrameDelay.h"
#include "core/Log.h"
#include "media/SurfaceTools.h"

namespace {

// Pushing one more rectangle costs about as much as pushing this many more pixels (a request to the display
// server each), so rectangles merge into their union when that adds fewer pixels than it saves requests.
constexpr long kRectangleOverheadPixels = 1024;
// Past this many separate rectangles a frame is pushed whole.
constexpr size_t kMostRectangles = 64;

long Area(const SDL_Rect& r) { return static_cast<long>(r.w) * r.h; }

// Equal rectangles contain each other, so ClipAndAdd drops an area marked twice.
bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Holds an SDL surface locked for a scope. The pointer is kept only when a lock was needed and
// obtained, so the destructor never unlocks what was not locked.
class SurfaceLock {
public:
    explicit SurfaceLock(SDL_Surface* surface) : surface(SDL_MUSTLOCK(surface) ? surface : nullptr) {
        if (this->surface && SDL_LockSurface(this->surface) != 0) this->surface = nullptr;
    }
    ~SurfaceLock() {
        if (surface) SDL_UnlockSurface(surface);
    }
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;

private:
    SDL_Surface* surface;
};

// `Scale` is the scale when it is known at compile time (0: `scale` says it), and `Mapped` whether the
// picture's pixels go through `table`: the common scales get copy loops of a fixed length and no test per
// pixel, which makes the enlargement several times cheaper than one loop for every case.
template <typename Pixel, int Scale, bool Mapped>
void ScaleRowsAs(const SDL_Surface* picture, SDL_Surface* video, const SDL_Rect& area, int scale, int left,
                 int top, const Uint32* table) {
    const int factor = Scale > 0 ? Scale : scale;
    // In bytes, as memcpy wants it; `area` itself is in picture pixels.
    const int videoRowBytes = area.w * factor * static_cast<int>(sizeof(Pixel));
    for (int y = area.y; y < area.y + area.h; ++y) {
        // The pitch counts bytes and may exceed the visible row, so the row is found on a byte
        // pointer before the cast to pixels.
        const auto* source =
            reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(picture->pixels) + y * picture->pitch) +
            area.x;
        // The first of the `factor` video rows that picture row `y` fills. With scale 2, left 8,
        // top 0 and an area at 10, 5 that is 3 wide, the copy starts at video pixel 28 of row 10
        // and writes 6 pixels there and 6 in row 11.
        Uint8* firstRow = static_cast<Uint8*>(video->pixels) + (top + y * factor) * video->pitch;
        auto* target = reinterpret_cast<Pixel*>(firstRow) + left + area.x * factor;
        for (int x = 0; x < area.w; ++x) {
            const Pixel value = Mapped ? static_cast<Pixel>(table[source[x]]) : static_cast<Pixel>(source[x]);
            for (int copy = 0; copy < factor; ++copy) *target++ = value;
        }
        Uint8* enlarged = firstRow + (left + area.x * factor) * static_cast<int>(sizeof(Pixel));
        // Only the first row is widened pixel by pixel; the others are copies of it, so the count
        // starts at 1.
        for (int copy = 1; copy < factor; ++copy) {
            std::memcpy(enlarged + copy * video->pitch, enlarged, static_cast<size_t>(videoRowBytes));
        }
    }
}

// Turns the scale known at run time into a template argument. Scales without a case here take the
// general loop, with 0 as the argument.
template <typename Pixel, bool Mapped>
void ScaleRowsMapped(const SDL_Surface* picture, SDL_Surface* video, const SDL_Rect& area, int scale,
                     int left, int top, const Uint32* table) {
    switch (scale) {
        case 2:
            ScaleRowsAs<Pixel, 2, Mapped>(picture, video, area, scale, left, top, table);
            break;
        case 3:
            ScaleRowsAs<Pixel, 3, Mapped>(picture, video, area, scale, left, top, table);
            break;
        case 4:
            ScaleRowsAs<Pixel, 4, Mapped>(picture, video, area, scale, left, top, table);
            break;
        default:
            ScaleRowsAs<Pixel, 0, Mapped>(picture, video, area, scale, left, top, table);
            break;
    }
}

template <typename Pixel>
void ScaleRows(const SDL_Surface* picture, SDL_Surface* video, const SDL_Rect& area, int scale, int left,
               int top, const Uint32* table) {
    // Whether to map is settled once for an area, not for each pixel.
    if (table) {
        ScaleRowsMapped<Pixel, true>(picture, video, area, scale, left, top, table);
    } else {
        ScaleRowsMapped<Pixel, false>(picture, video, area, scale, left, top, table);
    }
}

}  // namespace

Display& Display::Instance() {
    static Display display;
    return display;
}

// The tighter of the two directions decides, rounded down: room for 3 widths but only 2.5 heights
// gives 2. The result is at least 1, even for a display smaller than the picture or one of unknown
// size, given as 0.
int Display::LargestScaleFor(int displayWidth, int displayHeight) {
    const int fitting = std::min(displayWidth / kWidth, displayHeight / kHeight);
    return std::clamp(fitting, 1, kMaxScale);
}

// Returns the scale to use, or 0 for a refusal, whose reason goes to `refusal` if that is not
// null. When the display's size is unknown, a scale in range is accepted without checking that it
// fits.
int Display::ChooseScale(const DisplaySettings& settings, int displayWidth, int displayHeight,
                         std::string* refusal) {
    const bool sizeKnown = displayWidth > 0 && displayHeight > 0;
    // A setting of 0 asks for the largest scale that fits, so it is dealt with before the range
    // check, which would refuse it.
    if (settings.scale == 0) return sizeKnown ? LargestScaleFor(displayWidth, displayHeight) : 1;
    std::ostringstream why;
    if (settings.scale < 1 || settings.scale > kMaxScale) {
        why << "scale " << settings.scale << " is out of range: it must be 1 to " << kMaxScale;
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
    // SetMode works from this member, so it is set first.
    scale = chosen;
    if (!SetMode(settings.fullscreen)) return false;
    // Done once only. A second Open would otherwise save FilterEvent as the previous filter, and
    // it would then call itself without end.
    if (!filterInstalled) {
        previousFilter = SDL_GetEventFilter();
        SDL_SetEventFilter(FilterEvent);
        filterInstalled = true;
    }
    // From here on the frame delay code has Present to call, so changes are pushed without the
    // screens asking.
    SetFramePresenter([] { Display::Instance().Present(); });
    return true;
}

bool Display::SetMode(bool wantFullscreen) {
    // Once the game draws on a picture of its own, it keeps it, even at scale 1: screens hold on to it.
    const bool direct = scale == 1 && !scaledPicture;
    // The window is exactly the enlarged picture; only the fullscreen case below can make it
    // larger.
    int width = kWidth * scale;
    int height = kHeight * scale;
    // Fullscreen keeps the desktop's resolution and borders the picture with black, rather than switching the
    // monitor to a mode near the picture's size.
    if (wantFullscreen && !direct && desktopWidth >= width && desktopHeight >= height) {
        width = desktopWidth;
        height = desktopHeight;
    }
    SDL_Surface* opened =
        SDL_SetVideoMode(width, height, direct ? kDepth : videoDepth, wantFullscreen ? SDL_FULLSCREEN : 0);
    // A failed call leaves `video`, `fullscreen` and the borders as they were.
    if (!opened) return false;
    video = opened;
    fullscreen = wantFullscreen;
    // Half of the spare space on each side: a picture 1280 wide on a surface of 1920 gets a border
    // of 320.
    borderX = (video->w - kWidth * scale) / 2;
    borderY = (video->h - kHeight * scale) / 2;
    if (direct) {
        // The screens draw on the video surface itself, so nothing is enlarged and no colours are
        // mapped.
        picture = video;
        colourTable.clear();
    } else {
        // Created once and reused by later modes, since screens keep pointers to it.
        if (!scaledPicture) {
            scaledPicture.reset(
                SDL_CreateRGBSurface(SDL_SWSURFACE, kWidth, kHeight, kDepth, 0xF800, 0x07E0, 0x001F, 0));
            if (!scaledPicture) return false;
        }
        picture = scaledPicture.get();
        BuildColourTable();
        // The border is painted here and nowhere else, because ScaleOntoVideo writes inside the
        // picture's area only.
        SDL_FillRect(video, nullptr, SDL_MapRGB(video->format, 0, 0, 0));
    }
    // The new surface shows nothing of the picture yet, so older rectangles are pointless and the
    // next Present pushes it whole.
    changes.clear();
    allChanged = true;
    return true;
}

// The table comes from SDL's own conversion, so an enlarged pixel has exactly the colour SDL would show for
// it at scale 1.
void Display::BuildColourTable() {
    colourTable.clear();
    const SDL_PixelFormat& from = *picture->format;
    const SDL_PixelFormat& to = *video->format;
    // With the same layout on both sides the table stays empty, which ScaleArea reads as copying
    // pixels unchanged.
    if (to.BitsPerPixel == from.BitsPerPixel && to.Rmask == from.Rmask && to.Gmask == from.Gmask &&
        to.Bmask == from.Bmask) {
        return;
    }
    // 256 by 256 pixels hold each 16-bit value once. Value 1000 sits in row 3, column 232.
    OwnedSurface every(
        SDL_CreateRGBSurface(SDL_SWSURFACE, 256, 256, kDepth, from.Rmask, from.Gmask, from.Bmask, 0));
    OwnedSurface converted(every ? SDL_ConvertSurface(every.get(), video->format, SDL_SWSURFACE) : nullptr);
    if (!every || !converted) return;
    for (int value = 0; value < 65536; ++value) {
        reinterpret_cast<Uint16*>(static_cast<Uint8*>(every->pixels) +
                                  (value / 256) * every->pitch)[value % 256] = static_cast<Uint16>(value);
    }
    // The blit makes SDL convert all 65536 values in one go; the loop after it reads each result
    // from the place its value was written to.
    SDL_BlitSurface(every.get(), nullptr, converted.get(), nullptr);
    colourTable.resize(65536);
    for (int value = 0; value < 65536; ++value) {
        const Uint8* row = static_cast<const Uint8*>(converted->pixels) + (value / 256) * converted->pitch;
        // Entries are 32 bits wide whatever the video's depth; ScaleRowsAs narrows them again for
        // 16-bit pixels.
        colourTable[value] = to.BytesPerPixel == 4 ? reinterpret_cast<const Uint32*>(row)[value % 256]
                                                   : reinterpret_cast<const Uint16*>(row)[value % 256];
    }
}

// In video pixels, border included in the position, unlike the rectangles in `changes`, which are
// in picture pixels.
SDL_Rect Display::GetPictureArea() const {
    return MakeRect(borderX, borderY, kWidth * scale, kHeight * scale);
}

void Display::MarkChanged(int x, int y, int w, int h) {
    // Four zeros mean the whole picture, as they do for SDL_UpdateRect.
    if (x == 0 && y == 0 && w == 0 && h == 0) {
        MarkAllChanged();
        return;
    }
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    // The right edge comes from the unclipped x: x -5 with width 20 covers 0 to 15, not 0 to 20.
    const int right = std::min(x + w, kWidth);
    const int bottom = std::min(y + h, kHeight);
    // Nothing needs recording when the area is off the picture or everything is due to be pushed
    // anyway.
    if (right <= left || bottom <= top || allChanged) return;
    ClipAndAdd(MakeRect(left, top, right - left, bottom - top));
}

// Adds an area that MarkChanged has already clipped, keeping the list free of rectangles that lie
// inside another. Partly overlapping ones stay separate until MergeWhenCheaper looks at them.
void Display::ClipAndAdd(SDL_Rect area) {
    for (const SDL_Rect& known : changes) {
        if (Contains(known, area)) return;
    }
    changes.erase(std::remove_if(changes.begin(), changes.end(),
                                 [&area](const SDL_Rect& known) { return Contains(area, known); }),
                  changes.end());
    changes.push_back(area);
    if (changes.size() > kMostRectangles) MarkAllChanged();
}

// The flag replaces the list, and MarkChanged adds nothing more until Present resets it.
void Display::MarkAllChanged() {
    allChanged = true;
    changes.clear();
}

// Merges all rectangles into one or none of them. Two areas of 16 x 16 cost 2 x (256 + 1024) =
// 2560; a union of 90 x 16 costs 1440 + 1024 = 2464 and replaces them, while one of 100 x 16 costs
// 2624 and does not.
void Display::MergeWhenCheaper() {
    if (changes.size() < 2) return;
    SDL_Rect all = changes.front();
    long separate = 0;
    for (const SDL_Rect& area : changes) {
        all = RectUnion(all, area);
        separate += Area(area) + kRectangleOverheadPixels;
    }
    if (Area(all) + kRectangleOverheadPixels <= separate) changes.assign(1, all);
}

void Display::Present() {
    // The event filter only asks for the switch; it happens here, before the frame is pushed, so
    // the frame goes to the new mode. The request is cleared first, so a switch that fails is not
    // tried again every frame.
    if (switchRequested) {
        switchRequested = false;
        SwitchFullscreen();
    }
    if (!video || !HasChanges()) return;
    PushChanges();
    changes.clear();
    allChanged = false;
}

void Display::PushChanges() {
    if (allChanged) {
        if (!IsDirect()) ScaleOntoVideo({MakeRect(0, 0, kWidth, kHeight)});
        SDL_Flip(video);
        return;
    }
    // Merging comes before enlarging, so the costs are weighed in picture pixels.
    MergeWhenCheaper();
    if (IsDirect()) {
        SDL_UpdateRects(video, static_cast<int>(changes.size()), changes.data());
        return;
    }
    // The surface locks end when ScaleOntoVideo returns, so the video surface is unlocked again by
    // the time SDL updates it.
    std::vector<SDL_Rect> pushed = ScaleOntoVideo(changes);
    SDL_UpdateRects(video, static_cast<int>(pushed.size()), pushed.data());
}

// Enlarges each area and returns where it landed in video pixels, the form SDL_UpdateRects needs.
// Both surfaces are locked once for the whole list.
std::vector<SDL_Rect> Display::ScaleOntoVideo(const std::vector<SDL_Rect>& areas) {
    std::vector<SDL_Rect> onVideo;
    SurfaceLock lockPicture(picture);
    SurfaceLock lockVideo(video);
    for (const SDL_Rect& area : areas) {
        ScaleArea(area);
        onVideo.push_back(
            MakeRect(borderX + area.x * scale, borderY + area.y * scale, area.w * scale, area.h * scale));
    }
    return onVideo;
}

void Display::ScaleArea(const SDL_Rect& area) {
    const Uint32* table = colourTable.empty() ? nullptr : colourTable.data();
    // The pixel type must match the video surface, as the copy steps through it in units of that
    // type.
    switch (video->format->BytesPerPixel) {
        case 2:
            ScaleRows<Uint16>(picture, video, area, scale, borderX, borderY, table);
            break;
        case 4:
            ScaleRows<Uint32>(picture, video, area, scale, borderX, borderY, table);
            break;
        default:
            break;  // the video depth is chosen as 16 or 32 bits
    }
}

bool Display::SwitchFullscreen() {
    if (!video) return false;
    const bool wanted = !fullscreen;
    if (IsDirect()) {
        // At scale 1 the screens draw straight on SDL's surface, which must stay the same surface; SDL can
        // switch it in place on the desktops where switching matters.
        if (SDL_WM_ToggleFullScreen(video) == 0) {
            Log(0) << "ERROR: this video driver cannot switch between fullscreen and a window" << std::endl;
            return false;
        }
        fullscreen = wanted;
        // The surface is the same but the display behind it is new, so everything is pushed again.
        MarkAllChanged();
        return true;
    }
    // With a picture of its own the game can have the video surface replaced, so the mode is
    // simply set anew.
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
    // SDL calls a plain function without an object, so the display is fetched here.
    Display& display = Instance();
    SDL_Event mapped = *event;
    switch (event->type) {
        case SDL_KEYDOWN:
            if (!display.IsSwitchKey(*event)) break;
            display.RequestSwitch();
            // Returning 0 drops the event from SDL's queue.
            return 0;
        case SDL_KEYUP:
            // The release is dropped as well, so that no screen sees half of a key press.
            if (display.IsSwitchKey(*event)) return 0;
            break;
        case SDL_MOUSEMOTION: {
            // Without enlargement or border both coordinate systems agree, and the event passes
            // through unchanged.
            if (display.scale == 1 && display.borderX == 0 && display.borderY == 0) break;
            int x = 0;
            int y = 0;
            if (!display.ToPicture(event->motion.x, event->motion.y, &x, &y)) return 0;
            mapped.motion.x = static_cast<Uint16>(x);
            mapped.motion.y = static_cast<Uint16>(y);
            // Movement is scaled like the position, rounding towards zero: at scale 3, a move of 2
            // video pixels becomes 0.
            mapped.motion.xrel = static_cast<Sint16>(event->motion.xrel / display.scale);
            mapped.motion.yrel = static_cast<Sint16>(event->motion.yrel / display.scale);
            // The earlier filter is asked here, with the picture coordinates, because it will not
            // be called for the pushed event.
            if (display.previousFilter && !display.previousFilter(&mapped)) return 0;
            SDL_PushEvent(&mapped);
            // The original is dropped, since its replacement is already in the queue.
            return 0;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (display.scale == 1 && display.borderX == 0 && display.borderY == 0) break;
            int x = 0;
            int y = 0;
            // A click on the black border hits nothing.
            if (!display.ToPicture(event->button.x, event->button.y, &x, &y)) return 0;
            mapped.button.x = static_cast<Uint16>(x);
            mapped.button.y = static_cast<Uint16>(y);
            if (display.previousFilter && !display.previousFilter(&mapped)) return 0;
            SDL_PushEvent(&mapped);
            return 0;
        }
        default:
            break;
    }
    // Everything not handled above is left to the earlier filter; without one, 1 keeps the event.
    return display.previousFilter ? display.previousFilter(event) : 1;
}
