#pragma once

#include <string>
#include <utility>
#include <vector>

class Level;

// How a level's preset board pieces differ from those of the level before it.
enum class BoardChange { Unchanged, Append, Replace };

// One level of the campaign, written as its difference from the level before it (each level starts as a copy
// of its predecessor's icon, piece mix and board pieces).
struct CampaignRow {
    int x, y;  // the map cell
    int initialTemperature;
    const char* icon;                    // a file in images/pipes/; null when the predecessor's icon stays
    std::vector<std::string> helpPages;  // files in images/help/, in showing order
    char mixStage;                       // 'A' to 'H', see PieceMixStage
    BoardChange boardChange;
    std::vector<std::string> boardPieces;
};

// How many levels the campaign has: the rows of its table, numbered from 1.
constexpr int kCampaignLevels = 100;

// The campaign's levels in the order they are made and chained.
const std::vector<CampaignRow>& CampaignTable();

// What moving up to `stage` does to the piece mix: whether the mix is emptied first, and the (name, count)
// pairs appended after that.
struct PieceMixStage {
    bool clearsFirst;
    std::vector<std::pair<std::string, int>> added;
};
const PieceMixStage& GetPieceMixStage(char stage);

// Makes `level`, a copy of its predecessor, into the level of `row`: the piece mix moves up to the row's
// stage unless `previousStage` (the predecessor's, '\0' for none) is that stage already, then come the board
// pieces, the temperature, the help pages and the icon.
void ApplyCampaignRow(const CampaignRow& row, char previousStage, Level* level);
