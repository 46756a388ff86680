#pragma once

#include <SDL/SDL.h>

#include <string>

#include "media/Label.h"
#include "media/OwnedSurface.h"

// The player's running score for the whole campaign, shown in the play screen's top-left corner, and the
// notices of bonuses and penalties that flash over it for three seconds with a sound. Tiles and coolant
// fronts score through it; the play screen charges costs, sets the level's multiplier and takes a lost
// level's points back. One panel, built on first use and never destroyed.
class ScorePanel : public Label {
public:
    static ScorePanel& Instance();

    // The score never leaves nine digits, so no sum of points can overflow it.
    static constexpr int kMaxScore = 999999999;
    static constexpr int kMinScore = -kMaxScore;

    int GetScore() const { return score; }
    // Shows the new score at the next Refresh.
    void SetScore(int value);
    // Adds points times the multiplier (single precision, truncated toward zero); returns the new score, held
    // at kMinScore or kMaxScore rather than wrapping.
    int AddScore(int points);
    // Plays the bonus or penalty sound, shows the caption and the points for three seconds and adds the
    // points (times the multiplier; the notice shows them without it). A new notice replaces a running one.
    int ShowNotice(int points, const std::string& caption);
    void MarkLevelStart() { levelStartScore = score; }
    // Gives back everything scored since MarkLevelStart; returns the score.
    int RestoreLevelStart();
    void SetMultiplier(float factor) { multiplier = factor; }
    float GetMultiplier() const { return multiplier; }

    // Keep converted copies; the sources stay the caller's. Null keeps none.
    void SetBonusImage(SDL_Surface* source);
    void SetPenaltyImage(SDL_Surface* source);

    // Per frame: a running notice is drawn every frame, the plain panel only when it changed.
    void Tick();
    void Draw() override;

private:
    ScorePanel();
    ~ScorePanel() override;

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
    int score = 500;
    int levelStartScore = 500;
    float multiplier = 1.0f;
};
