/*
 * Runs the whole settings screen against an assumed desktop and checks what a player's input
 * changes. A test opens a display, queues timed input and calls Run, which works through the queue
 * until something leaves the screen; the results are then read from the display, the resource
 * manager, the settings file or the pixels. Display, ResourceManager, Controls and the quit note
 * are shared by the whole process, so the fixture sets the display and the volumes when it opens
 * and puts a plain display back at the end. Input must be queued before Run, with an input that
 * leaves at its end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/AppState.h"
#include "core/Controls.h"
#include "core/QuitRequest.h"
#include "media/Display.h"
#include "media/ResourceManager.h"
#include "screens/SettingsScreen.h"
#include "storage/SettingsFile.h"
#include "storage/SettingsKeeper.h"
#include "support/PictureCheck.h"
#include "support/TestSupport.h"

namespace {

using Row = SettingsScreen::Row;

constexpr int kLeave = 4242;  // the state Run hands back

// A display of the size the test asks for: a desktop window at scale 2 (room for scales 1 to 3), or the
// handheld's 320 x 240. The sound as the game starts. The display of the other tests comes back afterwards.
class SettingsScreenTest : public testing::Test {
protected:
    // This body runs before the members are destroyed. Opening the display replaces its picture,
    // so the resource manager is handed the new one; otherwise later tests would draw through the
    // earlier screen.
    ~SettingsScreenTest() override {
        Display& display = Display::Instance();
        display.AssumeDesktop(0, 0, 16);
        display.Open(DisplaySettings{false, 1});
        ResourceManager::Instance().SetScreen(display.GetPicture());
    }

    void OpenDesktop() { Open(1024, 768, DisplaySettings{false, 2}); }
    void OpenHandheld() { Open(320, 240, DisplaySettings{true, 0}); }

    // Can be called more than once in a test: each call opens the display anew, puts the volumes
    // back and replaces the screen. The volumes are process-wide, so without the reset a case
    // would start from what the last one chose. The effects follow the music at twice its volume,
    // capped at 128: 64 gives 128, 40 gives 80.
    void Open(int width, int height, const DisplaySettings& settings) {
        Display& display = Display::Instance();
        display.AssumeDesktop(width, height, 16);
        ASSERT_TRUE(display.Open(settings));
        ResourceManager::Instance().SetScreen(display.GetPicture());
        ResourceManager::Instance().SetMusicVolume(64);
        ResourceManager::Instance().SetEffectsVolume(ResourceManager::kEffectsFollowMusic);
        screen = std::make_unique<SettingsScreen>(&keeper);
    }

    // Declared before the screen, which holds a pointer to it: members are destroyed in reverse
    // order, so the screen goes first.
    SettingsKeeper keeper{"settings.conf"};
    std::unique_ptr<SettingsScreen> screen;
};

// One input, `at` ms after the screen starts, in picture coordinates for the pointer.
struct Input {
    // The screen is passed in because a click has to ask it for its layout; keys and pad inputs
    // ignore it. Calling this only queues the events, and they take effect during Run.
    std::function<void(SettingsScreen&, Uint32 at)> give;
};

Input Key(SDLKey key) {
    return {[key](SettingsScreen&, Uint32 at) { testsupport::KeyPress(key, at); }};
}
Input Button(int button) {
    return {[button](SettingsScreen&, Uint32 at) {
        // Press and release are 40 ms apart, well within the 200 ms between two inputs, so a
        // button is up again before the next input is due.
        testsupport::SetButton(button, true, at);
        testsupport::SetButton(button, false, at + 40);
    }};
}
Input Hat(Uint8 direction) {
    return {[direction](SettingsScreen&, Uint32 at) {
        testsupport::SetHat(direction, at);
        testsupport::SetHat(SDL_HAT_CENTERED, at + 40);
    }};
}
Input Stick(int axis, Sint16 value) {
    return {[axis, value](SettingsScreen&, Uint32 at) {
        // The return to 0 is what makes a second push count as a new one: two pushes of 20000 on
        // axis 1 move the highlight two rows.
        testsupport::SetAxis(axis, value, at);
        testsupport::SetAxis(axis, 0, at + 40);
    }};
}
// A click at the point `where` picks on the screen, given where the pointer is on the enlarged display.
Input Click(std::function<SDL_Rect(const SettingsScreen&)> where) {
    // The point is worked out when the click is queued, before Run, and so with the scale the
    // display was opened at. A click queued after an input that changes the scale would be placed
    // by the old scale, which is why the scale cases use one click or keys.
    return {[where](SettingsScreen& screen, Uint32 at) {
        const SDL_Rect point = where(screen);
        const Display& display = Display::Instance();
        const SDL_Rect area = display.GetPictureArea();
        // Aims at the middle of the enlarged pixel: at scale 2, picture column 70 covers display
        // columns 140 and 141 from the area's left edge, and this gives 141.
        const int x = area.x + point.x * display.GetScale() + display.GetScale() / 2;
        const int y = area.y + point.y * display.GetScale() + display.GetScale() / 2;
        testsupport::MouseDown(x, y, at);
        testsupport::MouseUp(x, y, at + 30);
    }};
}
SDL_Rect CentreOf(const SDL_Rect& area) {
    // The sums are int, and braces refuse to narrow them to SDL_Rect's 16-bit fields without the
    // casts. The size is 0 because callers use the result as a point.
    return SDL_Rect{static_cast<Sint16>(area.x + area.w / 2), static_cast<Sint16>(area.y + area.h / 2), 0, 0};
}
Input ClickLeftArrow(Row row) {
    return Click([row](const SettingsScreen& s) { return CentreOf(s.LeftArrowArea(row)); });
}
Input ClickRightArrow(Row row) {
    return Click([row](const SettingsScreen& s) { return CentreOf(s.RightArrowArea(row)); });
}
// `dx` counts picture pixels from the middle of the value area, where the bar is centred. The bar
// is 16 * 8 = 128 wide, so it begins at -64. The fourth segment's case passes 31 - 64 = -33, the
// last pixel of that segment, and expects 32; -68 is four pixels left of the bar and gives
// silence.
Input ClickValue(Row row, int dx = 0) {
    return Click([row, dx](const SettingsScreen& s) {
        SDL_Rect point = CentreOf(s.ValueArea(row));
        point.x = static_cast<Sint16>(point.x + dx);
        return point;
    });
}

struct InputCase {
    const char* name;
    bool desktop;
    // Given in this order at 200, 400, 600 ms and so on after the start.
    std::vector<Input> inputs;  // 200 ms apart
    // Has to match the inputs: if it were true for inputs that do not leave, no Escape would
    // follow and Run would have nothing to end it.
    bool leaves;                // the inputs leave the screen themselves; else Escape follows them
    Row highlighted;
    int music, effects;
    bool fullscreen;
    int scale;
    bool pad = false;  // needs the joystick
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// InputCase; failures then show the case's name rather than its bytes.
void PrintTo(const InputCase& c, std::ostream* out) { *out << c.name; }

// The desktop window starts at scale 2; music 64, effects following it at 128.
// Laid out by hand, a case to a line or two: name; desktop (else the handheld), the inputs, whether they
// leave; the row highlighted, music, effects, fullscreen, scale; whether it needs the joystick.
// clang-format off
const InputCase kInputCases[] = {
    {"arrow keys: right raises the music a step",
     true, {Key(SDLK_RIGHT)}, false, Row::Music, 72, 128, false, 2},
    {"three lefts lower it three steps; the effects follow it",
     true, {Key(SDLK_LEFT), Key(SDLK_LEFT), Key(SDLK_LEFT)}, false, Row::Music, 40, 80, false, 2},
    {"down, left: the effects get a volume of their own",
     true, {Key(SDLK_DOWN), Key(SDLK_LEFT)}, false, Row::Effects, 64, 120, false, 2},
    {"down twice, right: fullscreen",
     true, {Key(SDLK_DOWN), Key(SDLK_DOWN), Key(SDLK_RIGHT)}, false, Row::Display, 64, 128, true, 2},
    {"Return toggles the display row",
     true, {Key(SDLK_DOWN), Key(SDLK_DOWN), Key(SDLK_RETURN)}, false, Row::Display, 64, 128, true, 2},
    {"the scale row: up to the largest that fits, no further",
     true, {Key(SDLK_UP), Key(SDLK_DOWN), Key(SDLK_DOWN), Key(SDLK_DOWN), Key(SDLK_RIGHT), Key(SDLK_RIGHT)},
     false, Row::Scale, 64, 128, false, 3},
    {"the scale row: down to 1",
     true, {Key(SDLK_DOWN), Key(SDLK_DOWN), Key(SDLK_DOWN), Key(SDLK_LEFT)},
     false, Row::Scale, 64, 128, false, 1},
    {"up at the top stays on music",
     true, {Key(SDLK_UP), Key(SDLK_UP)}, false, Row::Music, 64, 128, false, 2},
    {"Return on back leaves",
     true, {Key(SDLK_DOWN), Key(SDLK_DOWN), Key(SDLK_DOWN), Key(SDLK_DOWN), Key(SDLK_DOWN), Key(SDLK_RETURN)},
     true, Row::Back, 64, 128, false, 2},
    {"Escape leaves", true, {Key(SDLK_ESCAPE)}, true, Row::Music, 64, 128, false, 2},
    {"the handheld: music, effects and back only",
     false, {Key(SDLK_DOWN), Key(SDLK_DOWN), Key(SDLK_RETURN)}, true, Row::Back, 64, 128, true, 1},
    {"the handheld: right at the top of the music stays at full",
     false, {Key(SDLK_RIGHT), Key(SDLK_RIGHT), Key(SDLK_RIGHT), Key(SDLK_RIGHT), Key(SDLK_RIGHT),
      Key(SDLK_RIGHT), Key(SDLK_RIGHT), Key(SDLK_RIGHT), Key(SDLK_RIGHT)},
     false, Row::Music, 128, 128, true, 1},
    {"click: the music's right arrow",
     true, {ClickRightArrow(Row::Music)}, false, Row::Music, 72, 128, false, 2},
    {"click: the effects' left arrow highlights the row too",
     true, {ClickLeftArrow(Row::Effects)}, false, Row::Effects, 64, 120, false, 2},
    {"click: the music bar's fourth segment",
     true, {ClickValue(Row::Music, 4 * 8 - 1 - SettingsScreen::kBarSegments * 8 / 2)},
     false, Row::Music, 32, 64, false, 2},
    {"click: left of the bar is silence",
     true, {ClickValue(Row::Music, -68)}, false, Row::Music, 0, 0, false, 2},
    {"click: the display's value toggles it",
     true, {ClickValue(Row::Display)}, false, Row::Display, 64, 128, true, 2},
    {"click: the scale's value takes the next scale",
     true, {ClickValue(Row::Scale)}, false, Row::Scale, 64, 128, false, 3},
    {"click: back leaves",
     true, {Click([](const SettingsScreen& s) { return CentreOf(s.RowArea(Row::Back)); })},
     true, Row::Back, 64, 128, false, 2},
    {"pad: hat down, stick left",
     true, {Hat(SDL_HAT_DOWN), Stick(0, -20000)}, false, Row::Effects, 64, 120, false, 2, true},
    {"pad: stick down twice, button 2 toggles",
     true, {Stick(1, 20000), Stick(1, 20000), Button(2)}, false, Row::Display, 64, 128, true, 2, true},
    {"pad: button 6 leaves",
     true, {Hat(SDL_HAT_RIGHT), Button(6)}, true, Row::Music, 72, 128, false, 2, true},
    {"pad: button 1 leaves", true, {Button(1)}, true, Row::Music, 64, 128, false, 2, true},
};
// clang-format on

class SettingsScreenInput : public SettingsScreenTest, public testing::WithParamInterface<InputCase> {};

}  // namespace

// Queues a case's inputs, runs the screen once and compares the state left behind. Several cases
// go one input past a limit to show that it holds: nine rights on the handheld take the music from
// 64 to 128 in eight steps and the ninth changes nothing, and five downs reach Back, which is four
// rows below the top.
TEST_P(SettingsScreenInput, TakesTheRowAndTheValueTheInputAsksFor) {
    const InputCase& c = GetParam();
    if (c.pad && !Controls::Instance().HasJoystick()) GTEST_SKIP() << "made without a joystick";
    if (c.desktop) {
        OpenDesktop();
    } else {
        OpenHandheld();
    }
    const Uint32 start = testsupport::Ticks();
    // A minute is far more than the longest case needs, nine inputs and an Escape within about two
    // seconds.
    testsupport::SetDeadline(start + 60000);
    Uint32 at = start + 200;
    for (const Input& input : c.inputs) {
        input.give(*screen, at);
        at += 200;
    }
    if (!c.leaves) testsupport::KeyPress(SDLK_ESCAPE, at);
    EXPECT_EQ(screen->Run(kLeave), kLeave);
    // After the loop `at` is one interval past the last input, so `at - 200` is when that input
    // was due. With three inputs `at` is start + 800 and the last came at start + 600. Leaving
    // earlier would mean that an input went unused.
    EXPECT_GE(testsupport::Ticks(), at - 200) << "left before the last input";
    EXPECT_EQ(screen->GetHighlighted(), c.highlighted);
    ResourceManager& resources = ResourceManager::Instance();
    EXPECT_EQ(resources.GetMusicVolume(), c.music);
    // -1 asks SDL_mixer for the volume without changing it, so this checks the mixer itself and
    // not just the stored number.
    EXPECT_EQ(Mix_VolumeMusic(-1), c.music) << "the music follows at once";
    EXPECT_EQ(resources.GetEffectsVolume(), c.effects);
    EXPECT_EQ(Display::Instance().IsFullscreen(), c.fullscreen);
    EXPECT_EQ(screen->GetShownScale(), c.scale);
    // The shown scale could also be one that waits for the next start; comparing the display's own
    // scale rules that out.
    EXPECT_EQ(Display::Instance().GetScale(), c.scale)
        << "a display of the game's own picture rescales at once";
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsScreenInput, testing::ValuesIn(kInputCases));

TEST_F(SettingsScreenTest, RowsOnOfferAreTheDisplaysOnlyWhereItHasRoomForMoreThanThePicture) {
    OpenHandheld();
    EXPECT_EQ(screen->GetRows(), (std::vector<Row>{Row::Music, Row::Effects, Row::Back}));
    // A row that is not on offer has an area without width, so no click can fall on it.
    EXPECT_EQ(screen->RowArea(Row::Scale).w, 0);
    OpenDesktop();
    EXPECT_EQ(screen->GetRows(),
              (std::vector<Row>{Row::Music, Row::Effects, Row::Display, Row::Scale, Row::Back}));
}

// Two steps down take the effects from 128 over 120 to 112. Each step plays the sound once, and
// the volume is read from the loaded sound, where the last step must have arrived.
TEST_F(SettingsScreenTest, AChangedEffectsVolumeIsHeardAtOnceAtThatVolume) {
    OpenDesktop();
    // Opening may have played something, and the list compared below must hold just the sounds of
    // the two steps.
    testsupport::ClearSounds();
    testsupport::KeyPress(SDLK_DOWN, testsupport::Ticks() + 100);
    testsupport::KeyPress(SDLK_LEFT, testsupport::Ticks() + 200);
    testsupport::KeyPress(SDLK_LEFT, testsupport::Ticks() + 300);
    testsupport::KeyPress(SDLK_ESCAPE, testsupport::Ticks() + 400);
    screen->Run(kLeave);
    EXPECT_EQ(testsupport::SoundsPlayed(), (std::vector<std::string>{"sounds/chip.wav", "sounds/chip.wav"}));
    EXPECT_EQ(ResourceManager::Instance().GetSound("sounds/chip.wav")->volume, 112);
}

TEST_F(SettingsScreenTest, LeavingWritesWhatWasChosenAndNothingWhenNothingWas) {
    OpenDesktop();
    testsupport::KeyPress(SDLK_ESCAPE, testsupport::Ticks() + 100);
    screen->Run(kLeave);
    EXPECT_EQ(testsupport::KindOf("settings.conf"), "nothing");

    // The same screen is run a second time, with the first run having changed nothing, so the
    // volume still starts from 64.
    testsupport::KeyPress(SDLK_RIGHT, testsupport::Ticks() + 100);
    testsupport::KeyPress(SDLK_DOWN, testsupport::Ticks() + 200);
    testsupport::KeyPress(SDLK_DOWN, testsupport::Ticks() + 300);
    testsupport::KeyPress(SDLK_RETURN, testsupport::Ticks() + 400);
    testsupport::KeyPress(SDLK_ESCAPE, testsupport::Ticks() + 500);
    screen->Run(kLeave);
    // Only touched settings are filled in: 72 for the music and true for fullscreen. The two empty
    // fields are the effects and the scale; effects that merely follow the music do not count as
    // chosen.
    EXPECT_EQ(SettingsFile("settings.conf").Load(), (SavedSettings{72, {}, true, {}}));
}

TEST_F(SettingsScreenTest, AQuitRequestLeavesAndIsNotedForTheApplication) {
    OpenDesktop();
    // The note outlives a test. Forgotten first, it cannot be a leftover that makes the check
    // pass; forgotten again at the end, it does not reach the tests that follow.
    ForgetQuitRequest();
    testsupport::QuitRequest(testsupport::Ticks() + 100);
    EXPECT_EQ(screen->Run(kLeave), kLeave);
    EXPECT_TRUE(IsQuitNoted());
    ForgetQuitRequest();
}

// ---- Pictures ----

namespace {

// Whether the highlight's yellow frame stands just outside `area`, on all four sides.
bool FramedInYellow(const SDL_Rect& area) {
    // Samples the middle of each side one pixel outside the area. The last pixel inside is at x +
    // w - 1, so x + w is already outside on the right, while the left side needs x - 1.
    const SDL_Color top = testsupport::ScreenRgb(area.x + area.w / 2, area.y - 1);
    const SDL_Color bottom = testsupport::ScreenRgb(area.x + area.w / 2, area.y + area.h);
    const SDL_Color left = testsupport::ScreenRgb(area.x - 1, area.y + area.h / 2);
    const SDL_Color right = testsupport::ScreenRgb(area.x + area.w, area.y + area.h / 2);
    return testsupport::SameRgb(top, 255, 220, 0) && testsupport::SameRgb(bottom, 255, 220, 0) &&
           testsupport::SameRgb(left, 255, 220, 0) && testsupport::SameRgb(right, 255, 220, 0);
}

// How many of the bar's segments in `row` show `picture`.
int SegmentsShowing(const SettingsScreen& screen, Row row, const char* picture) {
    SDL_Surface* segment = ResourceManager::Instance().GetImage(picture);
    const SDL_Rect value = screen.ValueArea(row);
    // Repeats the screen's layout: segments 8 pixels apart, the bar centred in the value area and
    // each picture centred by its own height. The fourth segment starts at `left` + 24.
    const int left = value.x + (value.w - SettingsScreen::kBarSegments * 8) / 2;
    const int top = value.y + (value.h - segment->h) / 2;
    int showing = 0;
    for (int i = 0; i < SettingsScreen::kBarSegments; ++i) {
        // A segment counts only if none of its pixels differs, so one drawn half over counts
        // neither as on nor as off.
        showing += testsupport::MismatchesOnDisplay(segment, left + i * 8, top) == 0 ? 1 : 0;
    }
    return showing;
}

}  // namespace

TEST_F(SettingsScreenTest, EachRowHighlightedInTurnWithItsArrowsAndLabel) {
    OpenDesktop();
    const std::vector<Row> rows = screen->GetRows();
    ResourceManager& resources = ResourceManager::Instance();
    TTF_Font* font = resources.GetFont("LCD");
    // Back is left out because it has a picture of its own instead of a label and arrows; it is
    // checked after the inner loop.
    const std::pair<Row, const char*> labels[] = {
        {Row::Music, "MUSIC"}, {Row::Effects, "EFFECTS"}, {Row::Display, "DISPLAY"}, {Row::Scale, "SCALE"}};
    for (std::size_t step = 0; step < rows.size(); ++step) {
        SCOPED_TRACE(step);
        // The screen keeps its last picture when it is left: walked down `step` rows.
        Uint32 at = testsupport::Ticks() + 50;
        // Each Run begins with the highlight at the top, so the walk is `step` rows long every
        // time and not one row further than the last.
        for (std::size_t down = 0; down < step; ++down, at += 50) testsupport::KeyPress(SDLK_DOWN, at);
        testsupport::KeyPress(SDLK_ESCAPE, at);
        screen->Run(kLeave);
        // Looks at the other rows as well: a frame left over from an earlier highlight fails here.
        for (const Row row : rows) EXPECT_EQ(FramedInYellow(screen->RowArea(row)), row == rows[step]);
        for (const auto& [row, label] : labels) {
            const SDL_Rect area = screen->RowArea(row);
            const SDL_Rect left = screen->LeftArrowArea(row);
            const SDL_Rect right = screen->RightArrowArea(row);
            EXPECT_EQ(testsupport::MismatchesOnDisplay(resources.GetImage("images/buttons/left.png"), left.x,
                                                       left.y),
                      0);
            EXPECT_EQ(testsupport::MismatchesOnDisplay(resources.GetImage("images/buttons/right.png"),
                                                       right.x, right.y),
                      0);
            const SDL_Rect size = testsupport::TextSize(font, label);
            EXPECT_EQ(testsupport::TextMismatches(font, label, 70 - size.w / 2, area.y + 13 - size.h / 2,
                                                  SDL_Color{200, 220, 255, 0}),
                      0)
                << label;
        }
        const SDL_Rect back = screen->RowArea(Row::Back);
        EXPECT_EQ(
            testsupport::MismatchesOnDisplay(resources.GetImage("images/buttons/back.png"), back.x, back.y),
            0);
    }
}

TEST_F(SettingsScreenTest, TheBarsShowTheVolumeFromSilenceToFull) {
    OpenDesktop();
    struct Case {
        int music, effects, litMusic, litEffects;
    };
    // The counts are rounded up: 61 / 8 is 7.6 and lights 8, 7 lights 1, and 127 already fills the
    // bar.
    const Case cases[] = {{0, 0, 0, 0}, {128, 128, 16, 16}, {64, 128, 8, 16}, {1, 127, 1, 16}, {61, 7, 8, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.music << " / " << c.effects);
        ResourceManager::Instance().SetMusicVolume(c.music);
        // Set after the music and to a number of its own, so the effects do not follow the music
        // here: 64 and 128 stand side by side, and so do 128 and 128.
        ResourceManager::Instance().SetEffectsVolume(c.effects);
        screen->Draw();
        EXPECT_EQ(SegmentsShowing(*screen, Row::Music, "images/settings/bar-on.png"), c.litMusic);
        // The unlit rest is counted too, since a segment that shows neither picture would go
        // unnoticed if only the lit ones were counted.
        EXPECT_EQ(SegmentsShowing(*screen, Row::Music, "images/settings/bar-off.png"), 16 - c.litMusic);
        EXPECT_EQ(SegmentsShowing(*screen, Row::Effects, "images/settings/bar-on.png"), c.litEffects);
        EXPECT_EQ(SegmentsShowing(*screen, Row::Effects, "images/settings/bar-off.png"), 16 - c.litEffects);
    }
}

TEST_F(SettingsScreenTest, TheDisplayRowsSayWhatTheDisplayDoes) {
    OpenDesktop();
    TTF_Font* font = ResourceManager::Instance().GetFont("LCD");
    // True if the text stands pixel for pixel in the middle of the row's value area. Its height is
    // taken from the row's top, 13 pixels down, in line with the label.
    auto shows = [&](Row row, const char* text) {
        const SDL_Rect value = screen->ValueArea(row);
        const SDL_Rect size = testsupport::TextSize(font, text);
        return testsupport::TextMismatches(font, text, value.x + value.w / 2 - size.w / 2,
                                           screen->RowArea(row).y + 13 - size.h / 2,
                                           SDL_Color{10, 255, 50, 0}) == 0;
    };
    screen->Draw();
    EXPECT_TRUE(shows(Row::Display, "WINDOW"));
    EXPECT_TRUE(shows(Row::Scale, "x2"));
    // Switched behind the screen's back, so the new text appears only if Draw asks the display for
    // its state.
    Display::Instance().SwitchFullscreen();
    screen->Draw();
    EXPECT_TRUE(shows(Row::Display, "FULLSCREEN"));
}
