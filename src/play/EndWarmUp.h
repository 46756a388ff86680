#pragma once

#include <cstddef>
#include <string>

// The level's end shows the unused pieces' penalty: a notice in two fonts and an animation on every unused
// piece. Loading its pictures and rendering its glyphs for the first time took a handheld frame several
// times over, so the play screen does that work ahead, one small piece a frame while the player lays. What
// the end shows is the same; its first frame then finds everything cached.
class EndWarmUp {
public:
    // What the penalty shows: the cursor's picture animated through the numbered frames, under the notice.
    static constexpr const char* kPenaltyPicture = "images/pipes/cursor.png";
    static constexpr const char* kPenaltyFramePrefix = "images/animations/penalty-";
    static constexpr int kPenaltyFrames = 15;
    static constexpr const char* kPenaltyCaption = "Unused";

    // From the first piece again: a new level may have dropped what the last one cached.
    void Restart() { next = 0; }
    // Does the next piece of the work, if any is left.
    void RunNext();
    bool IsDone() const;

private:
    // The picture files in the order they are loaded: the cursor's, then the frames.
    static std::string PictureFile(std::size_t index);

    std::size_t next = 0;
};
