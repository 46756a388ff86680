#include <SDL/SDL_ttf.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/LevelResults.h"
#include "core/AppState.h"
#include "levels/CampaignTable.h"
#include "levels/Level.h"
#include "levels/LevelMap.h"
#include "media/ResourceManager.h"
#include "play/ScorePanel.h"
#include "screens/YesNoDialog.h"
#include "support/PictureCheck.h"
#include "support/TestSupport.h"

using testing::Each;
using testing::ElementsAre;

namespace {

std::vector<std::string> SavedLines() { return testsupport::SplitLines(testsupport::ReadFile("levels.sav")); }

// Whether every opaque pixel of the picture `file`, centred on the display, is on the display.
bool DisplayShows(const char* file) {
    SDL_Surface* picture = ResourceManager::Instance().GetImage(file);
    SDL_Surface* display = ResourceManager::Instance().GetScreen();
    if (!picture || !display) return false;
    return testsupport::MismatchesOnDisplay(picture, display->w / 2 - picture->w / 2,
                                            display->h / 2 - picture->h / 2) == 0;
}

// The game started as its entry point starts it, with its real screens and data, run one state at a time.
class Game : public testing::Test {
protected:
    void SetUp() override { Start(); }

    void Start() {
        application = std::make_unique<Application>();
        application->Init();
        ASSERT_EQ(application->GetState(), StateStart);
    }

    // Runs one state and returns the next.
    int Step() {
        int result = 0;
        EXPECT_FALSE(application->RunState(&result));
        return application->GetState();
    }

    LevelMap& Map() const { return *application->GetLevelMap(); }
    // Level `number` of the campaign, counted along the chain.
    Level* Number(int number) const {
        const CampaignRow& row = CampaignTable().at(static_cast<std::size_t>(number - 1));
        return Map().GetLevel(row.x, row.y);
    }
    static Uint32 Now() { return testsupport::Ticks(); }

    // Scripts the confirmations of a level's help pages, if they are still to be shown, from now on; returns
    // when the last of them comes.
    Uint32 ConfirmHelpPages(const Level* level) const {
        Uint32 at = Now();
        if (!level->IsHelpPending()) return at;
        for (std::size_t page = 0; page < level->GetHelpImages().size(); ++page) {
            at += 300;
            testsupport::KeyPress(SDLK_SPACE, at);
        }
        return at;
    }

    // Plays the chosen level from StatePlay to its end by pressing Backspace; returns the next state.
    int WinWithBackspace() {
        const Uint32 helpDone = ConfirmHelpPages(application->GetChosenLevel());
        testsupport::KeyDown(SDLK_BACKSPACE, helpDone + 500);
        return Step();
    }

    // "results" and the title when the results box's title stands on the display where the box drew it.
    std::string BoxShown() const {
        const std::vector<ResultsBox::Placed>& placed = application->GetLevelResults()->GetBox().GetPlaced();
        if (placed.empty()) return "nothing";
        const ResultsBox::Placed& title = placed.front();
        TTF_Font* font = ResourceManager::Instance().GetFont(title.font);
        return testsupport::TextMismatches(font, title.text, title.x, title.y, title.ink) == 0
                   ? "results " + title.text
                   : "something else";
    }

    // Runs StateLevelCompleted: notes what the results box shows once it stands, then confirms it; after the
    // last level's first win notes and confirms the win picture too.
    int ConfirmLevelEnd(std::string* shown, bool finalPicture = false) {
        testsupport::RunAt(Now() + 300, [this, shown] { *shown = BoxShown(); });
        testsupport::KeyPress(SDLK_SPACE, Now() + 500);
        if (finalPicture) {
            testsupport::RunAt(Now() + 1500, [shown] {
                *shown += DisplayShows("images/backgrounds/win.png") ? ", win" : ", something else";
            });
            testsupport::KeyPress(SDLK_SPACE, Now() + 1800);
        }
        return Step();
    }

    // Runs StateLevelMap, choosing with Return whatever level the cursor starts on.
    Level* ChooseOnMap() {
        testsupport::KeyDown(SDLK_RETURN, Now() + 50);
        EXPECT_EQ(Step(), StatePlay);
        return application->GetChosenLevel();
    }

    void WinFirst(int count) const {
        for (int number = 1; number <= count; ++number) Number(number)->AddWin();
    }

    LogCapture log;
    std::unique_ptr<Application> application;
};

struct FirstWinCase {
    const char* name;
    int level;  // its number along the campaign; the levels before it are won
    int next;
    const char* picture;
};

class FirstWin : public Game, public testing::WithParamInterface<FirstWinCase> {};

TEST_P(FirstWin, ShowsItsPictureAndLeadsOn) {
    const FirstWinCase& c = GetParam();
    WinFirst(c.level - 1);
    application->SetChosenLevel(Number(c.level));
    application->SetState(StatePlay);
    ASSERT_EQ(WinWithBackspace(), StateLevelCompleted);
    std::string shown;
    EXPECT_EQ(ConfirmLevelEnd(&shown, c.level == 100), c.next);
    EXPECT_EQ(shown, c.picture);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, FirstWin,
    testing::Values(
        // The last level, in the map's last cell (9, 9): its results, the win picture, then the menu.
        FirstWinCase{"TheLastLevelShowsItsResultsThenTheWinPictureAndReturnsToTheMenu", 100, StateMainMenu,
                     "results COMPLETED, win"},
        FirstWinCase{"AnyOtherShowsItsResultsAndReturnsToTheMap", 5, StateLevelMap, "results COMPLETED"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Game, AReplayWonShowsItsResultsAndALeftOneGoesStraightBackToTheMap) {
    WinFirst(100);
    application->SetChosenLevel(Map().GetLevel(9, 9));
    application->SetState(StatePlay);
    ASSERT_EQ(WinWithBackspace(), StateLevelCompleted);
    EXPECT_EQ(Map().GetLevel(9, 9)->GetCompletions(), 2);
    std::string shown;
    EXPECT_EQ(ConfirmLevelEnd(&shown), StateLevelMap) << "no win picture after a replay";
    EXPECT_EQ(shown, "results COMPLETED");
    EXPECT_EQ(application->GetLevelResults()->GetBests().Get(100), 0) << "Backspace wins scoring nothing";

    application->SetChosenLevel(Number(3));
    application->SetState(StatePlay);
    testsupport::KeyDown(SDLK_q, Now() + 500);
    testsupport::KeyDown(SDLK_y, Now() + 700);
    EXPECT_EQ(Step(), StateLevelMap);
    EXPECT_EQ(Number(3)->GetCompletions(), 1);
}

TEST_F(Game, TheProgressIsSavedAfterEveryPlayWonOrLeft) {
    application->SetChosenLevel(Number(1));
    application->SetState(StatePlay);
    ASSERT_EQ(WinWithBackspace(), StateLevelCompleted);
    std::vector<std::string> lines = SavedLines();
    ASSERT_EQ(lines.size(), 101u);
    EXPECT_EQ(lines[0], "ab");

    std::filesystem::remove("levels.sav");
    application->SetChosenLevel(Number(2));  // cell (1, 0): line 11
    application->SetState(StatePlay);
    const Uint32 helpDone = ConfirmHelpPages(Number(2));
    testsupport::KeyDown(SDLK_q, helpDone + 500);
    testsupport::KeyDown(SDLK_y, helpDone + 700);
    EXPECT_EQ(Step(), StateLevelMap);
    lines = SavedLines();
    ASSERT_EQ(lines.size(), 101u);
    EXPECT_EQ(lines[0], "ab");
    EXPECT_EQ(lines[10], "aa") << "left: help seen, not won";

    std::filesystem::remove("levels.sav");
    application->SetChosenLevel(Number(1));
    application->SetState(StatePlay);
    EXPECT_EQ(WinWithBackspace(), StateLevelCompleted);
    EXPECT_EQ(SavedLines().at(0), "ac") << "a replay won, saved before its results box";
}

// The click that answers "Leave game?" with yes must not reach the map: released over a level that was
// pressed there before, it would start that level again at once.
TEST_F(Game, AClickOnYesReturnsToTheMapWithNoLevelStarted) {
    WinFirst(100);
    int x = 0;
    int y = 0;
    {
        const YesNoDialog box;
        x = box.GetYesButton().GetX() + box.GetYesButton().GetWidth() / 2;
        y = box.GetYesButton().GetY() + box.GetYesButton().GetHeight() / 2;
    }
    const int cell = Map().GetLevel(0, 0)->GetWidth();
    Level* underYes = Map().GetLevel((x - 80) / cell, y / cell);
    ASSERT_NE(underYes, nullptr);

    application->SetState(StateLevelMap);
    testsupport::MouseClick(x, y, Now() + 50);
    ASSERT_EQ(Step(), StatePlay);
    ASSERT_EQ(application->GetChosenLevel(), underYes);
    const Uint32 helpDone = ConfirmHelpPages(underYes);
    testsupport::KeyDown(SDLK_q, helpDone + 500);
    testsupport::MouseDown(x, y, helpDone + 700);
    testsupport::MouseUp(x, y, helpDone + 780);
    ASSERT_EQ(Step(), StateLevelMap);
    testsupport::KeyDown(SDLK_ESCAPE, helpDone + 1500);
    EXPECT_EQ(Step(), StateMainMenu) << "the map chose nothing before the Escape";
}

// Level 1 is won for real: the test scripts the random choices, so it knows where the start tile stands and
// which pieces the queue deals, and lays a cooling path of four pipes with the keys.
void PlayLevelOneToAWin(Uint32 helpDone) {
    // The mix of level 1 is vertical, horizontal, corners x 3; a corners draw then picks the corner:
    // 0 upper right, 1 upper left, 2 lower left, 3 lower right.
    testsupport::ScriptRand({
        1,        // queue place 1: horizontal
        2, 2,     // place 2: lower-left corner
        0,        // place 3: vertical
        2, 0,     // place 4: upper-right corner
        1,        // place 5: horizontal
        0, 0,     // the start tile in column 1, row 1 ...
        1,        // ... pointing right
        0,        // refill after taking the current piece: vertical
        1, 0, 1,  // refills after each piece laid: horizontal, vertical, horizontal
        0,        // and vertical after the fourth
    });
    // The cursor starts in cell (0, 0). Path: start (1, 1) -> horizontal (2, 1) -> lower-left corner (3, 1)
    // -> vertical (3, 2) -> upper-right corner (3, 3), which leads into the empty cell (4, 3). The coolant
    // starts at 500: the start tile and each blue pipe cool it by 100, so it is at 0 when it stops.
    const struct {
        SDLKey key;
        Uint32 after;
    } keys[] = {
        {SDLK_RIGHT, 0},   {SDLK_RIGHT, 100},  {SDLK_DOWN, 200}, {SDLK_RETURN, 300},  // horizontal at (2, 1)
        {SDLK_RIGHT, 400}, {SDLK_RETURN, 500},                                        // corner at (3, 1)
        {SDLK_DOWN, 600},  {SDLK_RETURN, 700},                                        // vertical at (3, 2)
        {SDLK_DOWN, 800},  {SDLK_RETURN, 900},                                        // corner at (3, 3)
    };
    for (const auto& press : keys) {
        testsupport::KeyDown(press.key, helpDone + 1000 + press.after);
        testsupport::KeyUp(press.key, helpDone + 1000 + press.after + 50);
    }
}

TEST_F(Game, TheWholeCampaignIsPlayedThroughItsScreensAndSurvivesARestart) {
    std::filesystem::remove("levels.sav");
    EXPECT_EQ(Step(), StateSplash);
    EXPECT_EQ(Step(), StateMainMenu);
    testsupport::KeyDown(SDLK_p, Now() + 100);
    EXPECT_EQ(Step(), StateLevelMap);

    // Level 1, played for real.
    ASSERT_EQ(ChooseOnMap(), Number(1));
    PlayLevelOneToAWin(ConfirmHelpPages(Number(1)));
    ASSERT_EQ(Step(), StateLevelCompleted);
    EXPECT_EQ(Number(1)->GetCompletions(), 1);
    // 500 to start with; the start tile scores its value twice, each of the four pipes once.
    EXPECT_EQ(ScorePanel::Instance().GetScore(), 1100);
    std::vector<std::string> lines = SavedLines();
    ASSERT_EQ(lines.size(), 101u);
    EXPECT_EQ(lines[0], "ab");
    EXPECT_EQ(lines[10], "ba") << "level 2, cell (1, 0): not played yet";
    EXPECT_EQ(lines[100], "1100");
    std::string shown;
    ASSERT_EQ(ConfirmLevelEnd(&shown), StateLevelMap);
    EXPECT_EQ(shown, "results COMPLETED");
    EXPECT_EQ(application->GetLevelResults()->GetBests().Get(1), 600) << "the level's total";
    EXPECT_TRUE(Number(2)->IsUnlocked());
    EXPECT_FALSE(Number(3)->IsUnlocked());

    // The rest, each chosen where the map's cursor starts and won at once.
    for (int number = 2; number <= 100; ++number) {
        SCOPED_TRACE(testing::Message() << "level " << number);
        ASSERT_EQ(ChooseOnMap(), Number(number));
        ASSERT_EQ(WinWithBackspace(), StateLevelCompleted);
        ASSERT_EQ(ConfirmLevelEnd(&shown, number == 100), number == 100 ? StateMainMenu : StateLevelMap);
        EXPECT_EQ(shown, number == 100 ? "results COMPLETED, win" : "results COMPLETED");
    }
    lines = SavedLines();
    ASSERT_EQ(lines.size(), 101u);
    EXPECT_THAT(std::vector<std::string>(lines.begin(), lines.end() - 1), Each(std::string("ab")));
    EXPECT_EQ(lines[100], "1100");

    // A new start reads it all back.
    application.reset();
    ScorePanel::Instance().SetScore(500);  // as a new process starts
    Start();
    EXPECT_EQ(ScorePanel::Instance().GetScore(), 1100);
    for (int number = 1; number <= 100; ++number) {
        EXPECT_EQ(Number(number)->GetCompletions(), 1) << "level " << number;
        EXPECT_FALSE(Number(number)->IsHelpPending()) << "level " << number;
    }
    application->SetState(StateLevelMap);
    testsupport::KeyDown(SDLK_ESCAPE, Now() + 50);
    EXPECT_EQ(Step(), StateMainMenu);
    EXPECT_EQ(Map().GetStatusText(), "0.9x") << "every level won once; the cursor waits on level 1";
}

}  // namespace
