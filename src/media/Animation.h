#pragma once

#include <SDL/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "media/Sprite.h"
#include "media/SpritePicture.h"

// A sprite that plays a sequence of frame pictures over its base picture at a fixed rate, endlessly or for a
// number of passes (the cursors, the logo, the penalty and shield effects). The frame on show is worked out
// from the clock, so a slow frame skips pictures instead of slowing the animation down. The owning screen
// calls Animate once per loop iteration instead of Refresh.
class Animation : public Sprite {
public:
    explicit Animation(SDL_Surface* base = nullptr);
    ~Animation() override;

    // 1 to 1000 frames per second; set it before Start.
    void SetFrameRate(int framesPerSecond);
    // Appends `frame`: a cached picture is shared, any other copied (a colour key carries over). Returns the
    // new number of frames, or -1 (and one logged line) for a null frame, leaving the list as it was.
    int AddFrame(SDL_Surface* frame);
    // Appends the numbered pictures `prefix`NN.png from `first` to `last`, counting down when `last` is the
    // smaller, so a swinging animation is two calls.
    void AddFrames(const std::string& prefix, int first, int last);
    // The numbered picture: "images/animations/cursor-" and 7 give "images/animations/cursor-07.png".
    static std::string FrameFile(const std::string& prefix, int number);
    // Restarts at frame 0 for `loops` passes; 0 or less runs endlessly. Without frames nothing happens.
    void Start(int loops);
    void Stop();

    // Picks the frame the clock says, stops after the last pass, then refreshes.
    void Animate();
    // The base picture, then the running frame centred on it.
    void Draw() override;
    // Pushes the base and the running frame together.
    void Update() override;

    int GetCurrentFrame() const { return currentFrame; }
    int GetFrameCount() const { return static_cast<int>(frames.size()); }
    bool IsRunning() const { return running; }

private:
    // Where the current frame goes: centred on the base picture, or on the position without one.
    SDL_Rect FramePlacement() const;
    SDL_Surface* CurrentFrameSurface() const;

    unsigned int frameDelay = 50;  // ms each frame is shown
    int currentFrame = 0;
    int loopsLeft = 0;  // 0 or less: endless
    std::vector<SpritePicture> frames;
    Uint32 animStart = 0;  // game clock; meaningful only while running
    bool running = false;
};
