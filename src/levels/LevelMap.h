#pragma once

#include <SDL/SDL.h>

#include <memory>
#include <string>

#include "core/HeldDirections.h"
#include "levels/Level.h"
#include "media/Sprite.h"

class Animation;
class Label;
struct CampaignRow;

// The campaign: a 10 x 10 grid of levels right of an 80-pixel instrument strip, and the screen on which the
// player moves a cursor over it and chooses the next level to play. It owns the levels and keeps the player's
// progress in "levels.sav".
class LevelMap : public Sprite {
public:
    static constexpr int kColumns = 10;
    static constexpr int kRows = 10;

    LevelMap();
    ~LevelMap() override;

    // Takes the level into cell (x, y), both 0 to 9, destroying a level that stood there.
    void PlaceLevel(int x, int y, std::unique_ptr<Level> level);
    // Null outside the grid and for an empty cell.
    Level* GetLevel(int x, int y) const;
    // The extra level the "d" key chooses: never on the map and never saved.
    Level* GetTestLevel() const { return testLevel.get(); }

    // Fills the empty grid with the 100 levels of the campaign, each chained to the one made before it.
    void BuildCampaign();

    // Rewrites "levels.sav" as a whole: the old content stays until the new one is safely on disk. False (and
    // one logged line) when it could not be written.
    bool SaveProgress() const;
    // Reads "levels.sav" into the levels and the score; false (and one logged line) when it cannot be opened.
    bool LoadProgress();

    // The full redraw, ending with a flip of the display.
    void Draw() override;
    void UpdateFrame();

    // Runs the chooser until the player picks an open level (returned, borrowed) or leaves (null). Leaving by
    // closing the window also notes a quit request, which ends the game.
    Level* ChooseLevel();

    // Where the cursor stands (its top-left corner) and what the status label says.
    int GetCursorX() const;
    int GetCursorY() const;
    const std::string& GetStatusText() const;

private:
    struct Cell {
        int x, y;
    };

    void BuildLabels();
    void BuildAnimations();
    void ApplyRow(const CampaignRow& row, char previousStage, Level* level);

    void PlaceCursorOnFirstUnwonLevel();
    std::string StatusText() const;
    bool IsValid(const Cell& cell) const;
    Cell CursorCell() const;
    Cell PointerCell(int x, int y) const;
    Level* OpenLevelIn(const Cell& cell) const;
    bool AnyInputActive() const;
    void ReadAxes();
    // True when the player has chosen or left; `chosen` is then the level or null.
    bool HandleEvents(Level** chosen);
    void StepHeldDirections();

    Level* firstLevel = nullptr;    // borrowed from the grid; its icon size is the cell size
    Level* pressedLevel = nullptr;  // borrowed from the grid
    std::unique_ptr<Level> grid[kColumns][kRows];
    std::unique_ptr<Level> testLevel;
    std::unique_ptr<Label> scoreCaption;
    std::unique_ptr<Label> statusLabel;
    std::unique_ptr<Animation> logo;
    std::unique_ptr<Animation> cursor;
    int selectRequest = 0;
    HeldDirections heldDirections;
};
