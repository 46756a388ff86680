#pragma once

#include <SDL/SDL.h>

#include <string>

#include "core/Score.h"
#include "media/Label.h"
#include "media/OwnedSurface.h"

// The player's score (see Score) as the play screen shows it in its top-left corner, and the notices of
// bonuses and penalties that flash over it for three seconds with a sound. It listens to the score from the
// moment it is built, so whatever scores on the score, from any layer, shows here; its score operations are
// the score's own, for the play screen's convenience. One panel, built on first use and never destroyed.
class ScorePanel : public Label, private Score::Listener {
public:
    // The font of a notice's amount.
    static constexpr const char* kNumberFont = "LCD-small";

    static ScorePanel& Instance();

    int GetScore() const { return score.GetValue(); }
    // Shows the new score at the next Refresh.
    void SetScore(int value) { score.SetValue(value); }
    // See Score::Add.
    int AddScore(int points) { return score.Add(points); }
    // Plays the bonus or penalty sound, shows the caption and the points for three seconds and adds the
    // points (times the multiplier; the notice shows them without it). A new notice replaces a running one.
    int ShowNotice(int points, const std::string& caption) { return score.AddWithNotice(points, caption); }
    void MarkLevelStart() { score.MarkLevelStart(); }
    // Gives back everything scored since MarkLevelStart; returns the score.
    int RestoreLevelStart() { return score.RestoreLevelStart(); }
    void SetMultiplier(float factor) { score.SetMultiplier(factor); }
    float GetMultiplier() const { return score.GetMultiplier(); }

    // Keep converted copies; the sources stay the caller's. Null keeps none.
    void SetBonusImage(SDL_Surface* source);
    void SetPenaltyImage(SDL_Surface* source);

    // Per frame: a running notice is drawn every frame, the plain panel only when it changed.
    void Tick();
    void Draw() override;

private:
    ScorePanel();
    ~ScorePanel() override;

    void OnScoreChanged(int value) override;
    void OnNotice(int points, const std::string& caption) override;

    void DrawNotice(Uint32 elapsed);
    void DrawCentred(SDL_Surface* picture);
    void DrawNoticeAmount();

    OwnedSurface bonusImage;
    OwnedSurface penaltyImage;
    OwnedSurface noticeText;    // the rendered caption, null when none
    OwnedSurface noticeNumber;  // the rendered points, null when none
    Uint32 noticeStart = 0;     // game clock; meaningful only while a notice is showing
    bool noticeShowing = false;
    int noticeAmount = 0;  // without the multiplier
    Score& score;          // the process's one score, which outlives the panel
};
