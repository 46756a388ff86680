#pragma once

#include <SDL/SDL.h>

#include <memory>
#include <vector>

#include "media/Sprite.h"
#include "play/Board.h"
#include "play/EndWarmUp.h"
#include "play/PauseOverlay.h"
#include "play/PlayActions.h"
#include "play/PlayInput.h"
#include "play/PlayIntentApplier.h"
#include "play/PlayNumbers.h"

class Animation;
class Ball;
class Level;
class LevelTimer;
class PieceQueue;
class PlayIntentSource;
class TempMeter;
class Tile;

// The screen a level is played on: the 10 x 10 board at the right with the cursor and the preview of the
// piece about to be laid, and the instruments in the 80-pixel strip at the left (score, temperature meter,
// level timer, piece queue) with their numbers (PlayNumbers). One object serves every level; Play runs one level from set-up to its end.
class PlayScreen : public Sprite, public PlayActions {
public:
    PlayScreen();
    ~PlayScreen() override;

    // Plays `level` (borrowed) to its end. 1 when it was played out (won or lost after a leak) or won with
    // Backspace; 0 when the player left or a front overheated. The outcome that counts is the level's
    // completion count, one higher after a win.
    int Play(Level* level);
    // The first part of Play: a fresh board with the level's preset pieces, a new queue and meter, the
    // level's help pages, the cursor on (0, 0), and the timer started.
    void SetUpLevel(Level* level);

    // Hands the play of the coming levels to `source` (borrowed; null gives it back to the player's input):
    // each frame its intents are applied instead of the input's.
    void SetIntentSource(PlayIntentSource* source) { intents.SetSource(source); }
    // Tells `recorder` (borrowed; null for none) of the coming levels' plays, whoever plays them.
    void SetRecorder(ReplayRecorder* recorder) { intents.SetRecorder(recorder); }

    // What the intents do; tests drive a level step by step through these and the steps below.
    bool MoveCursor(int x, int y) override;
    void PlacePiece() override;
    // The per-frame work; false when a board tile reports a leak: every tile has had its tick, the rest of
    // the frame is skipped.
    bool UpdateFrame();
    // The full redraw, ending with a flip of the display.
    void Draw() override;
    // Drops what belongs to one level's play: the coolant fronts, the shields and the meter.
    void ClearLevelState();

    // Lets one coolant front out of every start tile, at the level's initial temperature.
    void StartFlow(const Level* level);
    // Charges half the value of every laid piece the coolant never entered, with a 3-second show of it.
    void PenalizeUnused();

    // For the input and for the tests' eyes.
    const Board& GetBoard() const { return board; }
    int GetCursorX() const override { return cursorX; }
    int GetCursorY() const override { return cursorY; }
    bool CoolantRuns() const override { return !balls.empty(); }
    const PlayScreen& Shown() const override { return *this; }
    const Tile* GetCurrentPiece() const { return currentPiece.get(); }
    const Tile* GetPreview() const { return preview.get(); }
    const Animation* GetCursor() const { return cursor.get(); }
    const Animation* GetQueueCursor() const { return queueCursor.get(); }
    const PieceQueue* GetQueue() const { return queue.get(); }
    const TempMeter* GetTempMeter() const { return tempMeter.get(); }
    const std::vector<std::unique_ptr<Ball>>& GetBalls() const { return balls; }
    const LevelTimer& GetTimer() const { return *timer; }
    bool IgnoresLeaks() const { return intents.IgnoresLeaks(); }
    // Whether the level last played ended with a front overheated.
    bool Overheated() const { return overheated; }

private:
    // The empty tile that shows a small copy of the current piece under the cursor.
    std::unique_ptr<Tile> MakePreview() const;
    // Runs the pause to its end; true when a quit request ended it.
    bool StayPaused();
    bool AnyFrontOverheated() const;
    void ShowOverheated();
    void ShowGameOver();
    int Leave();
    int EndLevel(Level* level);

    SDL_Surface* display = nullptr;  // borrowed
    Board board;
    std::unique_ptr<Tile> currentPiece;
    std::unique_ptr<Tile> preview;
    std::unique_ptr<Animation> cursor;       // 70 % of full size, on the board
    std::unique_ptr<Animation> queueCursor;  // full size, framing the current piece under the queue
    std::unique_ptr<PieceQueue> queue;
    int cursorX = 0;
    int cursorY = 0;
    std::unique_ptr<LevelTimer> timer;
    std::vector<std::unique_ptr<Ball>> balls;
    std::unique_ptr<TempMeter> tempMeter;
    PlayInput input{board};
    PlayIntentApplier intents{this, &input};
    PauseOverlay pauseOverlay;
    PlayNumbers numbers;
    bool overheated = false;
    EndWarmUp endWarmUp;  // the level end's pictures and glyphs, loaded a piece a frame while the player lays
};
