#pragma once

#include <SDL/SDL.h>

#include <string>

#include "media/OwnedSurface.h"
#include "media/SpritePicture.h"
#include "media/SurfaceTools.h"

// The base of everything drawn. A sprite shows a picture in the display's format (the cached one itself, or a
// private copy where it must; see SpritePicture), knows where it sits on the display, can glide to a new
// place over a given time, and draws itself (pushing only its own rectangle) when something changed.
class Sprite {
public:
    explicit Sprite(SDL_Surface* source = nullptr);
    virtual ~Sprite();

    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // Moving to a new place cancels a running move; the current place changes nothing, not even a move.
    virtual void SetPosition(int x, int y);
    // Blit, then push.
    virtual void Draw();
    // Pushes the sprite's rectangle to the display; nothing when a blit left nothing of its picture visible.
    virtual void Update();

    // Blits the whole picture at `rect`; SDL's clipping writes the visible rectangle back into `rect`.
    void Blit();
    // Shows `source`: a picture the ResourceManager lends is shared, any other is copied, so the source stays
    // the caller's. Null leaves an invisible sprite.
    void SetImage(SDL_Surface* source);
    // Loads a private picture straight from a file, colour-keyed; logs and leaves no picture on failure.
    void LoadImage(const std::string& file);
    // Advances a running move and draws when dirty.
    void Refresh();
    // Starts a straight glide from the current place; nothing is drawn until Refresh. A zero duration
    // starts nothing.
    void MoveTo(int x, int y, unsigned int duration);
    void CenterAt(int x, int y);
    // Edges included.
    bool Contains(int x, int y) const;

    // The picture on show; the sprite's own copy once it has changed it. Callers read it and never change it.
    SDL_Surface* GetSurface() const { return image.Get(); }
    int GetWidth() const { return GetSurface() ? GetSurface()->w : 0; }
    int GetHeight() const { return GetSurface() ? GetSurface()->h : 0; }
    const SDL_Rect& GetRect() const { return rect; }
    int GetX() const { return rect.x; }
    int GetY() const { return rect.y; }
    bool IsDirty() const { return dirty; }
    bool IsMoving() const { return moveDuration != 0; }
    void MarkDirty() { dirty = true; }

protected:
    void AdvanceMove();
    // The picture to paint into: the sprite's own copy, made now if it was sharing a cached picture. Null
    // without a picture.
    SDL_Surface* EditablePicture();
    // Blends the whole picture at `alpha` from the next blit on, on the sprite's own copy.
    void SetPictureAlpha(Uint8 alpha);
    // Frees the own copy of a shared picture (and what was painted or faded into it).
    void DropPictureCopy() { image.DropCopy(); }

    SDL_Surface* screen = nullptr;  // borrowed display
    SDL_Rect rect{0, 0, 0, 0};
    bool dirty = true;
    int targetX = 0;
    int targetY = 0;
    int startX = 0;
    int startY = 0;
    unsigned int moveDuration = 0;
    Uint32 moveStart = 0;

private:
    SpritePicture image;
};

// Nearest-neighbour enlargement (or shrink) to width x height, colour-keyed like every game picture. Null for
// a null source or a zero size; the caller owns the result.
SDL_Surface* ScaleSurface(SDL_Surface* source, unsigned int width, unsigned int height);
// A copy of `picture` scaled by `factor`, each side rounded to the nearest pixel; null for no picture.
OwnedSurface ScaledCopy(SDL_Surface* picture, double factor);
