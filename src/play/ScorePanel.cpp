#include "play/ScorePanel.h"

#include <SDL/SDL_ttf.h>

#include "core/GameClock.h"
#include "media/ResourceManager.h"
#include "media/SurfaceTools.h"

namespace {

constexpr Uint32 kNoticeMs = 3000;
constexpr Uint32 kNoticePhaseMs = 300;

std::string AmountText(int amount) {
    if (amount < 0) return "minus " + std::to_string(-static_cast<long long>(amount));
    return std::to_string(amount);
}

}  // namespace

ScorePanel& ScorePanel::Instance() {
    static ScorePanel* instance = new ScorePanel();  // lives until the process ends
    return *instance;
}

ScorePanel::ScorePanel() : Label(0, 0, ""), score(Score::Instance()) {
    ResourceManager& resources = ResourceManager::Instance();
    SetImage(resources.GetImage("images/backgrounds/score.png"));
    SetBonusImage(resources.GetImage("images/bonus.png"));
    SetPenaltyImage(resources.GetImage("images/penalty.png"));
    SetFont("LCD");
    SetColor(SDL_Color{0, 255, 0, 0});
    score.SetListener(this);
    // Shown from the start, whether a saved score was loaded before the panel was built or a first game
    // starts with none, rather than a blank panel.
    OnScoreChanged(score.GetValue());
}

ScorePanel::~ScorePanel() { score.SetListener(nullptr); }

void ScorePanel::OnScoreChanged(int value) { SetText(std::to_string(value)); }

void ScorePanel::OnNotice(int points, const std::string& caption) {
    ResourceManager& resources = ResourceManager::Instance();
    resources.PlaySound(points <= 0 ? "sounds/penalty.wav" : "sounds/bonus.wav", 1);
    noticeShowing = true;
    noticeStart = GameClock::Now();
    noticeText.reset();
    if (TTF_Font* font = resources.GetFont(GetFontName())) {
        noticeText.reset(TTF_RenderText_Solid(font, caption.c_str(), GetColor()));
    }
    noticeNumber.reset();
    if (TTF_Font* font = resources.GetFont(kNumberFont)) {
        noticeNumber.reset(TTF_RenderText_Solid(font, AmountText(points).c_str(), GetColor()));
    }
    noticeAmount = points;
}

void ScorePanel::SetBonusImage(SDL_Surface* source) { bonusImage = ConvertForDisplay(source, screen); }

void ScorePanel::SetPenaltyImage(SDL_Surface* source) { penaltyImage = ConvertForDisplay(source, screen); }

void ScorePanel::Tick() {
    if (noticeShowing) {
        Draw();
    } else {
        Refresh();
    }
}

void ScorePanel::Draw() {
    if (!noticeShowing) {
        Label::Draw();
        return;
    }
    const Uint32 elapsed = GameClock::Now() - noticeStart;
    if (elapsed > kNoticeMs) {
        // The notice's own score change left the panel dirty, so the next Tick shows the plain score.
        noticeShowing = false;
        return;
    }
    DrawNotice(elapsed);
}

void ScorePanel::DrawNotice(Uint32 elapsed) {
    Blit();
    const bool picturePhase = (elapsed / kNoticePhaseMs) % 2 == 1;
    if (picturePhase) {
        DrawCentred(noticeAmount > 0 ? bonusImage.get() : penaltyImage.get());
    } else {
        DrawCentred(noticeText.get());
    }
    DrawNoticeAmount();
    Update();
}

void ScorePanel::DrawCentred(SDL_Surface* picture) {
    if (!picture || !screen) return;
    BlitCentred(picture, screen, rect.x + GetWidth() / 2, rect.y + GetHeight() / 2);
}

// The points stay at the top edge of the screen while caption and picture take turns below them.
void ScorePanel::DrawNoticeAmount() {
    if (!noticeNumber || !screen) return;
    BlitCentred(noticeNumber.get(), screen, rect.x + GetWidth() / 2, noticeNumber->h / 2);
}
