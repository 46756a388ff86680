/*
 * Holds the campaign as a list of differences and turns one row at a time into a finished level.
 * The rows and the piece mix stages are constant tables, each built on the first call of its
 * accessor and handed out by reference from then on. ApplyCampaignRow joins the two: it takes a
 * level that already carries its predecessor's content and adds what the row and its stage change.
 * Rows therefore have to be applied from the first onwards, each with the stage letter of the row
 * before it, or a level ends up with the wrong pieces.
 */
#include "levels/CampaignTable.h"

#include "levels/Level.h"
#include "media/ResourceManager.h"

// The number after a row is its place counted from 1, so rows[15] is level 16. Board pieces build
// up: level 1 sets "start", level 12 makes that start, straight, rock, level 13 brings it to five
// names, and level 16 drops them for seven of its own. A change to one row so reaches the later
// rows up to the next Replace. Each row needs a map cell of its own, since placing a second level
// in a cell destroys the first, which its successor still points to. Progress is saved in cell
// order, so moving a level gives it another cell's saved record.
const std::vector<CampaignRow>& CampaignTable() {
    // clang-format off
    static const std::vector<CampaignRow> rows = {
        {0, 0, 500, "horizontal-blue.png", {"level1-1.png", "level1-2.png", "level1-3.png", "level1-4.png", "level1-5.png"}, 'A', BoardChange::Replace, {"start"}},  // 1
        {1, 0, 600, nullptr, {"repeat.png"}, 'A', BoardChange::Unchanged, {}},  // 2
        {2, 0, 800, "llcorner-blue.png", {}, 'B', BoardChange::Unchanged, {}},  // 3
        {2, 1, 1000, "vertical-blue.png", {}, 'B', BoardChange::Unchanged, {}},  // 4
        {2, 2, 1200, "vertical-blue.png", {"oneways.png"}, 'C', BoardChange::Unchanged, {}},  // 5
        {2, 3, 1400, "ulcorner-blue.png", {}, 'C', BoardChange::Unchanged, {}},  // 6
        {1, 3, 1500, "urcorner-blue.png", {}, 'C', BoardChange::Unchanged, {}},  // 7
        {1, 2, 1300, "vertical-green.png", {"green.png"}, 'D', BoardChange::Unchanged, {}},  // 8
        {1, 1, 1500, "llcorner-green.png", {}, 'D', BoardChange::Unchanged, {}},  // 9
        {0, 1, 1500, "lrcorner-green.png", {}, 'D', BoardChange::Unchanged, {}},  // 10
        {0, 2, 1500, "vertical-green.png", {}, 'D', BoardChange::Unchanged, {}},  // 11
        {0, 3, 1500, "vertical-green.png", {}, 'D', BoardChange::Append, {"straight", "rock"}},  // 12
        {0, 4, 1500, "vertical-green.png", {}, 'D', BoardChange::Append, {"oneways", "corners"}},  // 13
        {0, 5, 1500, "urcorner-green.png", {}, 'D', BoardChange::Unchanged, {}},  // 14
        {1, 5, 1500, "cross-green.png", {}, 'D', BoardChange::Append, {"start", "oneways"}},  // 15
        {2, 5, 1500, "llcorner-green.png", {}, 'D', BoardChange::Replace, {"rock", "start", "oneways", "oneways", "corners", "cross", "green-oneways"}},  // 16
        {2, 6, 1500, "ulcorner-green.png", {}, 'E', BoardChange::Unchanged, {}},  // 17
        {1, 6, 1500, "cross-green.png", {}, 'E', BoardChange::Append, {"start"}},  // 18
        {0, 6, 1500, "lrcorner-green.png", {}, 'E', BoardChange::Replace, {"rock", "start", "green-oneways", "green-oneways", "green-corners", "green-corners", "green-straight"}},  // 19
        {0, 7, 1500, "vertical-green.png", {}, 'E', BoardChange::Append, {"green-straight"}},  // 20
        {0, 8, 1500, "vertical-green.png", {}, 'E', BoardChange::Append, {"green-corners"}},  // 21
        {0, 9, 1500, "urcorner-green.png", {}, 'E', BoardChange::Unchanged, {}},  // 22
        {1, 9, 1500, "ulcorner-green.png", {}, 'E', BoardChange::Append, {"green-oneways"}},  // 23
        {1, 8, 1500, "vertical-green.png", {}, 'E', BoardChange::Unchanged, {}},  // 24
        {1, 7, 1500, "vertical-green.png", {}, 'E', BoardChange::Append, {"oneways"}},  // 25
        {1, 4, 1500, "lrcorner-green.png", {}, 'E', BoardChange::Append, {"green-corners"}},  // 26
        {2, 4, 1500, "horizontal-green.png", {}, 'E', BoardChange::Unchanged, {}},  // 27
        {3, 4, 1500, "llcorner-green.png", {}, 'E', BoardChange::Append, {"oneways"}},  // 28
        {3, 5, 1500, "vertical-green.png", {}, 'E', BoardChange::Unchanged, {}},  // 29
        {3, 6, 1500, "vertical-green.png", {}, 'E', BoardChange::Unchanged, {}},  // 30
        {3, 7, 1500, "ulcorner-green.png", {}, 'E', BoardChange::Append, {"corners"}},  // 31
        {2, 7, 1500, "lrcorner-green.png", {}, 'E', BoardChange::Append, {"green-oneways"}},  // 32
        {2, 8, 1500, "vertical-green.png", {}, 'E', BoardChange::Unchanged, {}},  // 33
        {2, 9, 1500, "urcorner-green.png", {}, 'E', BoardChange::Append, {"oneways"}},  // 34
        {3, 9, 1500, "ulcorner-green.png", {}, 'E', BoardChange::Unchanged, {}},  // 35
        {3, 8, 1500, "lrcorner-green.png", {}, 'E', BoardChange::Unchanged, {}},  // 36
        {4, 8, 1500, "llcorner-green.png", {}, 'E', BoardChange::Append, {"green-oneways"}},  // 37
        {4, 9, 1500, "urcorner-green.png", {}, 'E', BoardChange::Unchanged, {}},  // 38
        {5, 9, 1500, "ulcorner-green.png", {}, 'E', BoardChange::Unchanged, {}},  // 39
        {5, 8, 1500, "vertical-green.png", {}, 'E', BoardChange::Unchanged, {}},  // 40
        {5, 7, 1500, "llcorner-green.png", {}, 'E', BoardChange::Append, {"green-oneways"}},  // 41
        {4, 7, 1500, "urcorner-green.png", {}, 'E', BoardChange::Unchanged, {}},  // 42
        {4, 6, 1500, "vertical-green.png", {}, 'E', BoardChange::Unchanged, {}},  // 43
        {4, 5, 1500, "vertical-green.png", {}, 'E', BoardChange::Unchanged, {}},  // 44
        {4, 4, 1500, "vertical-green.png", {}, 'E', BoardChange::Unchanged, {}},  // 45
        {4, 3, 1500, "cross-green.png", {}, 'E', BoardChange::Append, {"start"}},  // 46
        {4, 2, 1500, "lrcorner-green.png", {}, 'E', BoardChange::Unchanged, {}},  // 47
        {5, 2, 1500, "llcorner-green.png", {}, 'E', BoardChange::Unchanged, {}},  // 48
        {5, 3, 1500, "ulcorner-green.png", {}, 'E', BoardChange::Unchanged, {}},  // 49
        {3, 3, 1500, "urcorner-yellow.png", {"yellow.png"}, 'F', BoardChange::Replace, {"rock", "rock", "start", "yellow-straight"}},  // 50
        {3, 2, 1500, "vertical-yellow.png", {}, 'F', BoardChange::Unchanged, {}},  // 51
        {3, 1, 1500, "vertical-yellow.png", {}, 'F', BoardChange::Append, {"yellow-oneways"}},  // 52
        {3, 0, 1500, "lrcorner-yellow.png", {}, 'F', BoardChange::Append, {"yellow-oneways"}},  // 53
        {4, 0, 1600, "llcorner-yellow.png", {}, 'F', BoardChange::Append, {"yellow-corners"}},  // 54
        {4, 1, 1600, "urcorner-yellow.png", {}, 'F', BoardChange::Unchanged, {}},  // 55
        {5, 1, 1600, "ulcorner-yellow.png", {}, 'F', BoardChange::Append, {"yellow-corners"}},  // 56
        {5, 0, 1600, "lrcorner-yellow.png", {}, 'F', BoardChange::Append, {"yellow-oneways"}},  // 57
        {6, 0, 1600, "horizontal-yellow.png", {}, 'F', BoardChange::Unchanged, {}},  // 58
        {7, 0, 1600, "horizontal-yellow.png", {}, 'F', BoardChange::Unchanged, {}},  // 59
        {8, 0, 1600, "horizontal-yellow.png", {}, 'F', BoardChange::Append, {"yellow-corners"}},  // 60
        {9, 0, 1600, "llcorner-yellow.png", {}, 'F', BoardChange::Unchanged, {}},  // 61
        {9, 1, 1600, "vertical-yellow.png", {}, 'F', BoardChange::Unchanged, {}},  // 62
        {9, 2, 1600, "ulcorner-yellow.png", {}, 'F', BoardChange::Append, {"yellow-cross"}},  // 63
        {8, 2, 1600, "cross-yellow.png", {}, 'F', BoardChange::Append, {"start"}},  // 64
        {7, 2, 1700, "horizontal-yellow.png", {}, 'F', BoardChange::Replace, {"rock", "rock", "start", "yellow-corners", "yellow-corners", "yellow-oneways", "yellow-oneways"}},  // 65
        {6, 2, 1700, "urcorner-yellow.png", {}, 'F', BoardChange::Unchanged, {}},  // 66
        {6, 1, 1700, "lrcorner-red.png", {"red.png"}, 'G', BoardChange::Unchanged, {}},  // 67
        {7, 1, 1700, "horizontal-red.png", {}, 'G', BoardChange::Unchanged, {}},  // 68
        {8, 1, 1700, "llcorner-red.png", {}, 'G', BoardChange::Unchanged, {}},  // 69
        {8, 3, 1700, "urcorner-red.png", {}, 'G', BoardChange::Append, {"red-oneways"}},  // 70
        {9, 3, 1700, "llcorner-red.png", {}, 'G', BoardChange::Unchanged, {}},  // 71
        {9, 4, 1700, "vertical-red.png", {}, 'G', BoardChange::Unchanged, {}},  // 72
        {9, 5, 1700, "ulcorner-red.png", {}, 'G', BoardChange::Append, {"yellow-cross"}},  // 73
        {8, 5, 1700, "urcorner-red.png", {}, 'G', BoardChange::Append, {"red-oneways"}},  // 74
        {8, 4, 1700, "llcorner-red.png", {}, 'G', BoardChange::Unchanged, {}},  // 75
        {7, 4, 1700, "cross-red.png", {}, 'G', BoardChange::Append, {"start"}},  // 76
        {6, 4, 1800, "cross-red.png", {}, 'G', BoardChange::Append, {"red-corners"}},  // 77
        {5, 4, 1800, "lrcorner-red.png", {}, 'G', BoardChange::Replace, {"rock", "rock", "start"}},  // 78
        {5, 5, 1800, "vertical-red.png", {}, 'G', BoardChange::Append, {"red-corners"}},  // 79
        {5, 6, 1800, "urcorner-red.png", {}, 'G', BoardChange::Unchanged, {}},  // 80
        {6, 6, 1800, "ulcorner-red.png", {}, 'G', BoardChange::Append, {"yellow-oneways"}},  // 81
        {6, 5, 1800, "vertical-red.png", {}, 'G', BoardChange::Unchanged, {}},  // 82
        {6, 3, 1800, "lrcorner-red.png", {}, 'G', BoardChange::Unchanged, {}},  // 83
        {7, 3, 1800, "llcorner-red.png", {}, 'G', BoardChange::Unchanged, {}},  // 84
        {7, 5, 1400, "vertical-red.png", {}, 'G', BoardChange::Append, {"start"}},  // 85
        {7, 6, 1400, "urcorner-red.png", {}, 'G', BoardChange::Unchanged, {}},  // 86
        {8, 6, 1500, "horizontal-red.png", {}, 'G', BoardChange::Unchanged, {}},  // 87
        {9, 6, 1500, "llcorner-red.png", {}, 'G', BoardChange::Unchanged, {}},  // 88
        {9, 7, 1600, "vertical-red.png", {}, 'G', BoardChange::Unchanged, {}},  // 89
        {9, 8, 1600, "ulcorner-red.png", {}, 'G', BoardChange::Append, {"yellow-oneways"}},  // 90
        {8, 8, 1700, "cross-red.png", {}, 'G', BoardChange::Unchanged, {}},  // 91
        {7, 8, 1700, "lrcorner-red.png", {}, 'G', BoardChange::Replace, {"rock", "rock", "rock", "start", "start"}},  // 92
        {7, 9, 1700, "ulcorner-red.png", {}, 'G', BoardChange::Unchanged, {}},  // 93
        {6, 9, 1700, "urcorner-red.png", {}, 'G', BoardChange::Unchanged, {}},  // 94
        {6, 8, 1700, "vertical-red.png", {}, 'G', BoardChange::Append, {"red-oneways"}},  // 95
        {6, 7, 1800, "lrcorner-red.png", {}, 'G', BoardChange::Unchanged, {}},  // 96
        {7, 7, 1800, "horizontal-red.png", {}, 'G', BoardChange::Unchanged, {}},  // 97
        {8, 7, 1800, "llcorner-red.png", {}, 'G', BoardChange::Unchanged, {}},  // 98
        {8, 9, 1900, "urcorner-red.png", {}, 'G', BoardChange::Append, {"red-cross"}},  // 99
        {9, 9, 1999, "startl.png", {}, 'H', BoardChange::Unchanged, {}},  // 100
    };
    // clang-format on
    return rows;
}

// An entry lists only what its stage adds, so the full mix is the sum of the entries up to it. A
// gives 5 names, B and C one each, which makes 7 at C; D brings 13, E 14, F 20 and G 26. H empties
// the list and ends with 18. A row that skipped a letter would lose that stage's pieces for good.
// The result refers to static data and stays valid after the call.
const PieceMixStage& GetPieceMixStage(char stage) {
    // Each stage up to G extends the mix of the one before; the last level starts afresh with coloured
    // pieces.
    // clang-format off
    static const PieceMixStage stages[] = {
        {false, {{"vertical", 1}, {"horizontal", 1}, {"corners", 3}}},  // A
        {false, {{"cross", 1}}},                                        // B
        {false, {{"oneways", 1}}},                                      // C
        {false, {{"green-vertical", 1}, {"green-horizontal", 1}, {"green-corners", 3}, {"green-cross", 1}}},  // D
        {false, {{"rock", 1}}},                                                                              // E
        {false, {{"yellow-vertical", 1}, {"yellow-horizontal", 1}, {"yellow-corners", 3}, {"yellow-cross", 1}}},  // F
        {false, {{"red-vertical", 1}, {"red-horizontal", 1}, {"red-corners", 3}, {"red-cross", 1}}},  // G
        {true, {{"green-straight", 2}, {"green-corners", 3}, {"green-cross", 1},
                {"yellow-straight", 2}, {"yellow-corners", 3}, {"yellow-cross", 1},
                {"red-straight", 2}, {"red-corners", 3}, {"red-cross", 1}}},  // H
    };
    // clang-format on
    static const PieceMixStage none{false, {}};
    // A letter outside the table, '\0' included, yields the empty stage: nothing is cleared or
    // added, and the level keeps the mix it has. The test must precede the indexing, and its upper
    // bound must move along when a stage is added.
    if (stage < 'A' || stage > 'H') return none;
    // 'D' - 'A' is 3, the fourth entry, so the array has to stay in letter order without gaps.
    return stages[stage - 'A'];
}

// Works on `level` in place and expects it to be a copy of its predecessor; the pointer is not
// tested. Level 50 shows the whole path: its stage F differs from the E before it, so six names
// join the 14 in the mix, the board is emptied and gets four pieces, the temperature becomes 1500,
// one help page is added and the icon turns yellow. Applying a row twice is not harmless, because
// help pages and appended board pieces would then be there twice.
void ApplyCampaignRow(const CampaignRow& row, char previousStage, Level* level) {
    // The copied mix already contains the predecessor's stage. Without this test each of the
    // levels 8 to 16, all in stage D, would add the same six names again and shift the odds of the
    // deal.
    if (row.mixStage != previousStage) {
        // Binding a reference is enough here, as the stage lives in a static table.
        const PieceMixStage& stage = GetPieceMixStage(row.mixStage);
        // Clearing has to come before the loop, or the stage's own pieces would be thrown away
        // with the inherited ones.
        if (stage.clearsFirst) level->ClearPieces();
        // The count acts as a weight: {"corners", 3} becomes three entries in the mix, and a piece
        // is drawn by picking one entry.
        for (const auto& [name, count] : stage.added) level->AddPieces(name, count);
    }
    // Unchanged and Append are treated alike from here on: what keeps an Unchanged row from
    // altering the board is its empty list, not its label. Names written on such a row would be
    // appended.
    if (row.boardChange == BoardChange::Replace) level->ClearBoardPieces();
    // Names may repeat, and each one counts: the two "oneways" of level 16 become two board
    // pieces.
    for (const std::string& name : row.boardPieces) level->AddBoardPiece(name);
    // Set for every row, even when the value equals the previous one, because a level made from
    // its predecessor does not take over the temperature and would start at 0.
    level->SetInitialTemperature(row.initialTemperature);
    // Help pages are not inherited either, so a page belongs to its own row alone: "repeat.png" is
    // added to level 2 as "images/help/repeat.png" and does not turn up in level 3.
    for (const std::string& page : row.helpPages) level->AddHelpImage("images/help/" + page);
    // Building the path from a null icon would be undefined behaviour, hence the test. Level 2 has
    // none and goes on showing level 1's picture. The icon must be in place before the level goes
    // on the map, where its width and height determine the position.
    if (row.icon)
        level->SetImage(ResourceManager::Instance().GetImage(std::string("images/pipes/") + row.icon));
}
