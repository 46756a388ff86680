/*
 * Enlarges areas of a 16-bit picture onto the video surface by repeating pixels along a row and
 * then copying that row downwards. Prepare compares the two formats and either leaves the colour
 * table empty, so pixel values are copied as they are, or fills it with one video pixel for every
 * 16-bit value. Enlarge relies on that choice, so Prepare has to run again when either format
 * changes. For each area the video's pixel size, the presence of a table and the scale are settled
 * once, through templates, before the row loops start.
 */
#include "media/PictureEnlarger.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "media/OwnedSurface.h"
#include "media/SurfaceTools.h"

namespace {

constexpr int kPictureDepth = 16;
// One for every value a 16-bit pixel can have; as a 256 x 256 picture, each value gets exactly one
// pixel.
constexpr int kPixelValues = 65536;

class SurfaceLock {
public:
    // Keeps the surface only when it needs a lock and got one, so the destructor unlocks exactly
    // what was locked here.
    explicit SurfaceLock(SDL_Surface* surface) : surface(SDL_MUSTLOCK(surface) ? surface : nullptr) {
        if (this->surface && SDL_LockSurface(this->surface) != 0) this->surface = nullptr;
    }
    ~SurfaceLock() {
        if (surface) SDL_UnlockSurface(surface);
    }
    // A copy would unlock the same surface a second time.
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;

private:
    SDL_Surface* surface;
};

// Each of `count` pixels `Scale` times in a row; returns the end. With SSE2, eight pixels at a time: the
// enlargement of the menu's swinging buttons was most of what the menu cost.
template <int Scale>
Uint16* WidenRow(const Uint16* source, Uint16* target, int count) {
    int x = 0;
#if defined(__SSE2__)
    // Stops while a full group of eight is left, so no load reads past the row; the loop below
    // does the last 0 to 7 pixels. Loads and stores are the unaligned kind because an area may
    // start at any pixel.
    for (; x + 8 <= count; x += 8) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x));
        // Pixels a b c d e f g h become a a b b c c d d in `low` and e e f f g g h h in `high`.
        // That is already scale 2; for scale 4, doubling the 32-bit pairs gives a a a a b b b b
        // and so on.
        const __m128i low = _mm_unpacklo_epi16(pixels, pixels);
        const __m128i high = _mm_unpackhi_epi16(pixels, pixels);
        auto* out = reinterpret_cast<__m128i*>(target);
        if constexpr (Scale == 2) {
            _mm_storeu_si128(out, low);
            _mm_storeu_si128(out + 1, high);
        } else {
            _mm_storeu_si128(out, _mm_unpacklo_epi32(low, low));
            _mm_storeu_si128(out + 1, _mm_unpackhi_epi32(low, low));
            _mm_storeu_si128(out + 2, _mm_unpacklo_epi32(high, high));
            _mm_storeu_si128(out + 3, _mm_unpackhi_epi32(high, high));
        }
        target += 8 * Scale;
    }
#endif
    for (; x < count; ++x) {
        for (int copy = 0; copy < Scale; ++copy) *target++ = source[x];
    }
    return target;
}

// `Scale` is the scale when it is known at compile time (0: `scale` says it), and `Mapped` whether the
// picture's pixels go through `table`: the common scales get copy loops of a fixed length and no test per
// pixel, which makes the enlargement several times cheaper than one loop for every case.
template <typename Pixel, int Scale, bool Mapped>
void ScaleRowsAs(const SDL_Surface* picture, SDL_Surface* video, const SDL_Rect& area, int scale, int left,
                 int top, const Uint32* table) {
    const int factor = Scale > 0 ? Scale : scale;
    const int videoRowBytes = area.w * factor * static_cast<int>(sizeof(Pixel));
    for (int y = area.y; y < area.y + area.h; ++y) {
        const auto* source =
            reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(picture->pixels) + y * picture->pitch) +
            area.x;
        // The pitch counts bytes and may be larger than the row's pixels, so rows are stepped in
        // bytes before the cast. With top 10 and scale 3, picture row 5 starts at video row 25.
        Uint8* firstRow = static_cast<Uint8*>(video->pixels) + (top + y * factor) * video->pitch;
        auto* target = reinterpret_cast<Pixel*>(firstRow) + left + area.x * factor;
        if constexpr (!Mapped && sizeof(Pixel) == 2 && (Scale == 2 || Scale == 4)) {
            WidenRow<Scale>(source, target, area.w);
        } else {
            for (int x = 0; x < area.w; ++x) {
                const Pixel value =
                    Mapped ? static_cast<Pixel>(table[source[x]]) : static_cast<Pixel>(source[x]);
                for (int copy = 0; copy < factor; ++copy) *target++ = value;
            }
        }
        // Computed afresh, since the loop above moves `target` to the row's end. Only the first of
        // the `factor` rows is made pixel by pixel; the others are byte copies of it.
        Uint8* enlarged = firstRow + (left + area.x * factor) * static_cast<int>(sizeof(Pixel));
        for (int copy = 1; copy < factor; ++copy) {
            std::memcpy(enlarged + copy * video->pitch, enlarged, static_cast<size_t>(videoRowBytes));
        }
    }
}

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
    if (table) {
        ScaleRowsMapped<Pixel, true>(picture, video, area, scale, left, top, table);
    } else {
        ScaleRowsMapped<Pixel, false>(picture, video, area, scale, left, top, table);
    }
}

}  // namespace

void PictureEnlarger::Prepare(const SDL_Surface* picture, const SDL_Surface* video) {
    // An empty table is the sign for equal formats, so one left from an earlier video mode must go
    // first.
    colourTable.clear();
    const SDL_PixelFormat& from = *picture->format;
    const SDL_PixelFormat& to = *video->format;
    if (to.BitsPerPixel == from.BitsPerPixel && to.Rmask == from.Rmask && to.Gmask == from.Gmask &&
        to.Bmask == from.Bmask) {
        return;
    }
    OwnedSurface every(
        SDL_CreateRGBSurface(SDL_SWSURFACE, 256, 256, kPictureDepth, from.Rmask, from.Gmask, from.Bmask, 0));
    OwnedSurface converted(every ? SDL_ConvertSurface(every.get(), video->format, SDL_SWSURFACE) : nullptr);
    if (!every || !converted) return;
    for (int value = 0; value < kPixelValues; ++value) {
        // Value 1000 goes to row 3, column 232 (3 * 256 + 232); the table is read back below by
        // the same rule.
        reinterpret_cast<Uint16*>(static_cast<Uint8*>(every->pixels) +
                                  (value / 256) * every->pitch)[value % 256] = static_cast<Uint16>(value);
    }
    // Converts all the values in one go; the surface made above serves only for its format, as its
    // first contents are overwritten here.
    SDL_BlitSurface(every.get(), nullptr, converted.get(), nullptr);
    colourTable.resize(kPixelValues);
    for (int value = 0; value < kPixelValues; ++value) {
        const Uint8* row = static_cast<const Uint8*>(converted->pixels) + (value / 256) * converted->pitch;
        colourTable[value] = to.BytesPerPixel == 4 ? reinterpret_cast<const Uint32*>(row)[value % 256]
                                                   : reinterpret_cast<const Uint16*>(row)[value % 256];
    }
}

std::vector<SDL_Rect> PictureEnlarger::Enlarge(SDL_Surface* picture, SDL_Surface* video,
                                               const std::vector<SDL_Rect>& areas, int scale, int left,
                                               int top) const {
    std::vector<SDL_Rect> onVideo;
    // Both locks last for all the areas and end when the function returns.
    SurfaceLock lockPicture(picture);
    SurfaceLock lockVideo(video);
    for (const SDL_Rect& area : areas) {
        EnlargeArea(picture, video, area, scale, left, top);
        // The same mapping the row loops use: area (10, 5, 20, 8) at scale 2 with left 40 and top
        // 0 gives (60, 10, 40, 16).
        onVideo.push_back(
            MakeRect(left + area.x * scale, top + area.y * scale, area.w * scale, area.h * scale));
    }
    return onVideo;
}

void PictureEnlarger::EnlargeArea(const SDL_Surface* picture, SDL_Surface* video, const SDL_Rect& area,
                                  int scale, int left, int top) const {
    const Uint32* table = colourTable.empty() ? nullptr : colourTable.data();
    switch (video->format->BytesPerPixel) {
        case 2:
            ScaleRows<Uint16>(picture, video, area, scale, left, top, table);
            break;
        case 4:
            ScaleRows<Uint32>(picture, video, area, scale, left, top, table);
            break;
        default:
            break;  // the display chooses a video depth of 16 or 32 bits
    }
}
