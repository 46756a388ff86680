#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/Application.h"
#include "core/AppState.h"
#include "core/Controls.h"
#include "core/FrameDelay.h"
#include "core/WizHardware.h"
#include "media/ResourceManager.h"
#include "screens/HighlightFrame.h"
#include "screens/MainMenu.h"
#include "screens/MenuVolume.h"
#include "storage/SettingsFile.h"
#include "storage/SettingsKeeper.h"
#include "support/TestSupport.h"

namespace {

// The game's menu with its own pictures, built at the start of the test; the swings count from then.
class MainMenuTest : public testing::Test {
protected:
    MainMenuTest() { testsupport::SetDeadline(built + 60000); }

    // The centre of `name` as the menu places it `ms` after it was built; the clock is put back afterwards.
    SDL_Rect CentreOf(const char* name, Uint32 ms) {
        // UpdateFrame places the buttons for the clock's current time, so the clock is moved, read
        // and put back. The buttons themselves stay at their `ms` places until the next frame. The
        // returned rectangle serves as a point, with width and height left at 0.
        const Uint32 now = testsupport::Ticks();
        testsupport::SetTicks(built + ms);
        menu.UpdateFrame();
        testsupport::SetTicks(now);
        const OscillatingSprite& button = *menu.GetButton(name);
        return SDL_Rect{static_cast<Sint16>(button.GetX() + button.GetWidth() / 2),
                        static_cast<Sint16>(button.GetY() + button.GetHeight() / 2), 0, 0};
    }
    void ClickAt(const SDL_Rect& point, Uint32 ms) {
        testsupport::MouseDown(point.x, point.y, built + ms);
        // The release comes 80 ms later at the same point. A button travels 80 pixels in 1000 ms,
        // so it shifts by about 6 pixels in between and its centre is still close to the pointer.
        testsupport::MouseUp(point.x, point.y, built + ms + 80);
    }

    // Declared before `menu` so that it is initialised first and holds the time at which the menu
    // is built.
    const Uint32 built = testsupport::Ticks();
    MainMenu menu;
};

TEST_F(MainMenuTest, TheButtonsSwingOutOfStepAroundTheirPlaces) {
    struct Case {
        Uint32 ms;
        int playX, helpX, settingsX, exitX;
    };
    // Each 76-pixel button centred in its half of the width (left edges 42 and 202) and swinging 38 pixels
    // either side, started 800, 1600, 2400 and 3200 ms late; a start still ahead of the clock already swings.
    const Case cases[] = {{800, 42, 24, 213, 236}, {1800, 80, 49, 176, 205}, {4000, 12, 27, 217, 232}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ms << " ms after the menu was built");
        testsupport::SetTicks(built + c.ms);
        menu.UpdateFrame();
        EXPECT_EQ(menu.GetButton("play")->GetX(), c.playX);
        EXPECT_EQ(menu.GetButton("help")->GetX(), c.helpX);
        EXPECT_EQ(menu.GetButton("settings")->GetX(), c.settingsX);
        EXPECT_EQ(menu.GetButton("exit")->GetX(), c.exitX);
        EXPECT_EQ(menu.GetButton("play")->GetY(), 80);
        EXPECT_EQ(menu.GetButton("help")->GetY(), 160);
        EXPECT_EQ(menu.GetButton("settings")->GetY(), 80);
        EXPECT_EQ(menu.GetButton("exit")->GetY(), 160);
    }
}

SDL_Rect Footprint(const Sprite& sprite) {
    return SDL_Rect{static_cast<Sint16>(sprite.GetX()), static_cast<Sint16>(sprite.GetY()),
                    static_cast<Uint16>(sprite.GetWidth()), static_cast<Uint16>(sprite.GetHeight())};
}

bool RectInside(const SDL_Rect& inner, const SDL_Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

bool RectsOverlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// True when the push lies within the smallest rectangle around both `a` and `b`, here a button's
// old and new place. The gap between the two counts as inside.
bool Inside(const testsupport::Push& push, const SDL_Rect& a, const SDL_Rect& b) {
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.w, b.x + b.w);
    const int bottom = std::max(a.y + a.h, b.y + b.h);
    return push.x >= left && push.y >= top && push.x + push.w <= right && push.y + push.h <= bottom;
}

// The raw pixels of the display, for comparing two ways of drawing the same frame.
std::vector<Uint16> DisplayPixels() {
    SDL_Surface* display = ResourceManager::Instance().GetScreen();
    std::vector<Uint16> pixels;
    SDL_LockSurface(display);
    for (int y = 0; y < display->h; ++y) {
        // The pitch is in bytes and may exceed the visible width, so the row is found through a
        // byte pointer and only `w` pixels of it are copied. Padding would otherwise take part in
        // the comparison.
        const auto* row =
            reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(display->pixels) + y * display->pitch);
        pixels.insert(pixels.end(), row, row + display->w);
    }
    SDL_UnlockSurface(display);
    return pixels;
}

TEST_F(MainMenuTest, EachFrameDrawsTheButtonsWhereTheyAreAndPushesOnlyWhereTheyMoved) {
    testsupport::SetTicks(built + 1700);
    menu.Draw();
    std::map<std::string, SDL_Rect> before;
    for (const char* name : {"exit", "help", "play", "settings"})
        before[name] = Footprint(*menu.GetButton(name));
    testsupport::SetTicks(built + 1710);
    // Cleared after the full Draw, so that what is counted below comes from the single
    // UpdateFrame.
    testsupport::ClearPushes();
    menu.UpdateFrame();
    for (const char* name : {"exit", "help", "play", "settings"}) {
        SCOPED_TRACE(name);
        const OscillatingSprite& button = *menu.GetButton(name);
        const SDL_Color expected = testsupport::SurfaceRgb(
            ResourceManager::Instance().GetImage(std::string("images/buttons/") + name + ".png"), 5, 5);
        EXPECT_TRUE(testsupport::SameRgb(testsupport::ScreenRgb(button.GetX() + 5, button.GetY() + 5),
                                         expected.r, expected.g, expected.b));
    }
    long moved = 0;
    std::vector<std::string> movers;
    for (const char* name : {"exit", "help", "play", "settings"}) {
        const SDL_Rect after = Footprint(*menu.GetButton(name));
        // In 10 ms a button travels 0.8 pixel and may stay on the same one. "help" goes from 8 to
        // 8.8 pixels right of its place, x = 88 both times, so it must not be pushed at all.
        if (after.x == before[name].x) continue;
        movers.push_back(name);
        // Height and row don't change, so the rectangle around both places is the width plus the
        // distance moved, times the height. The sum over the movers is the most that may be
        // pushed.
        moved += static_cast<long>(std::abs(after.x - before[name].x) + after.w) * after.h;
    }
    ASSERT_FALSE(movers.empty());
    ASSERT_FALSE(testsupport::Pushes().empty());
    EXPECT_EQ(testsupport::PushCalls(), 1);
    for (const testsupport::Push& push : testsupport::Pushes()) {
        bool withinAMovedButton = false;
        for (const std::string& name : movers) {
            withinAMovedButton |= Inside(push, before[name], Footprint(*menu.GetButton(name)));
        }
        EXPECT_TRUE(withinAMovedButton) << push.x << "," << push.y << " " << push.w << "x" << push.h;
    }
    EXPECT_LE(testsupport::PushedPixels(), moved);

    testsupport::ClearPushes();
    menu.UpdateFrame();  // the same moment: nothing moved
    EXPECT_TRUE(testsupport::Pushes().empty());
}

// The menu's loop runs every 5 ms, three frames to a display refresh: what they change gathers and reaches
// the screen once a refresh, never more often and never less while the buttons swing.
TEST_F(MainMenuTest, TheMenuLoopPushesOnceARefreshAndOnlyWhereButtonsMoved) {
    testsupport::SetTicks(built + 5000);  // every swing under way
    testsupport::ClearPushes();
    testsupport::KeyPress(SDLK_e, built + 7000);
    EXPECT_EQ(menu.Run(), StateExit);
    // The first frame shows the whole menu; after it, the moved buttons of a refresh's frames in one update.
    const std::vector<testsupport::Push>& pushes = testsupport::Pushes();
    ASSERT_FALSE(pushes.empty());
    EXPECT_EQ(pushes.front().w, 320);
    EXPECT_EQ(pushes.front().h, 240);
    std::map<Uint32, int> updatesInRefresh;
    int previous = 0;
    long pixels = 0;
    for (const testsupport::Push& push : pushes) {
        if (push.call != previous) ++updatesInRefresh[push.at / kRefreshMs];
        previous = push.call;
        if (push.call == pushes.front().call) continue;
        pixels += static_cast<long>(push.w) * push.h;
        EXPECT_LT(static_cast<long>(push.w) * push.h, 320L * 240L / 2) << "never the whole menu";
    }
    for (const auto& [refresh, count] : updatesInRefresh) EXPECT_EQ(count, 1) << "in refresh " << refresh;
    const long refreshes = 2000 / kRefreshMs;
    EXPECT_GE(static_cast<long>(updatesInRefresh.size()), refreshes) << "a push every refresh";
    EXPECT_LT(pixels / refreshes, 320L * 240L / 4) << "the whole menu was pushed every frame before";
}

// The menu draws only where buttons moved; the picture must be the one a whole redraw gives, frame after
// frame, at every point of the swings.
TEST_F(MainMenuTest, RedrawingWhereButtonsMovedShowsWhatAWholeRedrawShows) {
    menu.Draw();
    for (Uint32 ms = 0; ms < 8000; ms += 5) {
        testsupport::SetTicks(built + ms);
        menu.UpdateFrame();
        // The comparison repaints everything and so wipes out leftovers. Doing it at every 25th
        // frame lets errors of partial drawing build up for 125 ms before they are looked for.
        if (ms % 125 != 0) continue;
        const std::vector<Uint16> drawn = DisplayPixels();
        menu.Draw();
        ASSERT_TRUE(drawn == DisplayPixels()) << ms << " ms after the menu was built";
    }
}

TEST_F(MainMenuTest, KeysChooseOnTheirPress) {
    struct Case {
        SDLKey key;
        int result;
    };
    const Case cases[] = {{SDLK_ESCAPE, StateExit}, {SDLK_e, StateExit}, {SDLK_q, StateExit},
                          {SDLK_x, StateExit},      {SDLK_h, StateHelp}, {SDLK_p, StateLevelMap},
                          {SDLK_s, StateSettings}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The clock keeps running from case to case, so times are taken from now. If the stray
        // release of "h" did choose, Run would return 100 ms before `at` and the lower limit below
        // would catch it.
        const Uint32 at = testsupport::Ticks() + 300;
        testsupport::KeyDown(SDLK_a, at - 200);  // chooses nothing
        testsupport::KeyUp(SDLK_h, at - 100);    // a release chooses nothing
        testsupport::KeyDown(c.key, at);
        EXPECT_EQ(menu.Run(), c.result);
        EXPECT_GE(testsupport::Ticks(), at);
        EXPECT_LE(testsupport::Ticks(), at + 5);
    }
}

TEST_F(MainMenuTest, ClosingTheWindowExits) {
    testsupport::QuitRequest(built + 100);
    EXPECT_EQ(menu.Run(), StateExit);
}

TEST_F(MainMenuTest, AButtonIsChosenByPressAndReleaseOverIt) {
    // Pressed on "play", released on "help": nothing. Then pressed and released on "help".
    testsupport::MouseDown(CentreOf("play", 1000).x, CentreOf("play", 1000).y, built + 1000);
    testsupport::MouseUp(CentreOf("help", 1100).x, CentreOf("help", 1100).y, built + 1100);
    ClickAt(CentreOf("help", 1500), 1500);
    EXPECT_EQ(menu.Run(), StateHelp);
    // The state alone can't tell the two releases over "help" apart. A menu that ignored where the
    // press began would return the same state at 1100 ms.
    EXPECT_GE(testsupport::Ticks(), built + 1580);
}

TEST_F(MainMenuTest, EveryButtonAnswersWithItsState) {
    struct Case {
        const char* name;
        int result;
    };
    const Case cases[] = {
        {"play", StateLevelMap}, {"help", StateHelp}, {"settings", StateSettings}, {"exit", StateExit}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Run has moved the clock on, so the next click is placed 500 ms ahead of the current
        // time, expressed relative to `built` as CentreOf and ClickAt expect.
        const Uint32 ms = testsupport::Ticks() - built + 500;
        ClickAt(CentreOf(c.name, ms), ms);
        EXPECT_EQ(menu.Run(), c.result);
    }
}

// The swings used to carry "help" over "exit" and "settings" off the screen: every moment of a whole swing
// of all four, each button with the highlight's frame round it stays on the screen and clear of the others.
TEST_F(MainMenuTest, NoButtonCoversAnotherOrLeavesTheScreenAtAnyMomentOfTheSwing) {
    const char* const names[] = {"exit", "help", "play", "settings"};
    const SDL_Rect screen{0, 0, 320, 240};
    for (Uint32 ms = 0; ms <= 3200 + 4000; ++ms) {
        testsupport::SetTicks(built + ms);
        menu.UpdateFrame();
        for (const char* name : names) {
            SCOPED_TRACE(testing::Message() << name << " " << ms << " ms after the menu was built");
            const SDL_Rect framed = WithHighlightFrame(Footprint(*menu.GetButton(name)));
            ASSERT_TRUE(RectInside(framed, screen)) << framed.x << "," << framed.y;
            for (const char* other : names) {
                if (other == name) continue;
                ASSERT_FALSE(RectsOverlap(framed, WithHighlightFrame(Footprint(*menu.GetButton(other)))))
                    << "over " << other;
            }
        }
    }
}

// A click at a fixed spot used to miss the button swinging away under it.
TEST_F(MainMenuTest, AButtonUnderThePointerStandsStillUntilThePointerLeaves) {
    const SDL_Rect onSettings = CentreOf("settings", 1000);
    testsupport::MouseMotion(onSettings.x, onSettings.y, built + 1000);
    int heldX = -1;
    testsupport::RunAt(built + 1010, [this, &heldX] { heldX = menu.GetButton("settings")->GetX(); });
    std::vector<int> settingsX;
    std::vector<int> playX;
    for (Uint32 ms = 1500; ms <= 5000; ms += 500) {
        testsupport::RunAt(built + ms, [this, &settingsX, &playX] {
            settingsX.push_back(menu.GetButton("settings")->GetX());
            playX.push_back(menu.GetButton("play")->GetX());
        });
    }
    ClickAt(onSettings, 5100);
    EXPECT_EQ(menu.Run(), StateSettings) << "the click where the pointer came to rest hits the button";
    ASSERT_FALSE(settingsX.empty());
    EXPECT_THAT(settingsX, testing::Each(heldX)) << "a whole swing with the pointer on it";
    EXPECT_GT(std::set<int>(playX.begin(), playX.end()).size(), 2u) << "the others swing on";

    // Away from it, it swings on from where it stood.
    testsupport::MouseMotion(5, 5, testsupport::Ticks() + 10);
    const Uint32 left = testsupport::Ticks() + 10;
    std::vector<int> afterwards;
    for (Uint32 ms = 5; ms <= 1000; ms += 5)
        testsupport::RunAt(left + ms, [this, &afterwards] { afterwards.push_back(menu.GetButton("settings")->GetX()); });
    testsupport::KeyDown(SDLK_e, left + 1100);
    EXPECT_EQ(menu.Run(), StateExit);
    ASSERT_FALSE(afterwards.empty());
    EXPECT_LE(std::abs(afterwards.front() - heldX), 1) << "no jump";
    EXPECT_NE(afterwards.back(), heldX);
}

// A register block like the handheld's with every pin high except the ones of `heldKeys`.
struct FakeKeys {
    explicit FakeKeys(std::initializer_list<int> heldKeys) {
        for (int key : heldKeys)
            block[WizHardware::kLowPinsOffset / 2] &= static_cast<std::uint16_t>(~(1u << key));
    }
    // Must be declared before `keys`, which is built on this vector's storage. The vector must not
    // be resized afterwards, or that address would no longer be valid.
    std::vector<std::uint16_t> block =
        std::vector<std::uint16_t>(WizHardware::kRegisterBlockSize / 2, 0xFFFF);
    WizHardware keys{reinterpret_cast<const volatile std::uint8_t*>(block.data())};
};

TEST_F(MainMenuTest, HeldVolumeKeysStepEvenlyAtOnceThenEvery150Ms) {
    struct Case {
        const char* what;
        std::initializer_list<int> held;
        int volumeBefore, volumeAfter;
    };
    // The menu's frames last 5 ms: held for 320 ms, the keys step at 5, 155 and 305 ms, a sixteenth each.
    const Case cases[] = {{"up", {10}, 64, 88},
                          {"down", {11}, 64, 40},
                          {"up, to the limit", {10}, 125, 128},
                          {"down, to silence", {11}, 3, 0},
                          {"a volume between two steps falls in line", {10}, 61, 80},
                          {"both", {10, 11}, 64, 64},
                          {"another key", {9}, 64, 64}};
    ResourceManager& resources = ResourceManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeKeys keys(c.held);
        menu.UseHardwareKeys(&keys.keys);
        resources.SetMusicVolume(c.volumeBefore);
        testsupport::KeyDown(SDLK_e, testsupport::Ticks() + 320);
        menu.Run();
        EXPECT_EQ(resources.GetMusicVolume(), c.volumeAfter);
    }
    menu.UseHardwareKeys(nullptr);
}

TEST_F(MainMenuTest, PlusAndMinusOnAKeyboardDoWhatTheHandheldsVolumeKeysDo) {
    struct Case {
        SDLKey key;
        Uint32 heldMs;  // 0: pressed and released at once
        int volumeAfter;
    };
    // A press steps at once, a tap as much as a short press; held on, the key steps again every 150 ms.
    const Case cases[] = {{SDLK_PLUS, 0, 72},  {SDLK_EQUALS, 0, 72},   {SDLK_KP_PLUS, 0, 72},
                          {SDLK_MINUS, 0, 56}, {SDLK_KP_MINUS, 0, 56}, {SDLK_PLUS, 12, 72},
                          {SDLK_PLUS, 50, 72}, {SDLK_PLUS, 200, 80},   {SDLK_MINUS, 200, 48},
                          {SDLK_a, 50, 64}};
    ResourceManager& resources = ResourceManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << SDL_GetKeyName(c.key) << " held " << c.heldMs << " ms");
        resources.SetMusicVolume(64);
        const Uint32 now = testsupport::Ticks();
        testsupport::KeyDown(c.key, now + 100);
        testsupport::KeyUp(c.key, now + 100 + c.heldMs);
        testsupport::KeyDown(SDLK_e, now + 400);
        menu.Run();
        EXPECT_EQ(resources.GetMusicVolume(), c.volumeAfter);
    }
}

TEST_F(MainMenuTest, AVolumeChangedAtTheMenuIsRemembered) {
    SettingsKeeper keeper("settings.conf");
    menu.UseSettingsKeeper(&keeper);
    ResourceManager::Instance().SetMusicVolume(64);
    const Uint32 now = testsupport::Ticks();
    testsupport::KeyPress(SDLK_MINUS, now + 100);
    testsupport::KeyDown(SDLK_e, now + 300);
    menu.Run();
    EXPECT_EQ(SettingsFile("settings.conf").Load().musicVolume, 56) << "the first change is written at once";
    menu.UseSettingsKeeper(nullptr);
}

// The bar's segments light up to the volume for about a second after the last change, then the menu's
// picture is back under it.
TEST_F(MainMenuTest, AVolumeChangeShowsTheBarForASecond) {
    ResourceManager::Instance().SetMusicVolume(64);
    const int litX = MenuVolume::kBarX + 2;                           // the first segment
    const int darkX = MenuVolume::kBarX + MenuVolume::kBarWidth - 3;  // the last one
    const int y = MenuVolume::kBarY + MenuVolume::kBarHeight / 2;
    const Uint32 now = testsupport::Ticks();
    SDL_Color before{}, lit{}, dark{}, after{};
    testsupport::RunAt(now + 50, [&] { before = testsupport::ScreenRgb(litX, y); });
    testsupport::KeyPress(SDLK_PLUS, now + 100);
    testsupport::RunAt(now + 900, [&] {
        lit = testsupport::ScreenRgb(litX, y);
        dark = testsupport::ScreenRgb(darkX, y);
    });
    testsupport::RunAt(now + 1200, [&] { after = testsupport::ScreenRgb(litX, y); });
    testsupport::KeyDown(SDLK_e, now + 1300);
    menu.Run();
    EXPECT_TRUE(testsupport::SameRgb(lit, 120, 230, 120));
    EXPECT_TRUE(testsupport::SameRgb(dark, 50, 50, 70)) << "72 of 128 lights 9 of 16 segments";
    EXPECT_TRUE(testsupport::SameRgb(after, before.r, before.g, before.b));
    EXPECT_FALSE(testsupport::SameRgb(after, 120, 230, 120));
}

TEST_F(MainMenuTest, TheWheelChoosesNothing) {
    const SDL_Rect play = CentreOf("play", 100);
    for (Uint8 wheel : {SDL_BUTTON_WHEELUP, SDL_BUTTON_WHEELDOWN}) {
        // SDL 1.2 reports a wheel turn as a press and release of its own button number. Taken for
        // a click, it would choose "play" at 100 ms instead of leaving the exit to the key at 300
        // ms.
        testsupport::MouseDown(play.x, play.y, built + 100, wheel);
        testsupport::MouseUp(play.x, play.y, built + 100, wheel);
    }
    testsupport::KeyDown(SDLK_e, built + 300);
    EXPECT_EQ(menu.Run(), StateExit);
    EXPECT_GE(testsupport::Ticks(), built + 300);
}

TEST_F(MainMenuTest, APadMovesAVisibleHighlightAndButton2ChoosesOnItsRelease) {
    if (!Controls::Instance().HasJoystick())
        GTEST_SKIP() << "the game's Controls was made without a joystick";
    EXPECT_EQ(menu.GetHighlighted(), "play");
    testsupport::SetHat(SDL_HAT_DOWN, built + 100);  // play -> help
    testsupport::SetHat(SDL_HAT_CENTERED, built + 200);
    testsupport::SetAxis(1, 20000, built + 300);  // the stick: help -> settings
    testsupport::SetAxis(1, 0, built + 350);
    testsupport::SetHat(SDL_HAT_UP, built + 400);  // and back up, then down again
    testsupport::SetHat(SDL_HAT_DOWN, built + 420);
    testsupport::SetHat(SDL_HAT_CENTERED, built + 440);
    bool framed = false;
    std::vector<int> settingsX;
    testsupport::RunAt(built + 500, [this, &framed, &settingsX] {
        const OscillatingSprite& settings = *menu.GetButton("settings");
        framed = testsupport::SameRgb(testsupport::ScreenRgb(settings.GetX() - 1, settings.GetY() - 1), 255,
                                      220, 0);
        settingsX.push_back(settings.GetX());
    });
    testsupport::RunAt(built + 590, [this, &settingsX] { settingsX.push_back(menu.GetButton("settings")->GetX()); });
    testsupport::SetButton(2, true, built + 600);
    testsupport::SetButton(2, false, built + 700);
    EXPECT_EQ(menu.Run(), StateSettings);
    EXPECT_GE(testsupport::Ticks(), built + 700) << "chosen on the release";
    EXPECT_TRUE(framed) << "the highlight frames the button";
    ASSERT_EQ(settingsX.size(), 2u);
    EXPECT_EQ(settingsX[0], settingsX[1]) << "the highlighted button stands still";

    // Held past the last button it stays there.
    testsupport::SetHat(SDL_HAT_DOWN, testsupport::Ticks());
    testsupport::SetHat(SDL_HAT_CENTERED, testsupport::Ticks() + 1000);
    testsupport::SetButton(2, true, testsupport::Ticks() + 1100);
    testsupport::SetButton(2, false, testsupport::Ticks() + 1200);
    EXPECT_EQ(menu.Run(), StateExit);
}

TEST_F(MainMenuTest, Button2HeldSinceBeforeTheMenuChoosesNothing) {
    if (!Controls::Instance().HasJoystick())
        GTEST_SKIP() << "the game's Controls was made without a joystick";
    testsupport::SetButton(2, true);
    // Counted as a choice, this release would pick the highlighted "play" at 200 ms. The menu must
    // instead run on until the key at 500 ms.
    testsupport::SetButton(2, false, built + 200);
    testsupport::KeyDown(SDLK_h, built + 500);
    EXPECT_EQ(menu.Run(), StateHelp);
    EXPECT_GE(testsupport::Ticks(), built + 500);
}

// What the application does with each choice: its sound, and the screen it leads to; the settings screen
// leads back to the menu when it is left.
TEST(MainMenuChoices, EachPlaysItsSoundAndLeadsToItsScreen) {
    struct Case {
        SDLKey key;
        int next;
        const char* sound;
        int after;  // the state after the next one
    };
    const Case cases[] = {{SDLK_p, StateLevelMap, "sounds/play.wav", -1},
                          {SDLK_h, StateHelp, "sounds/help.wav", -1},
                          {SDLK_s, StateSettings, "sounds/settings.wav", StateMainMenu},
                          {SDLK_e, StateExit, "sounds/exit.wav", -1}};
    LogCapture log;
    Application application;
    application.Init();
    int result = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        testsupport::ClearSounds();
        application.SetState(StateMainMenu);
        testsupport::KeyDown(c.key, testsupport::Ticks() + 50);
        EXPECT_FALSE(application.RunState(&result));
        EXPECT_EQ(application.GetState(), c.next);
        EXPECT_THAT(testsupport::SoundsPlayed(), testing::ElementsAre(c.sound));
        // -1 marks a case that ends with the menu's choice. For the settings screen a second
        // RunState plays the screen itself, left by Escape, and the sound list is not cleared in
        // between, so a further sound would show in its size.
        if (c.after != -1) {
            testsupport::KeyPress(SDLK_ESCAPE, testsupport::Ticks() + 50);
            EXPECT_FALSE(application.RunState(&result));
            EXPECT_EQ(application.GetState(), c.after);
            EXPECT_EQ(testsupport::SoundsPlayed().size(), 1u) << "and nothing more";
        }
    }
}

}  // namespace
