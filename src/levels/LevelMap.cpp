#include "levels/LevelMap.h"

#include <sstream>

#include "core/AppState.h"
#include "core/Controls.h"
#include "core/FrameDelay.h"
#include "core/FreshButtons.h"
#include "core/JoystickLayout.h"
#include "core/QuitRequest.h"
#include "core/Score.h"
#include "core/WizHardware.h"
#include "levels/MapCursor.h"
#include "media/Animation.h"
#include "media/Display.h"
#include "media/Label.h"
#include "media/ResourceManager.h"

namespace {

constexpr int kFramesPerSecond = 20;
constexpr SDL_Color kWhite = {255, 255, 255, 0};

// Centred on `centreX` whatever the size of its background: the text is centred on that.
std::unique_ptr<Label> MakeWhiteLabel(int centreX, int y, const char* text) {
    auto label = std::make_unique<Label>(centreX, y, "images/backgrounds/transparent.png");
    label->SetPosition(centreX - label->GetWidth() / 2, y);
    label->SetFont("LCD");
    label->SetText(text);
    label->SetColor(kWhite);
    return label;
}

}  // namespace

LevelMap::LevelMap() : Sprite(nullptr) {
    progress.SetNoticeHandler(
        [this](const std::string& title, const std::string& detail) { notice.Show(title, detail); });
    ResourceManager& resources = ResourceManager::Instance();
    SetImage(resources.GetImage("images/backgrounds/chooser.png"));
    levelInfo.SetBackground(GetSurface());
    testLevel = std::make_unique<Level>();
    testLevel->AddPieces("vertical", 1);
    testLevel->AddPieces("horizontal", 1);
    testLevel->AddPieces("corners", 4);
    testLevel->AddPieces("cross", 1);
    BuildLabels();
    BuildAnimations();
}

LevelMap::~LevelMap() = default;

void LevelMap::BuildLabels() {
    // In the middle of the strip, so that the longest status, "unfinished", stays on its panel.
    scoreCaption = MakeWhiteLabel(CampaignGrid::kLeft / 2, 195, "Score:");
    statusLabel = MakeWhiteLabel(CampaignGrid::kLeft / 2, 210, "-");
}

void LevelMap::BuildAnimations() {
    cursor = std::make_unique<MapCursor>(CampaignGrid::kLeft, kColumns, kRows);
    // The emblem turns one way and back, then the other way and back.
    logo = std::make_unique<Animation>(ResourceManager::Instance().GetImage(MapCursor::kImage));
    const std::string logoFrames = "images/animations/logo-";
    logo->AddFrames(logoFrames, 1, 19);
    logo->AddFrames(logoFrames, 18, 1);
    logo->AddFrames(logoFrames, 20, 37);
    logo->AddFrames(logoFrames, 36, 20);
    logo->SetFrameRate(kFramesPerSecond);
    logo->SetPosition(CampaignGrid::kLeft / 2 - logo->GetWidth() / 2, logo->GetHeight() / 2);
}

void LevelMap::PlaceLevel(int x, int y, std::unique_ptr<Level> level) {
    // Nothing may keep pointing at the level being replaced.
    if (pressedLevel && pressedLevel == grid.GetLevel(x, y)) pressedLevel = nullptr;
    grid.PlaceLevel(x, y, std::move(level));
}

// ---- The progress file ----

ProgressRecord LevelMap::CurrentRecord() const {
    ProgressRecord record;
    grid.ForEachLevel([&record](Level& level, int, int) { record.levels.push_back(level.GetRecord()); });
    record.score = Score::Instance().GetValue();
    return record;
}

void LevelMap::ApplyRecord(const ProgressRecord& record) {
    std::size_t next = 0;
    grid.ForEachLevel([&](Level& level, int, int) { level.SetRecord(record.levels[next++]); });
    Score::Instance().SetValue(record.score);
}

bool LevelMap::SaveProgress() { return progress.Save(CurrentRecord()); }

bool LevelMap::LoadProgress() {
    ProgressRecord record = CurrentRecord();
    if (!progress.Load(&record)) return false;
    ApplyRecord(record);
    return true;
}

// ---- The chooser screen ----

void LevelMap::Draw() {
    SDL_FillRect(screen, nullptr, 0);
    Blit();
    grid.ForEachLevel([](Level& level, int, int) { level.Draw(); });
    cursor->Draw();
    scoreCaption->Draw();
    statusLabel->Draw();
    levelInfo.Draw();
    logo->Draw();
    Display::Instance().MarkAllChanged();
}

void LevelMap::UpdateFrame() {
    Refresh();
    cursor->Animate();
    scoreCaption->Refresh();
    statusLabel->Refresh();
    logo->Animate();
    levelInfo.Refresh();
    // The frame a notice ends, the full redraw takes it away.
    if (notice.Draw(screen)) MarkDirty();
}

Level* LevelMap::ChooseLevel() {
    WizHardware::Instance();  // maps the handheld's key registers before they are first needed
    if (!grid.GetFirstLevel()) return nullptr;
    PlaceCursorOnFirstUnwonLevel();
    selectRequested = false;
    cursor->ClearHeld();
    // A release whose press came before the map was shown (the answer to "Leave game?", say) picks nothing.
    pressedLevel = nullptr;
    MarkDirty();
    cursor->Start();
    logo->Start(-1);
    // A button still held from the screen before, or stuck, neither leaves nor chooses.
    FreshButtons buttons(Controls::Instance());
    for (;;) {
        if (AnyInputActive()) MarkDirty();
        // Only a changed text is rendered again; a full redraw of the map shows the label anyway.
        const std::string status = StatusText();
        if (status != statusLabel->GetText()) statusLabel->SetText(status.c_str());
        levelInfo.Show(grid.OpenLevelIn(CursorCell()));
        UpdateFrame();
        FrameDelay(StateLevelMap);
        if (buttons.IsDown(kButtonBack) || buttons.IsDown(kButtonLeave)) break;
        cursor->ReadControls();
        if (buttons.IsDown(kButtonConfirm)) selectRequested = true;
        Level* chosen = nullptr;
        if (HandleEvents(&chosen)) {
            cursor->Stop();
            return chosen;
        }
        cursor->StepHeld();
        // A select on a locked cell stays pending: the cursor's next stop on an open level chooses it.
        if (selectRequested) {
            if (Level* level = grid.OpenLevelIn(CursorCell())) {
                cursor->Stop();
                return level;
            }
        }
    }
    cursor->Stop();
    return nullptr;
}

int LevelMap::GetCursorX() const { return cursor->GetX(); }
int LevelMap::GetCursorY() const { return cursor->GetY(); }
const std::string& LevelMap::GetStatusText() const { return statusLabel->GetText(); }

void LevelMap::PlaceCursorOnFirstUnwonLevel() {
    cursor->PlaceOn(0, 0);
    // The last open, unwon level in column order; in the campaign there is only one.
    grid.ForEachLevel([this](Level& level, int x, int y) {
        if (level.GetCompletions() == 0 && level.IsUnlocked()) cursor->PlaceOn(x, y);
    });
}

std::string LevelMap::StatusText() const {
    const Level* level = grid.OpenLevelIn(CursorCell());
    if (!level) return "unfinished";
    const int completions = level->GetCompletions();
    if (completions == 0) return "normal";
    // The factor the level's points will be worth, written as a stream writes a float: 0.9x ... 0x.
    std::ostringstream text;
    text << Score::ReplayMultiplier(completions) << "x";
    return text.str();
}

// The cell under the cursor's top-left pixel, one pixel in from its corner.
LevelMap::Cell LevelMap::CursorCell() const {
    return grid.PointerCell(cursor->GetX() + 1, cursor->GetY() + 1);
}

bool LevelMap::AnyInputActive() const { return selectRequested || cursor->AnyHeld(); }

bool LevelMap::HandleEvents(Level** chosen) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_KEYDOWN:
                if (cursor->OnKeyDown(event.key.keysym.sym)) break;
                switch (event.key.keysym.sym) {
                    case SDLK_RETURN:
                        selectRequested = true;
                        break;
                    case SDLK_ESCAPE:
                    case SDLK_q:
                    case SDLK_F10:
                        *chosen = nullptr;
                        return true;
                    case SDLK_d:
                        *chosen = testLevel.get();
                        return true;
                    default:
                        break;
                }
                break;
            case SDL_KEYUP:
                cursor->OnKeyUp(event.key.keysym.sym);
                break;
            case SDL_MOUSEBUTTONDOWN: {
                if (IsWheelButton(event.button.button)) break;
                const Cell cell = grid.PointerCell(event.button.x, event.button.y);
                pressedLevel = grid.GetLevel(cell.x, cell.y);
                break;
            }
            case SDL_MOUSEBUTTONUP: {
                if (IsWheelButton(event.button.button)) break;
                // Press and release must both be on the same open level.
                const Cell cell = grid.PointerCell(event.button.x, event.button.y);
                Level* level = grid.OpenLevelIn(cell);
                if (level && level == pressedLevel) {
                    *chosen = level;
                    return true;
                }
                break;
            }
            case SDL_QUIT:
                // The game ends after the map, not just the map.
                NoteQuitRequest();
                *chosen = nullptr;
                return true;
            default:
                break;
        }
    }
    return false;
}
