#include "media/Sprite.h"

#include <SDL/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "core/GameClock.h"
#include "core/Log.h"
#include "media/Display.h"
#include "media/ResourceManager.h"

Sprite::Sprite(SDL_Surface* source) : screen(ResourceManager::Instance().GetScreen()) {
    Sprite::SetPosition(0, 0);
    SetImage(source);
}

Sprite::~Sprite() = default;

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
    if (GetSurface() && (rect.w == 0 || rect.h == 0)) return;
    // An all-zero rectangle stands for the whole picture, as in SDL; the display keeps only what is on it.
    Display::Instance().MarkChanged(rect.x, rect.y, rect.w, rect.h);
}

void Sprite::Blit() {
    if (!GetSurface() || !screen) return;
    const Sint16 x = rect.x;
    const Sint16 y = rect.y;
    SDL_UpperBlit(GetSurface(), nullptr, screen, &rect);
    // A picture clipped away entirely keeps its place: SDL moves the rectangle onto the screen's edge, where the
    // next blit would show the whole picture (a parked coolant front would appear in the top left corner).
    if (rect.w == 0 || rect.h == 0) {
        rect.x = x;
        rect.y = y;
    }
}

void Sprite::SetImage(SDL_Surface* source) {
    image = SpritePicture(source, screen);
    dirty = true;
    rect.w = static_cast<Uint16>(GetWidth());
    rect.h = static_cast<Uint16>(GetHeight());
}

void Sprite::LoadImage(const std::string& file) {
    OwnedSurface loaded(IMG_Load(file.c_str()));
    OwnedSurface picture(loaded ? SDL_DisplayFormat(loaded.get()) : nullptr);
    if (picture) ApplyColorKey(picture.get());
    image = SpritePicture(std::move(picture));
    if (!GetSurface()) {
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
    if (!GetSurface()) return x == rect.x && y == rect.y;
    return rect.x <= x && x <= rect.x + GetWidth() && rect.y <= y && y <= rect.y + GetHeight();
}

SDL_Surface* Sprite::EditablePicture() { return image.Editable(screen); }

void Sprite::SetPictureAlpha(Uint8 alpha) {
    SDL_Surface* picture = EditablePicture();
    if (!picture) return;
    // SDL blends a keyed picture with other arithmetic than an unkeyed one, and the two round differently: a
    // faded picture is keyed even when its art has no transparent pixel, so fades keep their exact colours.
    if (!(picture->flags & SDL_SRCCOLORKEY)) {
        SDL_SetColorKey(picture, SDL_SRCCOLORKEY, TransparentPixel(picture->format));
    }
    SDL_SetAlpha(picture, SDL_SRCALPHA, alpha);
}

SDL_Surface* ScaleSurface(SDL_Surface* source, unsigned int width, unsigned int height) {
    if (!source || width == 0 || height == 0) return nullptr;
    const SDL_PixelFormat* format = source->format;
    SDL_Surface* result = SDL_CreateRGBSurface(source->flags, static_cast<int>(width),
                                               static_cast<int>(height), format->BitsPerPixel, format->Rmask,
                                               format->Gmask, format->Bmask, format->Amask);
    if (!result) return nullptr;
    // A colour-keyed picture that has been blitted is stored run-length encoded, without plain pixels, until
    // it is locked.
    if (SDL_LockSurface(source) != 0) {
        SDL_FreeSurface(result);
        return nullptr;
    }
    // A plain software surface needs no lock; one whose pixels live elsewhere (a browser's canvas) does.
    SDL_LockSurface(result);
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
    SDL_UnlockSurface(result);
    SDL_UnlockSurface(source);
    ApplyColorKey(result);
    return result;
}

OwnedSurface ScaledCopy(SDL_Surface* picture, double factor) {
    if (!picture) return nullptr;
    const auto width = static_cast<unsigned int>(std::floor(picture->w * factor + 0.5));
    const auto height = static_cast<unsigned int>(std::floor(picture->h * factor + 0.5));
    return OwnedSurface(ScaleSurface(picture, width, height));
}
