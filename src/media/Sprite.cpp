#include "media/Sprite.h"

#include <SDL/SDL_image.h>

#include <algorithm>
#include <ostream>

#include "core/GameClock.h"
#include "core/Log.h"
#include "media/ResourceManager.h"

Sprite::Sprite(SDL_Surface* source) : screen(ResourceManager::Instance().GetScreen()) {
    Sprite::SetPosition(0, 0);
    SetImage(source);
}

Sprite::~Sprite() {
    if (image) SDL_FreeSurface(image);
}

void Sprite::SetPosition(int x, int y) {
    if (x == rect.x && y == rect.y) return;
    moveStart = 0;
    dirty = true;
    targetX = startX = x;
    targetY = startY = y;
    rect.x = static_cast<Sint16>(x);
    rect.y = static_cast<Sint16>(y);
    moveDuration = 0;
}

void Sprite::Draw() {
    Blit();
    Update();
}

void Sprite::Update() {
    if (!screen) return;
    // A picture the blit clipped away entirely leaves an empty rectangle, and an all-zero one would make SDL
    // update the whole screen.
    if (image && (rect.w == 0 || rect.h == 0)) return;
    if (rect.w == 0 && rect.h == 0 && rect.x == 0 && rect.y == 0) {
        SDL_UpdateRect(screen, 0, 0, 0, 0);
        return;
    }
    // SDL drops an update that reaches past the right or bottom edge altogether, so push only what is on screen.
    const int right = std::min<int>(rect.x + rect.w, screen->w);
    const int bottom = std::min<int>(rect.y + rect.h, screen->h);
    const int left = std::max<int>(rect.x, 0);
    const int top = std::max<int>(rect.y, 0);
    if (right > left && bottom > top) {
        SDL_UpdateRect(screen, left, top, static_cast<Uint32>(right - left), static_cast<Uint32>(bottom - top));
    }
}

void Sprite::Blit() {
    if (!image || !screen) return;
    const Sint16 x = rect.x;
    const Sint16 y = rect.y;
    SDL_UpperBlit(image, nullptr, screen, &rect);
    // A picture clipped away entirely keeps its place: SDL moves the rectangle onto the screen's edge, where the
    // next blit would show the whole picture (a parked coolant front would appear in the top left corner).
    if (rect.w == 0 || rect.h == 0) {
        rect.x = x;
        rect.y = y;
    }
}

void Sprite::SetImage(SDL_Surface* source) {
    if (image) SDL_FreeSurface(image);
    image = nullptr;
    if (source && screen) {
        image = SDL_ConvertSurface(source, screen->format, SDL_SRCALPHA);
        if (image) SDL_SetAlpha(image, SDL_SRCALPHA, 255);
    }
    dirty = true;
    rect.w = static_cast<Uint16>(GetWidth());
    rect.h = static_cast<Uint16>(GetHeight());
}

void Sprite::LoadImage(const std::string& file) {
    if (image) SDL_FreeSurface(image);
    image = nullptr;
    if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
        image = SDL_DisplayFormat(loaded);
        SDL_FreeSurface(loaded);
    }
    if (image) {
        SDL_SetColorKey(image, SDL_SRCCOLORKEY | SDL_RLEACCEL,
                        SDL_MapRGB(image->format, kColorKeyRed, kColorKeyGreen, kColorKeyBlue));
        SDL_SetAlpha(image, SDL_SRCALPHA, 255);
    } else {
        Log(0) << "ERROR: cannot load file " << file << std::endl;
    }
    dirty = true;
    rect.w = static_cast<Uint16>(GetWidth());
    rect.h = static_cast<Uint16>(GetHeight());
}

void Sprite::AdvanceMove() {
    Uint32 elapsed = GameClock::Now() - moveStart;
    if (elapsed >= moveDuration) elapsed = moveDuration;
    const float fraction = static_cast<float>(elapsed) / static_cast<float>(moveDuration);
    rect.x = static_cast<Sint16>(startX + static_cast<int>(static_cast<float>(targetX - startX) * fraction));
    rect.y = static_cast<Sint16>(startY + static_cast<int>(static_cast<float>(targetY - startY) * fraction));
    if (elapsed == moveDuration) {
        moveDuration = 0;
        rect.x = static_cast<Sint16>(targetX);
        rect.y = static_cast<Sint16>(targetY);
    }
    dirty = true;
}

void Sprite::Refresh() {
    if (moveDuration != 0) AdvanceMove();
    if (dirty) Draw();
    dirty = false;
}

void Sprite::MoveTo(int x, int y, unsigned int duration) {
    startX = rect.x;
    startY = rect.y;
    targetX = x;
    targetY = y;
    moveDuration = duration;
    moveStart = GameClock::Now();
}

void Sprite::CenterAt(int x, int y) { SetPosition(x - rect.w / 2, y - rect.h / 2); }

bool Sprite::Contains(int x, int y) const {
    if (!image) return x == rect.x && y == rect.y;
    return rect.x <= x && x <= rect.x + image->w && rect.y <= y && y <= rect.y + image->h;
}

Uint32 GetPixel(SDL_Surface* surface, int x, int y) {
    const int bytesPerPixel = surface->format->BytesPerPixel;
    const Uint8* pixel = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * bytesPerPixel;
    switch (bytesPerPixel) {
        case 1:
            return *pixel;
        case 2:
            return *reinterpret_cast<const Uint16*>(pixel);
        case 3:
            return pixel[0] | pixel[1] << 8 | pixel[2] << 16;
        case 4:
            return *reinterpret_cast<const Uint32*>(pixel);
        default:
            return 0;
    }
}

void PutPixel(SDL_Surface* surface, int x, int y, Uint32 value) {
    const int bytesPerPixel = surface->format->BytesPerPixel;
    Uint8* pixel = static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * bytesPerPixel;
    switch (bytesPerPixel) {
        case 1:
            *pixel = static_cast<Uint8>(value);
            break;
        case 2:
            *reinterpret_cast<Uint16*>(pixel) = static_cast<Uint16>(value);
            break;
        case 3:
            pixel[0] = static_cast<Uint8>(value);
            pixel[1] = static_cast<Uint8>(value >> 8);
            pixel[2] = static_cast<Uint8>(value >> 16);
            break;
        case 4:
            *reinterpret_cast<Uint32*>(pixel) = value;
            break;
        default:
            break;
    }
}

SDL_Surface* ScaleSurface(SDL_Surface* source, unsigned int width, unsigned int height) {
    if (!source || width == 0 || height == 0) return nullptr;
    const SDL_PixelFormat* format = source->format;
    SDL_Surface* result =
        SDL_CreateRGBSurface(source->flags, static_cast<int>(width), static_cast<int>(height), format->BitsPerPixel,
                             format->Rmask, format->Gmask, format->Bmask, format->Amask);
    if (!result) return nullptr;
    // A colour-keyed picture that has been blitted is stored run-length encoded, without plain pixels, until
    // it is locked.
    if (SDL_LockSurface(source) != 0) {
        SDL_FreeSurface(result);
        return nullptr;
    }
    const double scaleX = static_cast<double>(width) / source->w;
    const double scaleY = static_cast<double>(height) / source->h;
    for (int y = 0; y < source->h; ++y) {
        for (int x = 0; x < source->w; ++x) {
            const Uint32 pixel = GetPixel(source, x, y);
            for (int dy = 0; dy < scaleY; ++dy) {
                for (int dx = 0; dx < scaleX; ++dx) {
                    const int targetX = static_cast<int>(scaleX * x) + dx;
                    const int targetY = static_cast<int>(scaleY * y) + dy;
                    // Replicated blocks of the last column or row can reach past the edge on uneven scales.
                    if (targetX < result->w && targetY < result->h) PutPixel(result, targetX, targetY, pixel);
                }
            }
        }
    }
    SDL_UnlockSurface(source);
    SDL_SetColorKey(result, SDL_SRCCOLORKEY | SDL_RLEACCEL,
                    SDL_MapRGB(result->format, kColorKeyRed, kColorKeyGreen, kColorKeyBlue));
    return result;
}
