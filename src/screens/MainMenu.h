#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/HeldDirections.h"
#include "media/OscillatingSprite.h"
#include "media/Sprite.h"
#include "screens/MenuVolume.h"

class SettingsKeeper;
class WizHardware;

// The hub screen: four picture buttons ("play", "help", "settings", "exit") swinging out of step over the
// menu's background, each inside its own quarter of the screen; a button stands still while the pointer is
// over it or the pad's highlight is on it. Choosing one returns the state the application goes to next. Built once at start-up;
// the swings run on the clock from then on, so each run carries on where the last one left them.
class MainMenu : public Sprite {
public:
    MainMenu();
    ~MainMenu() override;

    // Runs until a button is chosen, by pressing and releasing the mouse over it or by its key, and returns
    // its state: StateLevelMap, StateHelp, StateSettings or StateExit (also for the window's close request).
    // A gamepad moves the highlight up and down the buttons (stick or directional pad) and chooses the
    // highlighted one with button 2, on its release. The handheld's volume keys, and "+" and "-" on a
    // keyboard (the keypad's too), change the music volume (see MenuVolume); the settings keeper, when
    // there is one, writes the change at most once a second.
    int Run();

    // One frame: every button takes its place on its swing, and only where a button moved is the menu drawn
    // again (the same pixels a whole redraw would give). A button under the pointer or the pad's highlight
    // is held there from this frame on.
    void UpdateFrame();
    // The background, the buttons in name order, the highlight, then the menu's rectangle pushed.
    void Draw() override;

    // The button under (x, y): where buttons overlap, the last in name order; empty for none.
    std::string ButtonAt(int x, int y) const;
    // Null for an unknown name.
    const OscillatingSprite* GetButton(const std::string& name) const;
    // The button the gamepad would choose; "play" until the pad moves it.
    const std::string& GetHighlighted() const { return highlighted; }
    // The volume keys are read from `keys` instead of the handheld (tests); null goes back to the handheld.
    void UseHardwareKeys(const WizHardware* keys) { hardwareKeys = keys; }
    // Where a changed volume is remembered (borrowed); null: nowhere.
    void UseSettingsKeeper(SettingsKeeper* keeper) {
        settingsKeeper = keeper;
        volume.UseSettingsKeeper(keeper);
    }

    // The volume step a keyboard key asks for while held: +1, -1, or 0 for any other key.
    static int VolumeStepOfKey(SDLKey key);

private:
    void AddButton(const std::string& name, const char* picture, int centreX, int top, int result);
    // Where the pointer stands, as the mouse's and the touch screen's events tell; off the screen for none.
    void PointAt(int x, int y);
    // Background and buttons, in drawing order, inside `area` only; the area is marked changed.
    void RedrawArea(const SDL_Rect& area);
    // The handheld's keys and the keyboard's held volume key (`keyboardStep`); remembered when changed.
    void ChangeVolumeByHeldKeys(int keyboardStep);
    // Moves the highlight by the stick's and the pad's held directions.
    void MoveHighlightByPad(HeldDirections& directions);
    void DrawHighlight();
    // The result a key chooses, or -1 for a key that chooses nothing.
    int ResultForKey(SDLKey key) const;

    std::map<std::string, std::unique_ptr<OscillatingSprite>> buttons;  // iterated in name order
    std::map<std::string, int> results;
    std::string highlighted = "play";
    bool highlightShown = false;  // from the pad's first move on
    int pointerX = -1;  // off the screen until the mouse or the touch screen says where it is
    int pointerY = -1;
    const WizHardware* hardwareKeys = nullptr;  // borrowed; null: the handheld's own
    SettingsKeeper* settingsKeeper = nullptr;   // borrowed
    MenuVolume volume;
};
