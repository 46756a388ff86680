/*
 * Plays frame pictures over a sprite's base picture. Frames are added first, then Start notes the
 * game clock, and each Animate works out the frame from the time passed since then. A change of
 * frame sets `dirty` before Refresh is called. Draw lays the current frame over the base, and
 * Update reports the area both cover to Display.
 */
#include "media/Animation.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <ostream>

#include "core/GameClock.h"
#include "core/Log.h"
#include "media/Display.h"
#include "media/ResourceManager.h"
#include "media/SurfaceTools.h"

Animation::Animation(SDL_Surface* base) : Sprite(base) {}

Animation::~Animation() = default;

void Animation::SetFrameRate(int framesPerSecond) {
    assert(framesPerSecond >= 1 && framesPerSecond <= 1000);
    // The clamp still holds where asserts are compiled out: it prevents a division by zero here
    // and keeps the delay at 1 ms or more, since Animate divides by it. The division rounds down,
    // so 30 frames per second gives 33 ms.
    frameDelay = 1000u / static_cast<unsigned int>(std::clamp(framesPerSecond, 1, 1000));
}

int Animation::AddFrame(SDL_Surface* frame) {
    if (!frame) {
        Log(0) << "Cannot add NULL frame!" << std::endl;
        return -1;
    }
    SpritePicture picture(frame, screen);
    if (!picture.Get()) {
        Log(0) << "ERROR: cannot copy an animation frame - " << SDL_GetError() << std::endl;
        return -1;
    }
    frames.push_back(std::move(picture));
    return GetFrameCount();
}

void Animation::AddFrames(const std::string& prefix, int first, int last) {
    const int step = last < first ? -1 : 1;
    // The test stands after the add, so `last` is included and equal ends add one picture. From 3
    // to 1 it adds 3, 2, 1.
    for (int number = first;; number += step) {
        AddFrame(ResourceManager::Instance().GetImage(FrameFile(prefix, number)));
        if (number == last) break;
    }
}

std::string Animation::FrameFile(const std::string& prefix, int number) {
    char digits[16];
    // Pads to two digits at least; 123 keeps all three.
    std::snprintf(digits, sizeof digits, "%02d", number);
    return prefix + digits + ".png";
}

void Animation::Start(int loops) {
    // Animate takes a remainder by the number of frames, so it must not run with none.
    if (frames.empty()) return;
    loopsLeft = loops;
    running = true;
    animStart = GameClock::Now();
    currentFrame = 0;
}

void Animation::Stop() { running = false; }

void Animation::Animate() {
    if (running) {
        const Uint32 elapsed = GameClock::Now() - animStart;
        // With 4 frames of 50 ms, 230 ms gives step 4 and so frame 0 of the second pass.
        const int frame = static_cast<int>(elapsed / frameDelay % frames.size());
        // Start has already set frame 0, so showing it first is no change and does not count as a
        // finished pass.
        if (frame != currentFrame) {
            currentFrame = frame;
            // A pass ends when the frame index wraps round to the first picture.
            if (frame == 0 && loopsLeft > 0 && --loopsLeft == 0) Stop();
            dirty = true;
        }
    }
    Refresh();
}

// Null while stopped, which makes Draw show the base alone and Update fall back to the sprite's
// own area.
SDL_Surface* Animation::CurrentFrameSurface() const {
    if (!running || currentFrame < 0 || currentFrame >= GetFrameCount()) return nullptr;
    return frames[static_cast<std::size_t>(currentFrame)].Get();
}

SDL_Rect Animation::FramePlacement() const {
    const SDL_Surface* frame = CurrentFrameSurface();
    if (!frame) return SDL_Rect{0, 0, 0, 0};
    return CentredPlacement(frame, rect.x + GetWidth() / 2, rect.y + GetHeight() / 2);
}

void Animation::Draw() {
    Blit();
    if (SDL_Surface* frame = CurrentFrameSurface(); frame && screen) {
        BlitCentred(frame, screen, rect.x + GetWidth() / 2, rect.y + GetHeight() / 2);
    }
    Update();
}

void Animation::Update() {
    if (!CurrentFrameSurface()) {
        Sprite::Update();
        return;
    }
    if (!screen) return;
    const SDL_Rect frame = FramePlacement();
    // Both pictures share a centre, so the smaller corner and the larger size cover them both. A
    // base 40 wide at x 100 under a frame 60 wide at x 90 gives 90 to 150.
    int x = std::min<int>(frame.x, rect.x);
    int y = std::min<int>(frame.y, rect.y);
    int w = std::max<int>(rect.w, frame.w);
    int h = std::max<int>(rect.h, frame.h);
    // What hangs over the left edge is cut off the width: x -10 and width 60 become 0 and 50.
    if (x < 0) {
        w += x;
        x = 0;
    }
    if (y < 0) {
        h += y;
        y = 0;
    }
    // SDL drops a whole update that reaches past the right or bottom edge, so the part on the display is
    // pushed.
    w = std::min(w, screen->w - x);
    h = std::min(h, screen->h - y);
    // Besides skipping what lies off the display, this keeps four zeros from reaching MarkChanged,
    // which would take them for the whole picture.
    if (w <= 0 || h <= 0) return;
    Display::Instance().MarkChanged(x, y, w, h);
}
