#pragma once

#include <SDL/SDL.h>

#include <memory>
#include <string>

#include "levels/CampaignGrid.h"
#include "levels/Level.h"
#include "levels/MapLevelInfo.h"
#include "levels/MapNotice.h"
#include "media/OwnedSurface.h"
#include "media/Sprite.h"
#include "storage/ProgressKeeper.h"
#include "storage/ProgressRecord.h"

class Animation;
class Label;
class MapCursor;

// The campaign map: the screen on which the player moves a cursor (MapCursor) over the campaign's grid of
// levels (CampaignGrid, which owns them) and chooses the next level to play. The levels' progress and the
// score are kept in a file, "levels.sav" in the working folder unless told otherwise, by its ProgressKeeper,
// whose notices the map shows.
class LevelMap : public Sprite {
public:
    static constexpr int kColumns = CampaignGrid::kColumns;
    static constexpr int kRows = CampaignGrid::kRows;

    LevelMap();
    ~LevelMap() override;

    // Takes the level into cell (x, y), both 0 to 9, destroying a level that stood there.
    void PlaceLevel(int x, int y, std::unique_ptr<Level> level);
    // Null outside the grid and for an empty cell.
    Level* GetLevel(int x, int y) const { return grid.GetLevel(x, y); }
    // The extra level the "d" key chooses: never on the map and never saved.
    Level* GetTestLevel() const { return testLevel.get(); }

    // Fills the empty grid with the 100 levels of the campaign, each chained to the one made before it.
    void BuildCampaign() { grid.BuildCampaign(); }

    // Where the progress is kept; "levels.sav" in the working folder unless set; folders missing on the way
    // are made by the first save.
    void SetProgressFile(const std::string& path) { progress.SetPath(path); }
    const std::string& GetProgressFile() const { return progress.GetPath(); }

    // Rewrites the progress file as a whole: the old content stays until the new one is safely on disk. A
    // file that could not be read or was damaged at loading is first kept aside (path.bad, numbered when
    // taken), never overwritten. False when it could not be written: one logged line, and the map tells the
    // player.
    bool SaveProgress();
    // Reads the progress file into the levels and the score. False (and one logged line) when there is no
    // file or it cannot be read: the campaign then stays as it is, and an unreadable file is kept aside at
    // the next save, which the map tells the player. A damaged file gives what it holds and is kept aside
    // too.
    bool LoadProgress();

    // What the map tells the player about the progress file, title and detail; empty when nothing. It shows
    // for a few seconds from the chooser's first frame.
    std::string GetNoticeText() const { return notice.GetText(); }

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
    using Cell = CampaignGrid::Cell;

    void BuildLabels();
    void BuildAnimations();

    ProgressRecord CurrentRecord() const;
    void ApplyRecord(const ProgressRecord& record);

    void PlaceCursorOnFirstUnwonLevel();
    std::string StatusText() const;
    Cell CursorCell() const;
    bool AnyInputActive() const;
    // True when the player has chosen or left; `chosen` is then the level or null.
    bool HandleEvents(Level** chosen);

    CampaignGrid grid;
    Level* pressedLevel = nullptr;  // borrowed from the grid
    std::unique_ptr<Level> testLevel;
    std::unique_ptr<Label> scoreCaption;
    std::unique_ptr<Label> statusLabel;
    std::unique_ptr<Animation> logo;
    std::unique_ptr<MapCursor> cursor;
    // Return or the confirm button asked to choose the level under the cursor; it stays asked until the
    // cursor stands on an open level.
    bool selectRequested = false;

    MapLevelInfo levelInfo;  // what the level under the cursor asks
    MapNotice notice;
    ProgressKeeper progress;  // shows its notices on `notice`, so it is declared after it
};
