#include "play/PlayScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>

#include "core/AppState.h"
#include "core/Controls.h"
#include "core/FrameDelay.h"
#include "core/FreshButtons.h"
#include "core/Log.h"
#include "core/QuitRequest.h"
#include "core/WizHardware.h"
#include "levels/Level.h"
#include "media/Animation.h"
#include "media/Fader.h"
#include "media/OwnedSurface.h"
#include "media/ResourceManager.h"
#include "play/LevelTimer.h"
#include "play/PieceQueue.h"
#include "play/ScorePanel.h"
#include "play/TempMeter.h"
#include "screens/HelpPages.h"
#include "screens/YesNoDialog.h"
#include "tiles/Ball.h"
#include "tiles/EmptyTile.h"
#include "tiles/Side.h"
#include "tiles/StartTile.h"
#include "tiles/Tile.h"
#include "tiles/TileFactory.h"

namespace {

constexpr int kBoardLeft = 80;  // the instruments' strip
constexpr Uint32 kLayingTime = 25000;
constexpr int kOverheated = 2000;
constexpr Uint32 kPenaltyShowMs = 3000;
constexpr int kCursorFrames = 20;
constexpr int kShieldFrames = 17;
constexpr int kPenaltyFrames = 15;

// Preset pieces go on random inner cells that keep them apart. A level whose pieces have blocked every such
// cell is placed again from scratch, and as a last resort a piece may stand next to another.
constexpr int kCellTries = 1000;
constexpr int kPlacementRestarts = 20;

// Joystick buttons as the handheld's driver numbers them.
constexpr int kButtonFastForward = 0;
constexpr int kButtonPlace = 2;
constexpr int kButtonFastForwardLeft = 4;
constexpr int kButtonFastForwardRight = 5;
constexpr int kButtonLeave = 6;
constexpr int kAxisHorizontal = 0;
constexpr int kAxisVertical = 1;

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

PlayScreen::PlayScreen() : Sprite(nullptr), display(ResourceManager::Instance().GetScreen()) {
    BuildBoard();
    SetImage(Picture("images/backgrounds/play.png"));
    timer = std::make_unique<LevelTimer>(kLayingTime);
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

Tile* PlayScreen::GetTile(int column, int row) const {
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return nullptr;
    return board[column][row].get();
}

std::vector<const Animation*> PlayScreen::GetShields() const {
    std::vector<const Animation*> standing;
    for (const std::unique_ptr<Animation>& shield : shields) {
        if (shield) standing.push_back(shield.get());
    }
    return standing;
}

// ---- The board ----

void PlayScreen::BuildBoard() {
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            board[column][row] = std::make_unique<EmptyTile>();
            Tile& tile = *board[column][row];
            tile.SetPosition(kBoardLeft + column * tile.GetWidth(), row * tile.GetHeight());
        }
    }
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) LinkCell(column, row);
    }
    cursorX = 0;
    cursorY = 0;
    // They pointed into the old board.
    startTiles.clear();
    fixedPieces.clear();
    shields.clear();
}

void PlayScreen::PutTile(int column, int row, std::unique_ptr<Tile> tile) {
    board[column][row] = std::move(tile);
    LinkCell(column, row);
}

void PlayScreen::LinkCell(int column, int row) {
    Tile* tile = board[column][row].get();
    struct Link {
        int side, dx, dy;
    };
    for (const Link link : {Link{Up, 0, -1}, Link{Right, 1, 0}, Link{Down, 0, 1}, Link{Left, -1, 0}}) {
        Tile* neighbour = GetTile(column + link.dx, row + link.dy);
        tile->SetNeighbour(link.side, neighbour);
        if (neighbour) neighbour->SetNeighbour(Opposite(link.side), tile);
    }
}

void PlayScreen::PlaceBoardPieces(const Level* level) {
    for (int restart = 0; restart <= kPlacementRestarts; ++restart) {
        if (TryPlaceBoardPieces(*level, restart == kPlacementRestarts)) return;
        BuildBoard();
    }
}

bool PlayScreen::TryPlaceBoardPieces(const Level& level, bool crowdIfNeeded) {
    for (const std::string& name : level.GetBoardPieces()) {
        int x = 0;
        int y = 0;
        if (!ChooseApartCell(x, y)) {
            if (!crowdIfNeeded) return false;
            if (!FindFreeInnerCell(x, y)) {
                Log(0) << "ERROR: no free inner cell left for the preset piece " << name << std::endl;
                continue;
            }
            Log(0) << "ERROR: no cell keeps the preset piece " << name
                   << " apart from the others; it goes to " << x << ":" << y << std::endl;
        }
        PlaceBoardPiece(name, x, y);
    }
    return true;
}

bool PlayScreen::ChooseApartCell(int& x, int& y) const {
    for (int tries = 0; tries < kCellTries; ++tries) {
        x = rand() % 8 + 1;
        y = rand() % 8 + 1;
        const Tile& tile = *board[x][y];
        if (tile.GetValue() == 0 && !tile.HasValuedNeighbour()) return true;
    }
    return false;
}

bool PlayScreen::FindFreeInnerCell(int& x, int& y) const {
    for (x = 1; x < kColumns - 1; ++x) {
        for (y = 1; y < kRows - 1; ++y) {
            if (board[x][y]->GetValue() == 0) return true;
        }
    }
    return false;
}

void PlayScreen::PlaceBoardPiece(const std::string& name, int x, int y) {
    std::unique_ptr<Tile> piece = TileFactory::Create(name);
    if (!piece) {
        Log(0) << "ERROR: TileFactory couldn't create " << name << std::endl;
        return;
    }
    Tile* placed = piece.get();
    if (name != "rock") fixedPieces.push_back(placed);
    const Tile& replaced = *board[x][y];
    const int left = kBoardLeft + x * replaced.GetWidth();
    const int top = y * replaced.GetHeight();
    placed->SetPosition(left, top);
    placed->SetReplaceable(false);
    PutTile(x, y, std::move(piece));
    if (name != "rock" && name != "start") shields.push_back(MakeShield(left, top));
    if (name == "start") {
        if (auto* start = dynamic_cast<StartTile*>(placed)) startTiles.push_back(start);
    }
}

// The shield swings back and forth: frames 1 to 17, then 16 down to 1.
std::unique_ptr<Animation> PlayScreen::MakeShield(int x, int y) const {
    auto shield = std::make_unique<Animation>(Picture("images/backgrounds/transparent.png"));
    shield->AddFrames("images/animations/shield-", 1, kShieldFrames);
    shield->AddFrames("images/animations/shield-", kShieldFrames - 1, 1);
    shield->SetPosition(x, y);
    shield->SetFrameRate(20);
    shield->Start(-1);
    return shield;
}

std::unique_ptr<Tile> PlayScreen::MakePreview() const {
    std::unique_ptr<Tile> small = TileFactory::Create("empty");
    if (small) small->SetImage(ScaledCopy(currentPiece ? currentPiece->GetSurface() : nullptr, 0.6).get());
    return small;
}

// ---- Cursor and laying ----

bool PlayScreen::MoveCursor(int x, int y) {
    if (x < 0 || x >= kColumns || y < 0 || y >= kRows) return false;
    if (Tile* under = board[cursorX][cursorY].get()) {
        under->Draw();  // wipes the cursor off it
    } else {
        Log(0) << "ERROR: NULL Tile on pos " << cursorX << ":" << cursorY << std::endl;
    }
    cursorX = x;
    cursorY = y;
    if (!currentPiece) return false;

    const int width = currentPiece->GetWidth();
    const int height = currentPiece->GetHeight();
    const auto centreX = static_cast<int>(kBoardLeft + (x + 0.5) * width);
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
    Tile& target = *board[cursorX][cursorY];
    // A queue that deals nothing leaves nothing to lay.
    if (!currentPiece || !target.IsReplaceable()) {
        PlaySound("sounds/chip.wav", 1);
        return;
    }
    if (target.GetValue() != 0) {
        ScorePanel& score = ScorePanel::Instance();
        const int half = target.GetValue() / 2;
        if (half > score.GetScore()) {
            PlaySound("sounds/chip.wav", 1);
            return;
        }
        PlaySound("sounds/possiblelazer.wav", 1);
        score.AddScore(-half);
    }
    preview.reset();
    Tile& laid = *currentPiece;
    laid.SetPosition(kBoardLeft + cursorX * laid.GetWidth(), cursorY * laid.GetHeight());
    laid.Blit();
    PutTile(cursorX, cursorY, std::move(currentPiece));

    currentPiece = queue ? queue->Take() : nullptr;
    preview = MakePreview();
    MoveCursor(cursorX, cursorY);
}

// ---- Frames ----

bool PlayScreen::UpdateFrame() {
    Refresh();
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            Tile& tile = *board[column][row];
            tile.Tick();
            if (tile.GetLeakSide() != 0) return false;
        }
    }
    for (Tile* piece : fixedPieces) piece->Blit();
    for (std::unique_ptr<Animation>& shield : shields) {
        if (!shield) continue;
        const bool reached =
            std::any_of(balls.begin(), balls.end(), [&shield](const std::unique_ptr<Ball>& ball) {
                return shield->Contains(ball->GetX(), ball->GetY());
            });
        if (reached) {
            shield.reset();
        } else {
            shield->Animate();
        }
    }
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
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) board[column][row]->Draw();
    }
    for (const std::unique_ptr<Animation>& shield : shields) {
        if (shield) shield->Draw();
    }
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
    if (display) SDL_Flip(display);
}

void PlayScreen::ClearLevelState() {
    balls.clear();
    shields.clear();
    fixedPieces.clear();
    tempMeter.reset();
    heldDirections.Clear();
    cursor->Stop();
    queueCursor->Stop();
    SDL_ShowCursor(1);
}

// ---- Playing a level ----

int PlayScreen::Play(Level* level) {
    SetUpLevel(level);
    bool continuing = true;
    bool keepGoing = false;  // "i": a leak no longer ends the level
    bool paused = false;
    // Button 6 held since before the level (or stuck on a pad that is gone) does not keep asking to leave.
    FreshButtons buttons(Controls::Instance());
    while (continuing || keepGoing) {
        // The window closed on a screen that could not ask (a help page, the pause): the game is ending.
        if (IsQuitNoted()) return Leave();
        if (paused) {
            // No frame delay while paused: the loop only watches for the key that resumes.
            paused = !ResumeRequested();
            // Arrow keys let go during the pause were never seen released.
            if (!paused) heldDirections.Clear();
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
        ReadAxes();
        ReadButtons();
        if (buttons.IsDown(kButtonLeave) && ConfirmLeave()) return Leave();
        switch (HandleEvents(level, keepGoing, paused)) {
            case Verdict::Leave:
                return Leave();
            case Verdict::Won:
                return 1;
            case Verdict::Play:
                break;
        }
        StepHeldDirections();
    }
    return EndLevel(level);
}

void PlayScreen::SetUpLevel(Level* level) {
    queue.reset();
    currentPiece.reset();
    preview.reset();
    ClearLevelState();
    queue = std::make_unique<PieceQueue>(level);
    tempMeter = std::make_unique<TempMeter>(32, 30);
    BuildBoard();
    PlaceBoardPieces(level);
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
    score.SetMultiplier(1.0f + static_cast<float>(level->GetCompletions()) / -10.0f);
    cursor->Start(-1);
    queueCursor->Start(-1);
    SDL_ShowCursor(0);
    SDL_Delay(150);
    // A press held over from the campaign map or the help pages (or a button stuck on a pad that is gone)
    // lays nothing until it has been let go.
    placeLatch = Controls::Instance().IsButtonDown(kButtonPlace) ? 1 : 0;
}

void PlayScreen::StartFlow(const Level* level) {
    PlaySound("sounds/alarm.wav", 3);
    for (StartTile* start : startTiles) {
        auto ball = std::make_unique<Ball>(level->GetInitialTemperature());
        Ball* front = ball.get();
        if (tempMeter) tempMeter->AddBall(front);
        balls.push_back(std::move(ball));
        start->Launch(front);
        // Launch enters the start tile like any tile, which scores its value once more.
        ScorePanel::Instance().AddScore(start->GetValue());
    }
}

bool PlayScreen::ConfirmLeave() {
    YesNoDialog dialog;
    const bool leave = dialog.Ask("Leave game?") != 0;
    // Arrow keys let go while the question was open were never seen released.
    heldDirections.Clear();
    if (leave) PlaySound("sounds/exit.wav", 1);
    Draw();  // takes the question box off the screen
    return leave;
}

void PlayScreen::PenalizeUnused() {
    std::vector<std::unique_ptr<Animation>> effects;
    int total = 0;
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            const Tile& tile = *board[column][row];
            if (!tile.IsReplaceable() || tile.GetValue() == 0) continue;
            auto effect = std::make_unique<Animation>(Picture("images/pipes/cursor.png"));
            effect->AddFrames("images/animations/penalty-", 1, kPenaltyFrames);
            effect->SetPosition(tile.GetX(), tile.GetY());
            effect->SetFrameRate(15);
            effect->Start(1);
            effects.push_back(std::move(effect));
            total = static_cast<int>(static_cast<float>(total) + static_cast<float>(tile.GetValue()) * 0.5f);
        }
    }
    if (total == 0) return;

    ScorePanel& score = ScorePanel::Instance();
    score.ShowNotice(-total, "Unused");
    const Uint32 shownAt = SDL_GetTicks();
    Draw();
    while (SDL_GetTicks() < shownAt + kPenaltyShowMs) {
        score.Tick();
        for (const std::unique_ptr<Animation>& effect : effects) effect->Animate();
        FrameDelay(StatePlay);
    }
}

void PlayScreen::ShowOverheated() {
    PlaySound("sounds/siren.wav", 1);
    Fader(Picture("images/overheated.png")).Run(true);
}

void PlayScreen::ShowGameOver() {
    PlaySound("sounds/siren.wav", 1);
    Fader(Picture("images/gameover.png")).Run(true);
}

// ---- The play loop's input ----

void PlayScreen::ReadAxes() {
    const Controls& controls = Controls::Instance();
    heldDirections.ReadAxes(controls.GetAxis(kAxisVertical), controls.GetAxis(kAxisHorizontal));
    heldDirections.ReadHat(controls.GetHat());
}

void PlayScreen::ReadButtons() {
    Controls& controls = Controls::Instance();
    const bool hurry = controls.IsButtonDown(kButtonFastForwardRight) ||
                       controls.IsButtonDown(kButtonFastForwardLeft) ||
                       controls.IsButtonDown(kButtonFastForward);
    if (hurry && fastForwardLatch == 0 && !balls.empty()) {
        fastForwardLatch = 1;
        ResourceManager::Instance().SetFastForward(true);
    }
    if (!controls.IsButtonDown(kButtonFastForwardRight)) fastForwardLatch = 0;

    if (controls.IsButtonDown(kButtonPlace)) {
        if (placeLatch == 0) {
            placeLatch = 1;
            PlacePiece();
        }
    } else {
        placeLatch = 0;
    }
}

PlayScreen::Verdict PlayScreen::HandleEvents(Level* level, bool& keepGoing, bool& paused) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Verdict verdict = Verdict::Play;
        switch (event.type) {
            case SDL_KEYDOWN:
                verdict = HandleKey(event.key.keysym.sym, level, keepGoing, paused);
                break;
            case SDL_KEYUP:
                heldDirections.OnKeyUp(event.key.keysym.sym);
                break;
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                HandlePointer(event);
                break;
            case SDL_QUIT:
                if (ConfirmLeave()) verdict = Verdict::Leave;
                break;
            default:
                break;
        }
        if (verdict != Verdict::Play) return verdict;
    }
    return Verdict::Play;
}

// Backspace (the level is won at once) and "i" (a leak no longer ends the level) are the debug keys, kept
// in the released game on purpose: they let a tester reach any level's end, or watch the coolant run on,
// without playing the level out.
PlayScreen::Verdict PlayScreen::HandleKey(SDLKey key, Level* level, bool& keepGoing, bool& paused) {
    switch (key) {
        case SDLK_BACKSPACE:
            level->SetCompletions(-1);
            return Verdict::Won;
        case SDLK_TAB:
            if (!balls.empty()) ResourceManager::Instance().SetFastForward(true);
            break;
        case SDLK_RETURN:
        case SDLK_SPACE:
            PlacePiece();
            break;
        case SDLK_i:
            keepGoing = true;
            break;
        case SDLK_p:
            paused = true;
            break;
        case SDLK_q:
            if (ConfirmLeave()) return Verdict::Leave;
            break;
        default:
            heldDirections.OnKeyDown(key);
            break;
    }
    return Verdict::Play;
}

// A pointer up to a cell's width left of the board still counts as column 0: the division truncates toward
// zero.
void PlayScreen::HandlePointer(const SDL_Event& event) {
    const Tile& reference = *board[0][0];
    const int width = reference.GetWidth();
    const int height = reference.GetHeight();
    if (width == 0 || height == 0) return;  // no tile picture: no cell to point at
    const bool motion = event.type == SDL_MOUSEMOTION;
    if (!motion && IsWheelButton(event.button.button)) return;
    const int x = motion ? event.motion.x : event.button.x;
    const int y = motion ? event.motion.y : event.button.y;
    if (MoveCursor((x - kBoardLeft) / width, y / height) && event.type == SDL_MOUSEBUTTONUP) PlacePiece();
}

bool PlayScreen::ResumeRequested() {
    bool resume = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_p) resume = true;
        if (event.type == SDL_QUIT) NoteQuitRequest();
    }
    return resume;
}

// MoveCursor refuses a step off the board, so the board's edge needs no test here.
void PlayScreen::StepHeldDirections() {
    heldDirections.StepDue(SDL_GetTicks(),
                           [this](int dx, int dy) { MoveCursor(cursorX + dx, cursorY + dy); });
}

bool PlayScreen::AnyFrontOverheated() const {
    return std::any_of(balls.begin(), balls.end(), [](const std::unique_ptr<Ball>& ball) {
        return ball->GetTemperature() >= kOverheated;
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
        level->SetCompletions(-1);
    } else {
        ScorePanel::Instance().RestoreLevelStart();
        ShowGameOver();
    }
    ClearLevelState();
    return 1;
}
