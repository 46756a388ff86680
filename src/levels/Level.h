#pragma once

#include <memory>
#include <string>
#include <vector>

#include "media/Sprite.h"
#include "storage/ProgressRecord.h"

class Tile;

// One level of the campaign: what its play needs (the pieces the queue deals, the preset pieces on the board,
// the coolant's starting temperature, the help pages), its icon on the campaign map, its place in the unlock
// chain, and the player's record on it. The level map owns every level; everyone else borrows them.
class Level : public Sprite {
public:
    Level();
    // The campaign builder's way to make the next level: it inherits the predecessor's icon, piece mix, board
    // pieces, help flag and prerequisites, and nothing else.
    explicit Level(const Level* predecessor);

    // Appends `count` copies of `name`; a count of 0 or less appends nothing.
    void AddPieces(const std::string& name, int count);
    void ClearPieces() { pieceMix.clear(); }
    const std::vector<std::string>& GetPieceMix() const { return pieceMix; }

    void AddBoardPiece(const std::string& name) { boardPieces.push_back(name); }
    void ClearBoardPieces() { boardPieces.clear(); }
    const std::vector<std::string>& GetBoardPieces() const { return boardPieces; }

    void AddHelpImage(const std::string& file) { helpImages.push_back(file); }
    const std::vector<std::string>& GetHelpImages() const { return helpImages; }

    void SetInitialTemperature(int value) { initialTemperature = value; }
    int GetInitialTemperature() const { return initialTemperature; }
    // How many coolant fronts the level lets out: one from each start tile among its board pieces.
    int GetFrontCount() const;

    // The level's place in the campaign, 1 to 100; 0 for a level outside it (the test level).
    void SetNumber(int value) { number = value; }
    int GetNumber() const { return number; }

    // Borrowed; the level must be won once before this one opens.
    void AddPrerequisite(Level* level) { prerequisites.push_back(level); }
    void ClearPrerequisites() { prerequisites.clear(); }
    const std::vector<Level*>& GetPrerequisites() const { return prerequisites; }
    bool IsUnlocked() const;

    int GetCompletions() const { return completions; }
    // Stored as it is, but never more than 10.
    void SetCompletions(int count);
    // One more win, never more than 10 (a count above 10 read from the progress file drops to 10).
    void AddWin();

    bool IsHelpPending() const { return helpPending; }
    void ClearHelpPending() { helpPending = false; }

    // A new piece dealt at random from the mix, owned by the caller; null when the mix is empty or the tile
    // factory cannot make the name drawn.
    std::unique_ptr<Tile> DrawRandomPiece() const;

    // Invisible while locked, half transparent while open and never won, opaque once won.
    void Draw() override;

    // The level's line of the progress file, line feed included.
    std::string ToSaveString() const;
    // Takes one token of the progress file. False, with the level unchanged, for a token that does not start
    // with two lower-case letters; more than ten wins count as ten.
    bool FromSaveString(const std::string& token);
    // The player's record on this level, as the progress file keeps it.
    LevelRecord GetRecord() const;
    void SetRecord(const LevelRecord& record);

private:
    int completions = 0;
    bool helpPending = true;
    int initialTemperature = 0;
    int number = 0;
    std::vector<Level*> prerequisites;  // borrowed
    std::vector<std::string> pieceMix;
    std::vector<std::string> boardPieces;
    std::vector<std::string> helpImages;
};
