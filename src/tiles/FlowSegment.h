#pragma once

#include <SDL/SDL.h>

#include "tiles/Rules.h"
#include "tiles/Side.h"

class Ball;

// The coolant's passage through one tile, from the side it came in through to the flow's exit side. It turns
// the time since the ball came in into progress across the tile and changes the ball's temperature on the
// way; the tile paints the progress and hands the ball on when the passage is over. Owned by its tile.
class FlowSegment {
public:
    FlowSegment();
    virtual ~FlowSegment() = default;
    FlowSegment(const FlowSegment&) = delete;
    FlowSegment& operator=(const FlowSegment&) = delete;

    // The ball comes in through `entry`. False when this flow does not accept that side; the ball is kept
    // all the same, but the flow stays idle.
    bool Start(int entry, Ball* ball);
    // Recomputes the progress from the game clock (or completes it when the game is fast-forwarding); true
    // when the progress changed.
    bool Advance();
    // Progress in ms, kept within 0 and the duration; the ball's temperature follows.
    void SetProgress(int ms);
    // Ends the passage; the progress stays, so the tile still knows this flow has run.
    void Stop();

    bool IsRunning() const { return running; }
    bool IsFinished() const { return progress >= duration; }
    // The ball has moved its own width into the tile.
    bool IsBallClear() const;
    // The side the carried ball came in through; 0 when no ball is carried.
    int GetEntrySide() const { return ball ? entrySide : 0; }

    int GetProgress() const { return progress; }
    int GetDuration() const { return duration; }
    void SetDuration(int ms) { duration = ms; }
    int GetCooling() const { return cooling; }
    void SetCooling(int amount) { cooling = amount; }
    int GetAcceptedEntry() const { return acceptedEntry; }
    void SetAcceptedEntry(int side) { acceptedEntry = side; }
    int GetExitSide() const { return exitSide; }
    void SetExitSide(int side) { exitSide = side; }
    Ball* GetBall() const { return ball; }

    // Called by the tile after each repaint of this flow.
    virtual void OnProgress() {}

private:
    int tileWidth = 0;
    int duration = rules::kPassageMs;  // ms; never 0
    int cooling = rules::kPassageCooling;  // temperature lost over the whole passage; negative heats
    int progress = 0;
    int acceptedEntry = None;
    int entrySide = 0;
    int exitSide = None;
    Uint32 startTicks = 0;  // game clock; meaningful only while running
    bool running = false;
    Ball* ball = nullptr;  // borrowed
    int startTemperature = 0;
};
