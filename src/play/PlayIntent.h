#pragma once

#include <ostream>

// One thing a player wants done on the play screen. The player's input turns a frame's keys, buttons, stick
// and pointer into a list of these; a bot hands in its own. The play screen applies them in order, by the
// same rules whoever asked.
struct PlayIntent {
    enum class Kind {
        MoveBy,       // the cursor one step by (x, y); a step off the board is refused
        PointAt,      // the cursor to the cell (x, y), as the pointer does
        PointAndLay,  // the pointer let go on the cell (x, y): there, and the piece laid when the cursor got
                      // there
        Lay,          // the current piece on the cursor's cell
        Hurry,        // the coolant on at full speed, once it runs
        Pause,        // the game stands still until the player resumes
        AskToLeave,   // "Leave game?"; yes leaves the level
        WinNow,       // the debug key: the level counts as won at once
        IgnoreLeaks,  // the debug key: from now on a leak does not end the level
    };

    Kind kind = Kind::Lay;
    int x = 0;  // MoveBy: the columns to step; PointAt, PointAndLay: the column
    int y = 0;  // MoveBy: the rows to step; PointAt, PointAndLay: the row

    static PlayIntent MoveBy(int dx, int dy) { return {Kind::MoveBy, dx, dy}; }
    static PlayIntent PointAt(int column, int row) { return {Kind::PointAt, column, row}; }
    static PlayIntent PointAndLay(int column, int row) { return {Kind::PointAndLay, column, row}; }
    static PlayIntent Lay() { return {Kind::Lay}; }
    static PlayIntent Hurry() { return {Kind::Hurry}; }
    static PlayIntent Pause() { return {Kind::Pause}; }
    static PlayIntent AskToLeave() { return {Kind::AskToLeave}; }
    static PlayIntent WinNow() { return {Kind::WinNow}; }
    static PlayIntent IgnoreLeaks() { return {Kind::IgnoreLeaks}; }

    // Whether applying it may end the level; the input reads no further events in that frame until it knows.
    bool MayEndLevel() const { return kind == Kind::AskToLeave || kind == Kind::WinNow; }

    bool operator==(const PlayIntent& other) const {
        return kind == other.kind && x == other.x && y == other.y;
    }
    bool operator!=(const PlayIntent& other) const { return !(*this == other); }
};

// For test messages: "MoveBy(1,0)", "Lay" ...
inline std::ostream& operator<<(std::ostream& out, const PlayIntent& intent) {
    static const char* const names[] = {"MoveBy", "PointAt",    "PointAndLay", "Lay",        "Hurry",
                                        "Pause",  "AskToLeave", "WinNow",      "IgnoreLeaks"};
    out << names[static_cast<int>(intent.kind)];
    const bool placed = intent.kind == PlayIntent::Kind::MoveBy || intent.kind == PlayIntent::Kind::PointAt ||
                        intent.kind == PlayIntent::Kind::PointAndLay;
    if (placed) out << "(" << intent.x << "," << intent.y << ")";
    return out;
}
