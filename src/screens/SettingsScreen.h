#pragma once

#include <SDL/SDL.h>

#include <vector>

#include "core/HeldDirections.h"
#include "media/Sprite.h"
#include "screens/SettingsLayout.h"
#include "screens/SettingsRows.h"

class SettingsKeeper;

// The settings screen, reached from the menu's "settings" button: the music's volume and the effects' volume,
// each in steps with a bar and heard at once, and on a display with room for more than the picture, the
// window or fullscreen and the scale. What the player changes here is remembered by the settings keeper
// when the screen is left; a player who never comes here keeps the game as it always was.
//
// Keys: up and down choose a row, left and right change it, Return or Space toggles (and leaves on "back"),
// Escape leaves. Mouse and touch: a row's arrows change it, its value toggles, a volume bar takes the level
// clicked. Pad: stick or directional pad as the arrow keys, button 2 as Return (on its release), button 6 or
// 1 leaves.
class SettingsScreen : public Sprite {
public:
    using Row = SettingsRows::Row;

    static constexpr int kVolumeStep = SettingsRows::kVolumeStep;
    static constexpr int kBarSegments = SettingsRows::kBarSegments;

    // `keeper` (borrowed) remembers the player's choices; null remembers nothing.
    explicit SettingsScreen(SettingsKeeper* keeper = nullptr);
    ~SettingsScreen() override;

    // Runs until the player leaves, writes the choices, and returns `nextState`. A quit request leaves too,
    // and is noted for the application.
    int Run(int nextState);

    // The whole screen, pushed.
    void Draw() override;

    // The rows on offer on this display, top to bottom.
    const std::vector<Row>& GetRows() const { return rows.GetRows(); }
    Row GetHighlighted() const { return rows.GetHighlighted(); }
    // Offers the rows for the display as it is now, "music" highlighted (Run does this itself).
    void Prepare();

    // Where a row, its arrows and its value stand; an empty rectangle for a row not on offer.
    SDL_Rect RowArea(Row row) const { return layout.RowArea(row); }
    SDL_Rect LeftArrowArea(Row row) const { return layout.LeftArrowArea(row); }
    SDL_Rect RightArrowArea(Row row) const { return layout.RightArrowArea(row); }
    SDL_Rect ValueArea(Row row) const { return layout.ValueArea(row); }
    // The lit segments of a volume's bar.
    static int SegmentsFor(int volume) { return SettingsRows::SegmentsFor(volume); }
    // The scale the scale row shows: the display's, or one chosen for the next start.
    int GetShownScale() const;

private:
    // Everything the screen shows that can change while it runs.
    struct Shown {
        int highlighted, music, effects;
        bool fullscreen;
        int scale;
        bool operator!=(const Shown& other) const {
            return highlighted != other.highlighted || music != other.music || effects != other.effects ||
                   fullscreen != other.fullscreen || scale != other.scale;
        }
    };
    Shown WhatIsShown() const;

    // What one input asks of the screen.
    enum class Action { None, Up, Down, Left, Right, Toggle, Leave };

    Action ActionForKey(SDLKey key) const;
    // A press of the pointer: highlights the row under it and acts on the part hit. True when the press was
    // on "back", which leaves on its release there.
    bool PressAt(int x, int y);
    // Carries out `action` on the highlighted row; true when the screen is to be left.
    bool Act(Action action);
    void Change(Row row, int direction);
    void SetVolume(Row row, int volume);
    void ToggleFullscreen();
    void SetScale(int next);
    int RowIndexAt(int x, int y) const;

    void DrawRow(Row row, const SDL_Rect& area);
    void DrawBar(int volume, const SDL_Rect& value);
    void DrawText(const char* text, const char* font, SDL_Color colour, int centreX, int centreY);

    SettingsKeeper* keeper;  // borrowed; may be null
    SettingsRows rows;
    SettingsLayout layout{rows};
    HeldDirections directions;
};
