/*
 * Checks the built campaign map against a second copy of its design, held here as text tables. The
 * parsers turn those tables into one expected row per level, joined with the level's cell on the
 * map, and into the full piece list of each mix stage. The fixture writes distinctly coloured
 * icons into a scratch folder, makes that the working directory and only then builds the map. One
 * test then compares the levels with the rows in chain order, carrying the board pieces from row
 * to row, and the other wins the levels one by one and checks which are open.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "levels/CampaignTable.h"
#include "levels/Level.h"
#include "levels/LevelMap.h"
#include "media/ResourceManager.h"
#include "support/Fixtures.h"
#include "support/TestSupport.h"

using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

// The campaign as designed, written down here a second time and in another form than the game's own table, so
// that a slip in either shows up. One row per level, in the order the levels are chained (the map below says
// where each stands):
// number | initial temperature | icon | help pages | piece-mix stage | board pieces | board count
// Board pieces: empty keeps the predecessor's, "+" appends, "=" replaces them.
const char* const kCampaign = R"(
1 | 500 | horizontal-blue.png | level1-1.png, level1-2.png, level1-3.png, level1-4.png, level1-5.png | A | = start | 1
2 | 600 | horizontal-blue.png (inherited) | repeat.png | A |  | 1
3 | 800 | llcorner-blue.png |  | B |  | 1
4 | 1000 | vertical-blue.png |  | B |  | 1
5 | 1200 | vertical-blue.png | oneways.png | C |  | 1
6 | 1400 | ulcorner-blue.png |  | C |  | 1
7 | 1500 | urcorner-blue.png |  | C |  | 1
8 | 1300 | vertical-green.png | green.png | D |  | 1
9 | 1500 | llcorner-green.png |  | D |  | 1
10 | 1500 | lrcorner-green.png |  | D |  | 1
11 | 1500 | vertical-green.png |  | D |  | 1
12 | 1500 | vertical-green.png |  | D | + straight, rock | 3
13 | 1500 | vertical-green.png |  | D | + oneways, corners | 5
14 | 1500 | urcorner-green.png |  | D |  | 5
15 | 1500 | cross-green.png |  | D | + start, oneways | 7
16 | 1500 | llcorner-green.png |  | D | = rock, start, oneways, oneways, corners, cross, green-oneways | 7
17 | 1500 | ulcorner-green.png |  | E |  | 7
18 | 1500 | cross-green.png |  | E | + start | 8
19 | 1500 | lrcorner-green.png |  | E | = rock, start, green-oneways, green-oneways, green-corners, green-corners, green-straight | 7
20 | 1500 | vertical-green.png |  | E | + green-straight | 8
21 | 1500 | vertical-green.png |  | E | + green-corners | 9
22 | 1500 | urcorner-green.png |  | E |  | 9
23 | 1500 | ulcorner-green.png |  | E | + green-oneways | 10
24 | 1500 | vertical-green.png |  | E |  | 10
25 | 1500 | vertical-green.png |  | E | + oneways | 11
26 | 1500 | lrcorner-green.png |  | E | + green-corners | 12
27 | 1500 | horizontal-green.png |  | E |  | 12
28 | 1500 | llcorner-green.png |  | E | + oneways | 13
29 | 1500 | vertical-green.png |  | E |  | 13
30 | 1500 | vertical-green.png |  | E |  | 13
31 | 1500 | ulcorner-green.png |  | E | + corners | 14
32 | 1500 | lrcorner-green.png |  | E | + green-oneways | 15
33 | 1500 | vertical-green.png |  | E |  | 15
34 | 1500 | urcorner-green.png |  | E | + oneways | 16
35 | 1500 | ulcorner-green.png |  | E |  | 16
36 | 1500 | lrcorner-green.png |  | E |  | 16
37 | 1500 | llcorner-green.png |  | E | + green-oneways | 17
38 | 1500 | urcorner-green.png |  | E |  | 17
39 | 1500 | ulcorner-green.png |  | E |  | 17
40 | 1500 | vertical-green.png |  | E |  | 17
41 | 1500 | llcorner-green.png |  | E | + green-oneways | 18
42 | 1500 | urcorner-green.png |  | E |  | 18
43 | 1500 | vertical-green.png |  | E |  | 18
44 | 1500 | vertical-green.png |  | E |  | 18
45 | 1500 | vertical-green.png |  | E |  | 18
46 | 1500 | cross-green.png |  | E | + start | 19
47 | 1500 | lrcorner-green.png |  | E |  | 19
48 | 1500 | llcorner-green.png |  | E |  | 19
49 | 1500 | ulcorner-green.png |  | E |  | 19
50 | 1500 | urcorner-yellow.png | yellow.png | F | = rock, rock, start, yellow-straight | 4
51 | 1500 | vertical-yellow.png |  | F |  | 4
52 | 1500 | vertical-yellow.png |  | F | + yellow-oneways | 5
53 | 1500 | lrcorner-yellow.png |  | F | + yellow-oneways | 6
54 | 1600 | llcorner-yellow.png |  | F | + yellow-corners | 7
55 | 1600 | urcorner-yellow.png |  | F |  | 7
56 | 1600 | ulcorner-yellow.png |  | F | + yellow-corners | 8
57 | 1600 | lrcorner-yellow.png |  | F | + yellow-oneways | 9
58 | 1600 | horizontal-yellow.png |  | F |  | 9
59 | 1600 | horizontal-yellow.png |  | F |  | 9
60 | 1600 | horizontal-yellow.png |  | F | + yellow-corners | 10
61 | 1600 | llcorner-yellow.png |  | F |  | 10
62 | 1600 | vertical-yellow.png |  | F |  | 10
63 | 1600 | ulcorner-yellow.png |  | F | + yellow-cross | 11
64 | 1600 | cross-yellow.png |  | F | + start | 12
65 | 1700 | horizontal-yellow.png |  | F | = rock, rock, start, yellow-corners, yellow-corners, yellow-oneways, yellow-oneways | 7
66 | 1700 | urcorner-yellow.png |  | F |  | 7
67 | 1700 | lrcorner-red.png | red.png | G |  | 7
68 | 1700 | horizontal-red.png |  | G |  | 7
69 | 1700 | llcorner-red.png |  | G |  | 7
70 | 1700 | urcorner-red.png |  | G | + red-oneways | 8
71 | 1700 | llcorner-red.png |  | G |  | 8
72 | 1700 | vertical-red.png |  | G |  | 8
73 | 1700 | ulcorner-red.png |  | G | + yellow-cross | 9
74 | 1700 | urcorner-red.png |  | G | + red-oneways | 10
75 | 1700 | llcorner-red.png |  | G |  | 10
76 | 1700 | cross-red.png |  | G | + start | 11
77 | 1800 | cross-red.png |  | G | + red-corners | 12
78 | 1800 | lrcorner-red.png |  | G | = rock, rock, start | 3
79 | 1800 | vertical-red.png |  | G | + red-corners | 4
80 | 1800 | urcorner-red.png |  | G |  | 4
81 | 1800 | ulcorner-red.png |  | G | + yellow-oneways | 5
82 | 1800 | vertical-red.png |  | G |  | 5
83 | 1800 | lrcorner-red.png |  | G |  | 5
84 | 1800 | llcorner-red.png |  | G |  | 5
85 | 1400 | vertical-red.png |  | G | + start | 6
86 | 1400 | urcorner-red.png |  | G |  | 6
87 | 1500 | horizontal-red.png |  | G |  | 6
88 | 1500 | llcorner-red.png |  | G |  | 6
89 | 1600 | vertical-red.png |  | G |  | 6
90 | 1600 | ulcorner-red.png |  | G | + yellow-oneways | 7
91 | 1700 | cross-red.png |  | G |  | 7
92 | 1700 | lrcorner-red.png |  | G | = rock, rock, rock, start, start | 5
93 | 1700 | ulcorner-red.png |  | G |  | 5
94 | 1700 | urcorner-red.png |  | G |  | 5
95 | 1700 | vertical-red.png |  | G | + red-oneways | 6
96 | 1800 | lrcorner-red.png |  | G |  | 6
97 | 1800 | horizontal-red.png |  | G |  | 6
98 | 1800 | llcorner-red.png |  | G |  | 6
99 | 1900 | urcorner-red.png |  | G | + red-cross | 7
100 | 1999 | startl.png |  | H |  | 7
)";

// The stages of the piece mix: a letter, the earlier stage it extends (if any) and its own entries, and the
// number of entries in all.
const char* const kMixStages = R"(
A | vertical 1, horizontal 1, corners 3 | 5
B | A, cross 1 | 6
C | B, oneways 1 | 7
D | C, green-vertical 1, green-horizontal 1, green-corners 3, green-cross 1 | 13
E | D, rock 1 | 14
F | E, yellow-vertical 1, yellow-horizontal 1, yellow-corners 3, yellow-cross 1 | 20
G | F, red-vertical 1, red-horizontal 1, red-corners 3, red-cross 1 | 26
H | green-straight 2, green-corners 3, green-cross 1, yellow-straight 2, yellow-corners 3, yellow-cross 1, red-straight 2, red-corners 3, red-cross 1 | 18
)";

// Where the levels stand on the map, by number: rows y = 0 to 9, columns x = 0 to 9.
const char* const kMapLayout = R"(
 1  2  3 53 54 57 58 59 60 61
10  9  4 52 55 56 67 68 69 62
11  8  5 51 47 48 66 65 64 63
12  7  6 50 46 49 83 84 70 71
13 26 27 28 45 78 77 76 75 72
14 15 16 29 44 79 82 85 74 73
19 18 17 30 43 80 81 86 87 88
20 25 32 31 42 41 96 97 98 89
21 24 33 36 37 40 95 92 91 90
22 23 34 35 38 39 94 93 99 100
)";

// Strips spaces and newlines only; tabs stay. Text of nothing else gives an empty string.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \n");
    if (first == std::string::npos) return "";
    // The last position cannot be missing here, since a first one was found. For " 10 " the first
    // is 1 and the last 2, so two characters are kept.
    return text.substr(first, text.find_last_not_of(" \n") - first + 1);
}

// Keeps an empty part between two separators, so a blank column still holds its place: level 2 has
// seven fields, with an empty one for its board pieces. Nothing is added after a separator that
// ends the text, so the last column must not be blank; in the campaign it is the board count.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator)) parts.push_back(Trim(part));
    return parts;
}

// The lines of a table that hold something, trimmed.
std::vector<std::string> Lines(const char* text) {
    // The raw strings begin with a newline after their opening bracket, so the blank lines have to
    // go before rows are counted or split.
    std::vector<std::string> lines;
    for (const std::string& line : testsupport::SplitLines(text)) {
        if (!Trim(line).empty()) lines.push_back(Trim(line));
    }
    return lines;
}

// A comma-separated list; empty text is an empty list.
std::vector<std::string> Names(const std::string& text) {
    return text.empty() ? std::vector<std::string>{} : Split(text, ',');
}

// One row of the campaign table in parsed form. The position is a map cell, not pixels. The board
// names are only this row's own change, while the count is the size of the whole list once that
// change is applied.
struct ExpectedLevel {
    int number, x, y, temperature;
    std::string icon;
    std::vector<std::string> helpPages;
    char stage;
    char boardChange;  // ' ', '+' or '='
    std::vector<std::string> boardNames;
    std::size_t boardCount;
};

// The cell of every level number.
std::map<int, std::pair<int, int>> ParseMapLayout() {
    std::map<int, std::pair<int, int>> cells;
    const std::vector<std::string> rows = Lines(kMapLayout);
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
        std::istringstream row(rows[y]);
        int number = 0;
        // Reads until the row runs out, with x counting the columns: the second row starts with 10
        // and 9, which gives 10 the cell (0, 1) and 9 the cell (1, 1). A number written twice
        // would keep only its last cell and leave the map short of 100 entries, which the table
        // test asserts.
        for (int x = 0; row >> number; ++x) cells[number] = {x, y};
    }
    return cells;
}

// The rows of the campaign, each with its cell from the map.
std::vector<ExpectedLevel> ParseCampaign() {
    const std::map<int, std::pair<int, int>> cells = ParseMapLayout();
    std::vector<ExpectedLevel> levels;
    for (const std::string& line : Lines(kCampaign)) {
        const std::vector<std::string> field = Split(line, '|');
        ExpectedLevel level;
        level.number = std::stoi(field.at(0));
        // A level that is absent from the layout throws here instead of getting a made-up cell.
        std::tie(level.x, level.y) = cells.at(level.number);
        level.temperature = std::stoi(field.at(1));
        level.icon = Split(field.at(2), ' ').at(0);  // "(inherited)" changes nothing visible
        level.helpPages = Names(field.at(3));
        level.stage = field.at(4).at(0);
        const std::string& board = field.at(5);
        // The first character is the change and the rest are the names: "+ straight, rock" gives
        // '+' with straight and rock. A blank field gives a space and no names.
        level.boardChange = board.empty() ? ' ' : board[0];
        level.boardNames = Names(board.empty() ? "" : Trim(board.substr(1)));
        level.boardCount = std::stoul(field.at(6));
        levels.push_back(level);
    }
    return levels;
}

// Expands each stage into the full list of its entries, in order and with repeats, as a level's
// piece mix is compared with it.
std::map<char, std::vector<std::string>> ParseMixStages() {
    std::map<char, std::vector<std::string>> stages;
    for (const std::string& line : Lines(kMixStages)) {
        const std::vector<std::string> field = Split(line, '|');
        // Creates the stage's empty list and fills it in place. Looking up an earlier stage below
        // does not disturb this reference.
        std::vector<std::string>& entries = stages[field.at(0).at(0)];
        for (const std::string& item : Names(field.at(1))) {
            // A single letter stands for an earlier stage. Its list is copied over whatever is
            // there, so the letter has to come first in its row, and the stage it names must be in
            // a row above, or the lookup throws.
            if (item.size() == 1) {
                entries = stages.at(item[0]);
                continue;
            }
            const std::vector<std::string> nameAndCount = Split(item, ' ');
            // The count becomes that many copies: "corners 3" adds corners three times. Stage D
            // starts with the 7 entries of C and adds 1 + 1 + 3 + 1, which makes 13.
            entries.insert(entries.end(), std::stoul(nameAndCount.at(1)), nameAndCount.at(0));
        }
        // Holds the table to its own last column, so a slip in the entries shows up here and not
        // as a level with a wrong mix.
        EXPECT_EQ(entries.size(), std::stoul(field.at(2))) << "stage " << field.at(0);
    }
    return stages;
}

// The campaign built in a folder of its own, where every icon is a plain picture of a colour no other icon
// has, so that each level's icon can be told from every other.
class BuiltCampaign : public testing::Test {
protected:
    BuiltCampaign() {
        folder = testsupport::ScratchDir() + "/campaign";
        // Comes before the chdir, which can only enter a folder that exists.
        testsupport::WritePicture(folder + "/images/pipes/.keep", 1, 1, 0, 0, 0);
        // From here on the relative picture paths, both those written below and those looked up by
        // ShowsIcon, are resolved inside this folder.
        EXPECT_EQ(chdir(folder.c_str()), 0);
        std::set<std::string> icons;
        // The set drops repeats, so an icon shared by many levels is written once and has one
        // colour.
        for (const ExpectedLevel& level : ParseCampaign()) icons.insert(level.icon);
        int index = 0;
        for (const std::string& icon : icons) {
            // Red steps with the index modulo 8 and green with the index divided by 8: icon 10
            // gets red 80 and green 48. That keeps 64 icons apart; at index 64 green would reach
            // 272, wrap to 16 in a Uint8 and repeat the first colour.
            testsupport::WritePicture("images/pipes/" + icon, 24, 24,
                                      static_cast<Uint8>(16 + 32 * (index % 8)),
                                      static_cast<Uint8>(16 + 32 * (index / 8)), 100);
            ++index;
        }
        // Built last, when the icons are on disk and the working directory is set.
        map = std::make_unique<LevelMap>();
        map->BuildCampaign();
    }
    // The map goes while the working directory is still its own folder, and the process then steps
    // back out to the scratch directory.
    ~BuiltCampaign() override {
        map.reset();
        EXPECT_EQ(chdir(testsupport::ScratchDir().c_str()), 0);
    }

    // The icon a level shows is a copy of the picture file: the same colour.
    static bool ShowsIcon(const Level* level, const std::string& icon) {
        // A missing picture or a level without a surface counts as not showing the icon, so the
        // caller's expectation fails instead of reading a null surface.
        SDL_Surface* picture = ResourceManager::Instance().GetImage("images/pipes/" + icon);
        if (!picture || !level->GetSurface()) return false;
        // The middle of a 24 by 24 picture. As each icon is one plain colour, a single pixel tells
        // which it is.
        const SDL_Color shown = testsupport::SurfaceRgb(level->GetSurface(), 12, 12);
        const SDL_Color expected = testsupport::SurfaceRgb(picture, 12, 12);
        return shown.r == expected.r && shown.g == expected.g && shown.b == expected.b;
    }

    LogCapture log;  // the map's own pictures are missing here
    std::string folder;
    // Held by pointer because it must not be built until the constructor has written the pictures.
    // It is declared after the log, so the capture is already in place when the map is built.
    std::unique_ptr<LevelMap> map;
};

// Goes through the rows in chain order, because the expected prerequisite and the expected board
// both depend on the rows before.
TEST_F(BuiltCampaign, EveryLevelIsExactlyItsRowOfTheTable) {
    const std::vector<ExpectedLevel> rows = ParseCampaign();
    const std::map<char, std::vector<std::string>> stages = ParseMixStages();
    const std::map<int, std::pair<int, int>> layout = ParseMapLayout();
    // Stops the test at once, since a table of the wrong length would make the comparisons below
    // meaningless.
    ASSERT_EQ(rows.size(), 100u);
    ASSERT_EQ(layout.size(), 100u);
    // The level count the command line and the campaign command check numbers against.
    EXPECT_EQ(CampaignTable().size(), static_cast<std::size_t>(kCampaignLevels));

    const Level* previous = nullptr;
    // The board pieces in force so far, carried from one row to the next.
    std::vector<std::string> board;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const ExpectedLevel& row = rows[index];
        SCOPED_TRACE(testing::Message() << "level " << row.number);
        // The rows must be in number order with no gap, as the carried board and the previous
        // level rest on it.
        EXPECT_EQ(row.number, static_cast<int>(index) + 1);

        const Level* level = map->GetLevel(row.x, row.y);
        // Fatal, because everything below reads through this pointer.
        ASSERT_NE(level, nullptr);
        // Cells are 24 pixels wide and the grid starts 80 pixels from the left: level 53 stands in
        // column 3 of the top row, so at x = 152, y = 0.
        EXPECT_EQ(level->GetX(), 80 + 24 * row.x);
        EXPECT_EQ(level->GetY(), 24 * row.y);
        if (previous) {
            // Exactly one prerequisite, and it must be the very level object met in the round
            // before, not merely one like it.
            EXPECT_THAT(level->GetPrerequisites(), ElementsAreArray({previous}));
        } else {
            EXPECT_THAT(level->GetPrerequisites(), IsEmpty());
        }
        EXPECT_EQ(level->GetInitialTemperature(), row.temperature);
        EXPECT_TRUE(ShowsIcon(level, row.icon)) << row.icon;

        std::vector<std::string> helpImages;
        for (const std::string& page : row.helpPages) helpImages.push_back("images/help/" + page);
        EXPECT_THAT(level->GetHelpImages(), ElementsAreArray(helpImages));

        // Order and repeats count here, not just which names occur.
        EXPECT_THAT(level->GetPieceMix(), ElementsAreArray(stages.at(row.stage)));

        // Only '=' empties the list; the names are then appended in either case, and a blank field
        // has none, so the board stays as it was. Level 1 sets start, level 12 adds straight and
        // rock for 3 pieces, and level 16 starts over with 7.
        if (row.boardChange == '=') board.clear();
        board.insert(board.end(), row.boardNames.begin(), row.boardNames.end());
        // Checks the table against itself before the game's list is compared with it.
        EXPECT_EQ(board.size(), row.boardCount);
        EXPECT_THAT(level->GetBoardPieces(), ElementsAreArray(board));

        EXPECT_EQ(level->GetCompletions(), 0);
        // Expected of levels without help pages too.
        EXPECT_TRUE(level->IsHelpPending());
        previous = level;
    }
}

// Wins the levels in chain order and checks the lock of all of them after every win, so a level
// that opens too early is caught as well as one that stays shut.
TEST_F(BuiltCampaign, WinningALevelOnceOpensExactlyTheNext) {
    const std::vector<ExpectedLevel> rows = ParseCampaign();
    std::vector<Level*> levels;
    for (const ExpectedLevel& row : rows) levels.push_back(map->GetLevel(row.x, row.y));
    // Runs one round more than there are levels, so the state after the last win is checked too.
    for (std::size_t won = 0; won <= levels.size(); ++won) {
        SCOPED_TRACE(testing::Message() << won << " levels won");
        for (std::size_t index = 0; index < levels.size(); ++index) {
            // With no wins only level 1 is open; with 3 wins levels 1 to 4 are, and those already
            // won stay open.
            EXPECT_EQ(levels[index]->IsUnlocked(), index <= won) << "level " << index + 1;
        }
        // The win comes after the checks, so each round sees exactly the number of wins it names.
        // The last round has no level left to win.
        if (won < levels.size()) levels[won]->AddWin();
    }
}

}  // namespace
