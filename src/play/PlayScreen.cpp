#include "play/PlayScreen.h"

#include <algorithm>
#include <cmath>

#include "core/AppState.h"
#include "core/Controls.h"
#include "core/FrameDelay.h"
#include "core/GameClock.h"
#include "core/JoystickLayout.h"
#include "core/QuitRequest.h"
#include "core/Random.h"
#include "core/WizHardware.h"
#include "levels/Level.h"
#include "media/Animation.h"
#include "media/Display.h"
#include "media/Fader.h"
#include "media/OwnedSurface.h"
#include "media/ResourceManager.h"
#include "play/LevelTimer.h"
#include "play/PieceQueue.h"
#include "play/ScorePanel.h"
#include "play/TempMeter.h"
#include "screens/HelpPages.h"
#include "tiles/Ball.h"
#include "tiles/Rules.h"
#include "tiles/StartTile.h"
#include "tiles/Tile.h"
#include "tiles/TileFactory.h"

namespace {

constexpr Uint32 kPenaltyShowMs = 3000;
constexpr int kCursorFrames = 20;
constexpr int kPenaltyFrames = 15;
// The middle of the board's cells, 24 pixels square, where the pause is shown.
constexpr int kBoardCentreX = Board::kLeft + Board::kColumns * 24 / 2;
constexpr int kBoardCentreY = Board::kRows * 24 / 2;

// A copy of `picture` scaled by `factor`, each side rounded to the nearest pixel; null for no picture.
OwnedSurface ScaledCopy(SDL_Surface* picture, double factor) {
    if (!picture) return nullptr;
    const auto width = static_cast<unsigned int>(std::floor(picture->w * factor + 0.5));
    const auto height = static_cast<unsigned int>(std::floor(picture->h * factor + 0.5));
    return OwnedSurface(ScaleSurface(picture, width, height));
}

SDL_Surface* Picture(const std::string& file) { return ResourceManager::Instance().GetImage(file); }

void PlaySound(const char* file, int count) { ResourceManager::Instance().PlaySound(file, count); }

}  // namespace

PlayScreen::PlayScreen()
    : Sprite(nullptr),
      display(ResourceManager::Instance().GetScreen()),
      pauseOverlay(kBoardCentreX, kBoardCentreY) {
    SetImage(Picture("images/backgrounds/play.png"));
    timer = std::make_unique<LevelTimer>(static_cast<Uint32>(rules::kLayingMs));
    timer->SetPosition(6, 48);
    ScorePanel::Instance().SetPosition(0, 0);

    SDL_Surface* frame = Picture("images/pipes/cursor.png");
    queueCursor = std::make_unique<Animation>(frame);
    cursor = std::make_unique<Animation>(ScaledCopy(frame, 0.7).get());
    for (int number = 1; number <= kCursorFrames; ++number) {
        SDL_Surface* picture = Picture(Animation::FrameFile("images/animations/cursor-", number));
        queueCursor->AddFrame(picture);
        cursor->AddFrame(ScaledCopy(picture, 0.7).get());
    }
    cursor->SetFrameRate(20);
    queueCursor->SetFrameRate(20);
}

PlayScreen::~PlayScreen() = default;

std::unique_ptr<Tile> PlayScreen::MakePreview() const {
    std::unique_ptr<Tile> small = TileFactory::Create("empty");
    if (small) small->SetImage(ScaledCopy(currentPiece ? currentPiece->GetSurface() : nullptr, 0.6).get());
    return small;
}

// ---- Cursor and laying ----

bool PlayScreen::MoveCursor(int x, int y) {
    if (!board.At(x, y)) return false;
    board.At(cursorX, cursorY)->Draw();  // wipes the cursor off it
    cursorX = x;
    cursorY = y;
    if (!currentPiece) return false;

    const int width = currentPiece->GetWidth();
    const int height = currentPiece->GetHeight();
    const auto centreX = static_cast<int>(Board::kLeft + (x + 0.5) * width);
    const auto centreY = static_cast<int>((y + 0.5) * height);
    if (preview) {
        preview->CenterAt(centreX, centreY);
        preview->Draw();
    }
    cursor->CenterAt(centreX, centreY);
    cursor->MarkDirty();
    return true;
}

void PlayScreen::PlacePiece() {
    Tile& target = *board.At(cursorX, cursorY);
    // A queue that deals nothing leaves nothing to lay.
    if (!currentPiece || !target.IsReplaceable()) {
        PlaySound("sounds/chip.wav", 1);
        return;
    }
    if (target.GetValue() != 0) {
        ScorePanel& score = ScorePanel::Instance();
        const int half = rules::ReplacingCost(target.GetValue());
        if (half > score.GetScore()) {
            PlaySound("sounds/chip.wav", 1);
            return;
        }
        PlaySound("sounds/possiblelazer.wav", 1);
        score.AddScore(-half);
    }
    preview.reset();
    board.Put(cursorX, cursorY, std::move(currentPiece))->Blit();

    currentPiece = queue ? queue->Take() : nullptr;
    preview = MakePreview();
    MoveCursor(cursorX, cursorY);
}

// ---- Frames ----

bool PlayScreen::UpdateFrame() {
    Refresh();
    if (board.Tick()) return false;
    board.UpdatePresetPieces(balls);
    for (const std::unique_ptr<Ball>& ball : balls) ball->Draw();

    if (queue) queue->Tick();
    if (currentPiece) currentPiece->Tick();
    if (tempMeter) tempMeter->Tick();

    cursor->MarkDirty();
    cursor->Animate();
    if (preview) preview->Blit();
    queueCursor->Animate();

    timer->Tick();
    ScorePanel::Instance().Tick();
    return true;
}

void PlayScreen::Draw() {
    Blit();
    board.Draw();
    if (queue) queue->Draw();
    if (currentPiece) {
        currentPiece->MarkDirty();
        currentPiece->Draw();
    }
    cursor->Draw();
    if (preview) preview->Draw();
    queueCursor->Draw();
    if (tempMeter) tempMeter->Draw();
    ScorePanel::Instance().Draw();
    timer->MarkDirty();  // the background covered it; its next Tick draws it again
    if (display) Display::Instance().MarkAllChanged();
}

void PlayScreen::ClearLevelState() {
    balls.clear();
    board.DropShields();
    tempMeter.reset();
    input.ReleaseDirections();
    cursor->Stop();
    queueCursor->Stop();
    SDL_ShowCursor(1);
}

// ---- Playing a level ----

int PlayScreen::Play(Level* level) {
    SetUpLevel(level);
    bool continuing = true;
    while (continuing || intents.IgnoresLeaks()) {
        // The window closed on a screen that could not ask (a help page, the level's help): the game is
        // ending.
        if (IsQuitNoted()) return Leave();
        if (intents.IsPaused()) {
            // A quit request while paused ends the game, as on every screen that does not ask.
            if (StayPaused()) {
                NoteQuitRequest();
                return Leave();
            }
            continue;
        }
        if (timer->IsRunning() && timer->IsExpired()) {
            timer->Stop();
            StartFlow(level);
        }
        continuing = UpdateFrame();
        // Before the end test: a front that overheats in the frame of a leak still loses the level.
        if (AnyFrontOverheated()) {
            ScorePanel::Instance().RestoreLevelStart();
            ShowOverheated();
            ClearLevelState();
            return 0;
        }
        FrameDelay(StatePlay);
        switch (intents.ReadAndApplyFrame()) {
            case PlayIntentApplier::FrameEnd::Leave:
                return Leave();
            case PlayIntentApplier::FrameEnd::Won:
                // Backspace: won at once, with no penalty and nothing cleared.
                level->AddWin();
                return 1;
            case PlayIntentApplier::FrameEnd::Play:
                break;
        }
    }
    return EndLevel(level);
}

void PlayScreen::SetUpLevel(Level* level) {
    Random::BeginLevel();
    queue.reset();
    currentPiece.reset();
    preview.reset();
    ClearLevelState();
    queue = std::make_unique<PieceQueue>(level);
    tempMeter = std::make_unique<TempMeter>(32, 30);
    board.Clear();
    cursorX = 0;
    cursorY = 0;
    board.PlacePresetPieces(*level);
    Draw();
    UpdateFrame();
    ShowLevelHelp(level);

    currentPiece = queue->Take();
    preview = MakePreview();
    queueCursor->CenterAt(queue->GetX() + queue->GetWidth() / 2,
                          queue->GetY() + queue->GetHeight() + queueCursor->GetHeight() / 2);
    MoveCursor(0, 0);
    Draw();

    timer->Start();
    ScorePanel& score = ScorePanel::Instance();
    score.MarkLevelStart();
    WizHardware::Instance();  // maps the handheld's key registers before they are first needed
    ResourceManager::Instance().SetFastForward(false);
    score.SetMultiplier(Score::ReplayMultiplier(level->GetCompletions()));
    cursor->Start(-1);
    queueCursor->Start(-1);
    SDL_ShowCursor(0);
    Display::Instance().Present();  // the board stands during the short wait before the level starts
    SDL_Delay(150);
    intents.StartLevel();
}

void PlayScreen::StartFlow(const Level* level) {
    PlaySound("sounds/alarm.wav", 3);
    for (StartTile* start : board.GetStartTiles()) {
        auto ball = std::make_unique<Ball>(level->GetInitialTemperature());
        Ball* front = ball.get();
        if (tempMeter) tempMeter->AddBall(front);
        balls.push_back(std::move(ball));
        start->Launch(front);
        // Launch enters the start tile like any tile, which scores its value once more.
        ScorePanel::Instance().AddScore(start->GetValue());
    }
}

void PlayScreen::PenalizeUnused() {
    std::vector<std::unique_ptr<Animation>> effects;
    int total = 0;
    for (const Tile* tile : board.UnenteredPieces()) {
        auto effect = std::make_unique<Animation>(Picture("images/pipes/cursor.png"));
        effect->AddFrames("images/animations/penalty-", 1, kPenaltyFrames);
        effect->SetPosition(tile->GetX(), tile->GetY());
        effect->SetFrameRate(15);
        effect->Start(1);
        effects.push_back(std::move(effect));
        total = static_cast<int>(static_cast<float>(total) + static_cast<float>(tile->GetValue()) * 0.5f);
    }
    if (total == 0) return;

    ScorePanel& score = ScorePanel::Instance();
    score.ShowNotice(-total, "Unused");
    const Uint32 shownAt = GameClock::Now();
    Draw();
    // The difference, not the end time, so a show that runs across the clock's wrap still lasts.
    while (GameClock::Now() - shownAt < kPenaltyShowMs) {
        score.Tick();
        for (const std::unique_ptr<Animation>& effect : effects) effect->Animate();
        FrameDelay(StatePlay);
    }
}

// The game clock stands still, so the timer, the coolant, notices and animations go on from where they stood.
// The loop waits a frame at a time, which keeps the music going and leaves the processor alone.
bool PlayScreen::StayPaused() {
    GameClock::Pause();
    pauseOverlay.Show();
    bool quitRequested = false;
    while (intents.IsPaused()) {
        FrameDelay(StatePlay);
        const PlayInput::PauseEnd end = input.ReadPausedFrame();
        if (end != PlayInput::PauseEnd::None) intents.Resume();
        quitRequested = end == PlayInput::PauseEnd::Quit;
    }
    pauseOverlay.Hide();
    GameClock::Resume();
    return quitRequested;
}

void PlayScreen::ShowOverheated() {
    PlaySound("sounds/siren.wav", 1);
    Fader(Picture("images/overheated.png")).Run(intents.EndPicturesWait());
}

void PlayScreen::ShowGameOver() {
    PlaySound("sounds/siren.wav", 1);
    Fader(Picture("images/gameover.png")).Run(intents.EndPicturesWait());
}

bool PlayScreen::AnyFrontOverheated() const {
    return std::any_of(balls.begin(), balls.end(), [](const std::unique_ptr<Ball>& ball) {
        return ball->GetTemperature() >= rules::kOverheated;
    });
}

int PlayScreen::Leave() {
    ScorePanel::Instance().RestoreLevelStart();
    ClearLevelState();
    return 0;
}

int PlayScreen::EndLevel(Level* level) {
    PenalizeUnused();
    bool won = true;
    for (const std::unique_ptr<Ball>& ball : balls) won = won && ball->GetTemperature() == 0;
    if (won) {
        level->AddWin();
    } else {
        ScorePanel::Instance().RestoreLevelStart();
        ShowGameOver();
    }
    ClearLevelState();
    return 1;
}
