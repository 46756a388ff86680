/*
 * Runs the settings screen: it turns pad, keyboard and pointer input into changes of volume,
 * window mode and scale, and draws the result. Keys and the pad go through Act, a touch through
 * PressAt, and both end in the same changing methods, which set the mixer or the display first and
 * then tell the keeper, if there is one. Drawing and hit testing share the area methods, so a part
 * is touched where it is seen. Run compares what is shown before and after each frame's input to
 * decide on a redraw, and has the keeper save on the way out.
 */
#include "screens/SettingsScreen.h"

#include <SDL/SDL_ttf.h>

#include <algorithm>
#include <string>

#include "core/AppState.h"
#include "core/Controls.h"
#include "core/FrameDelay.h"
#include "core/FreshButtons.h"
#include "core/JoystickLayout.h"
#include "core/QuitRequest.h"
#include "media/Display.h"
#include "media/OwnedSurface.h"
#include "media/ResourceManager.h"
#include "media/SurfaceTools.h"
#include "storage/SettingsKeeper.h"

namespace {

constexpr int kFirstRowTop = 56;
constexpr int kRowPitch = 32;
constexpr int kRowLeft = 8;
constexpr int kRowWidth = 304;
constexpr int kRowHeight = 26;
constexpr int kLabelCentreX = 70;
constexpr int kArrowWidth = 14;
constexpr int kArrowHeight = 16;
constexpr int kLeftArrowX = 134;
constexpr int kRightArrowX = 292;
// The value area fills the space between the arrows with 2 pixels free on each side: it starts at
// 134 + 14 + 2 = 150 and is 292 - 2 - 150 = 140 wide.
constexpr int kValueLeft = kLeftArrowX + kArrowWidth + 2;
constexpr int kValueWidth = kRightArrowX - 2 - kValueLeft;
constexpr int kSegmentPitch = 8;
constexpr int kBackCentreX = 160;
constexpr int kBackCentreY = 207;
constexpr int kBackWidth = 60;
constexpr int kBackHeight = 22;
constexpr int kHighlightThickness = 2;
constexpr SDL_Color kHighlightColour{255, 220, 0, 0};
constexpr SDL_Color kLabelColour{200, 220, 255, 0};
constexpr SDL_Color kValueColour{10, 255, 50, 0};
constexpr SDL_Color kNoteColour{255, 190, 40, 0};
const char* const kEffectSound = "sounds/chip.wav";

bool Inside(const SDL_Rect& area, int x, int y) {
    return area.w > 0 && x >= area.x && y >= area.y && x < area.x + area.w && y < area.y + area.h;
}

// The bar's first segment, centred in the value area.
int BarLeft() { return kValueLeft + (kValueWidth - SettingsScreen::kBarSegments * kSegmentPitch) / 2; }

void BlitAt(SDL_Surface* picture, SDL_Surface* target, int x, int y) {
    // A picture that could not be had is left out and the rest of the screen is still drawn.
    if (!picture || !target) return;
    SDL_Rect where = MakeRect(x, y, 0, 0);
    SDL_BlitSurface(picture, nullptr, target, &where);
}

}  // namespace

SettingsScreen::SettingsScreen(SettingsKeeper* keeper) : keeper(keeper) {
    SetImage(ResourceManager::Instance().GetImage("images/backgrounds/settings.png"));
    // Gives the screen its rows at once, so that Draw finds a highlighted row even before the
    // first Run.
    Prepare();
}

SettingsScreen::~SettingsScreen() = default;

// A window or a scale means something only where the display has room for more than the picture.
void SettingsScreen::Prepare() {
    // Built afresh on each Run. "back" is put in whatever the display offers, so the list is not
    // empty afterwards and index 0 is valid. A scale waiting for the next start is not reset here,
    // so it is still shown on a later visit.
    rows = {Row::Music, Row::Effects};
    if (Display::Instance().GetLargestScale() > 1) {
        rows.push_back(Row::Display);
        rows.push_back(Row::Scale);
    }
    rows.push_back(Row::Back);
    highlighted = 0;
    // A direction still noted as held from the last visit would otherwise go on stepping in this
    // one.
    directions.Clear();
}

int SettingsScreen::RowIndex(Row row) const {
    const auto found = std::find(rows.begin(), rows.end(), row);
    return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

SDL_Rect SettingsScreen::RowArea(Row row) const {
    const int index = RowIndex(row);
    // Width 0 stands for "not on offer"; the arrow and value areas test for it and Inside rejects
    // it.
    if (index < 0) return MakeRect(0, 0, 0, 0);
    if (row == Row::Back) {
        // "back" keeps its place however many rows there are: its top is 207 - 11 = 196, below the
        // fourth row, which ends at 56 + 3 * 32 + 26 = 178.
        return MakeRect(kBackCentreX - kBackWidth / 2, kBackCentreY - kBackHeight / 2, kBackWidth,
                        kBackHeight);
    }
    return MakeRect(kRowLeft, kFirstRowTop + index * kRowPitch, kRowWidth, kRowHeight);
}

SDL_Rect SettingsScreen::LeftArrowArea(Row row) const {
    const SDL_Rect area = RowArea(row);
    if (area.w == 0 || row == Row::Back) return MakeRect(0, 0, 0, 0);
    return MakeRect(kLeftArrowX, area.y + (kRowHeight - kArrowHeight) / 2, kArrowWidth, kArrowHeight);
}

SDL_Rect SettingsScreen::RightArrowArea(Row row) const {
    const SDL_Rect left = LeftArrowArea(row);
    // Hands on the left arrow's empty rectangle, so a row has both arrows or neither.
    if (left.w == 0) return left;
    return MakeRect(kRightArrowX, left.y, kArrowWidth, kArrowHeight);
}

SDL_Rect SettingsScreen::ValueArea(Row row) const {
    const SDL_Rect area = RowArea(row);
    if (area.w == 0 || row == Row::Back) return MakeRect(0, 0, 0, 0);
    return MakeRect(kValueLeft, area.y + 3, kValueWidth, kRowHeight - 6);
}

int SettingsScreen::SegmentsFor(int volume) {
    // Rounded up: a volume that can be heard lights a segment.
    return std::clamp((volume + kVolumeStep - 1) / kVolumeStep, 0, kBarSegments);
}

SettingsScreen::Shown SettingsScreen::WhatIsShown() const {
    const ResourceManager& resources = ResourceManager::Instance();
    const Display& display = Display::Instance();
    // Holds the values a redraw depends on, read from the mixer and the display themselves, so a
    // change made elsewhere is noticed too. The "next start" note needs no entry of its own:
    // ChangeScale sets a waiting scale only when it differs from the one shown.
    return Shown{highlighted, resources.GetMusicVolume(), resources.GetEffectsVolume(),
                 display.IsFullscreen(), GetShownScale()};
}

int SettingsScreen::GetShownScale() const {
    return scaleForNextStart != 0 ? scaleForNextStart : Display::Instance().GetScale();
}

// ---- Drawing ----

void SettingsScreen::Draw() {
    // DrawRow and DrawHighlight rely on this check; DrawHighlight reads the screen's format
    // without asking again.
    if (!screen) return;
    // The whole picture is drawn from the back to the front, which also wipes the frame round the
    // row highlighted before.
    Blit();
    for (const Row row : rows) DrawRow(row, RowArea(row));
    DrawHighlight(RowArea(rows[highlighted]));
    Display::Instance().MarkAllChanged();
}

void SettingsScreen::DrawText(const char* text, const char* fontName, SDL_Color colour, int centreX,
                              int centreY) {
    TTF_Font* font = ResourceManager::Instance().GetFont(fontName);
    // The text is rendered anew for each drawing, and the surface is freed when this method ends.
    // With no font, or when rendering fails, nothing is drawn.
    const OwnedSurface rendered(font ? TTF_RenderText_Solid(font, text, colour) : nullptr);
    if (rendered) BlitCentred(rendered.get(), screen, centreX, centreY);
}

void SettingsScreen::DrawRow(Row row, const SDL_Rect& area) {
    ResourceManager& resources = ResourceManager::Instance();
    if (row == Row::Back) {
        BlitAt(resources.GetImage("images/buttons/back.png"), screen, area.x, area.y);
        return;
    }
    BlitAt(resources.GetImage("images/settings/row.png"), screen, area.x, area.y);
    const SDL_Rect left = LeftArrowArea(row);
    const SDL_Rect right = RightArrowArea(row);
    BlitAt(resources.GetImage("images/buttons/left.png"), screen, left.x, left.y);
    BlitAt(resources.GetImage("images/buttons/right.png"), screen, right.x, right.y);
    const SDL_Rect value = ValueArea(row);
    const int centreY = area.y + kRowHeight / 2;
    const int valueCentreX = value.x + value.w / 2;
    switch (row) {
        case Row::Music:
            DrawText("MUSIC", "LCD", kLabelColour, kLabelCentreX, centreY);
            DrawBar(resources.GetMusicVolume(), value);
            break;
        case Row::Effects:
            DrawText("EFFECTS", "LCD", kLabelColour, kLabelCentreX, centreY);
            DrawBar(resources.GetEffectsVolume(), value);
            break;
        case Row::Display:
            DrawText("DISPLAY", "LCD", kLabelColour, kLabelCentreX, centreY);
            DrawText(Display::Instance().IsFullscreen() ? "FULLSCREEN" : "WINDOW", "LCD", kValueColour,
                     valueCentreX, centreY);
            break;
        case Row::Scale: {
            DrawText("SCALE", "LCD", kLabelColour, kLabelCentreX, centreY);
            const std::string scale = "x" + std::to_string(GetShownScale());
            // A scale chosen and then stepped back to the display's own is still stored, but needs
            // no note, so being non-zero is not enough. With the note, the number moves left to
            // make room for it.
            if (scaleForNextStart != 0 && scaleForNextStart != Display::Instance().GetScale()) {
                DrawText(scale.c_str(), "LCD", kValueColour, value.x + 20, centreY);
                DrawText("NEXT START", "LCD-small", kNoteColour, valueCentreX + 16, centreY);
            } else {
                DrawText(scale.c_str(), "LCD", kValueColour, valueCentreX, centreY);
            }
            break;
        }
        case Row::Back:
            break;
    }
}

void SettingsScreen::DrawBar(int volume, const SDL_Rect& value) {
    ResourceManager& resources = ResourceManager::Instance();
    SDL_Surface* lit = resources.GetImage("images/settings/bar-on.png");
    SDL_Surface* dark = resources.GetImage("images/settings/bar-off.png");
    // The height only centres the bar; 12 stands in when the lit picture is absent, so that the
    // dark segments still get a place.
    const int segmentHeight = lit ? lit->h : 12;
    const int top = value.y + (value.h - segmentHeight) / 2;
    const int litSegments = SegmentsFor(volume);
    for (int segment = 0; segment < kBarSegments; ++segment) {
        BlitAt(segment < litSegments ? lit : dark, screen, BarLeft() + segment * kSegmentPitch, top);
    }
}

// A frame just outside the row, as the menu marks its highlighted button.
void SettingsScreen::DrawHighlight(const SDL_Rect& area) {
    const Uint32 colour =
        SDL_MapRGB(screen->format, kHighlightColour.r, kHighlightColour.g, kHighlightColour.b);
    // For the first row, at (8, 56) and 304 by 26, the frame starts at (6, 54) and is 308 by 30.
    // Rows stand 32 apart, which leaves 6 pixels between them, so a frame 2 pixels thick does not
    // touch the next row.
    const int left = area.x - kHighlightThickness;
    const int top = area.y - kHighlightThickness;
    const int width = area.w + 2 * kHighlightThickness;
    const int height = area.h + 2 * kHighlightThickness;
    SDL_Rect edges[] = {MakeRect(left, top, width, kHighlightThickness),
                        MakeRect(left, top + height - kHighlightThickness, width, kHighlightThickness),
                        MakeRect(left, top, kHighlightThickness, height),
                        MakeRect(left + width - kHighlightThickness, top, kHighlightThickness, height)};
    for (SDL_Rect& edge : edges) SDL_FillRect(screen, &edge, colour);
}

// ---- Changing the settings ----

void SettingsScreen::MoveHighlight(int step) {
    // The highlight stops at both ends instead of going round.
    highlighted = std::clamp(highlighted + step, 0, static_cast<int>(rows.size()) - 1);
}

void SettingsScreen::Change(Row row, int direction) {
    switch (row) {
        case Row::Music:
        case Row::Effects:
            ChangeVolume(row, direction);
            break;
        case Row::Display:
            ToggleFullscreen();
            break;
        case Row::Scale:
            ChangeScale(direction);
            break;
        case Row::Back:
            break;
    }
}

// Steps land on the bar's levels, so a volume the handheld's keys left between two of them goes to the next
// one in the direction asked.
void SettingsScreen::ChangeVolume(Row row, int direction) {
    ResourceManager& resources = ResourceManager::Instance();
    const int volume = row == Row::Music ? resources.GetMusicVolume() : resources.GetEffectsVolume();
    // From 20, up gives (2 + 1) * 8 = 24 and down gives (27 / 8 - 1) * 8 = 16. From 128 up or 0
    // down the result is 136 or -8, which SetVolume clamps.
    const int next = direction > 0 ? (volume / kVolumeStep + 1) * kVolumeStep
                                   : ((volume + kVolumeStep - 1) / kVolumeStep - 1) * kVolumeStep;
    SetVolume(row, next);
}

void SettingsScreen::SetVolume(Row row, int volume) {
    ResourceManager& resources = ResourceManager::Instance();
    volume = std::clamp(volume, 0, MIX_MAX_VOLUME);
    if (row == Row::Music) {
        resources.SetMusicVolume(volume);
        if (keeper) keeper->ChooseMusicVolume(volume);
        return;
    }
    // Set before the sound is played, or the sound would be heard at the old level. Music returns
    // earlier, as it needs no sample.
    resources.SetEffectsVolume(volume);
    if (keeper) keeper->ChooseEffectsVolume(volume);
    // The player hears the level chosen.
    resources.PlaySound(kEffectSound, 1);
}

void SettingsScreen::ToggleFullscreen() {
    Display& display = Display::Instance();
    // When the switch fails the keeper is not told, so it does not remember a mode the display
    // never took. On success the mode is read back from the display.
    if (!display.SwitchFullscreen()) return;
    if (keeper) keeper->ChooseFullscreen(display.IsFullscreen());
}

void SettingsScreen::ChangeScale(int direction) {
    Display& display = Display::Instance();
    // Steps from the scale shown, not the display's own, so several presses add up while a choice
    // waits for the next start.
    const int next = std::clamp(GetShownScale() + direction, 1, display.GetLargestScale());
    if (next == GetShownScale()) return;
    // A display drawn straight on SDL's surface takes a new scale only at the next start.
    if (display.CanRescale()) {
        // A failed rescale leaves both the waiting scale and the keeper as they were.
        if (!display.Rescale(next)) return;
        // With no scale waiting, GetShownScale reads the display again, which now has the new
        // scale.
        scaleForNextStart = 0;
    } else {
        scaleForNextStart = next;
    }
    // Reached for a scale taken at once and for one that waits; for the latter the keeper is told
    // although the display has not changed.
    if (keeper) keeper->ChooseScale(next);
}

// ---- Input ----

SettingsScreen::Action SettingsScreen::ActionForKey(SDLKey key) const {
    // Run asks this only about keys that `directions` did not take, so no direction appears here.
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            return Action::Toggle;
        case SDLK_ESCAPE:
            return Action::Leave;
        default:
            return Action::None;
    }
}

bool SettingsScreen::Act(Action action) {
    // Returns true when the screen is to be left. The row is read before the action, so Left,
    // Right and Toggle work on the row highlighted when the input came.
    const Row row = rows[highlighted];
    switch (action) {
        case Action::Up:
            MoveHighlight(-1);
            return false;
        case Action::Down:
            MoveHighlight(+1);
            return false;
        case Action::Left:
            Change(row, -1);
            return false;
        case Action::Right:
            Change(row, +1);
            return false;
        case Action::Toggle:
            if (row == Row::Back) return true;
            // Only the window mode has two states to toggle between; on a volume or the scale the
            // key does nothing.
            if (row == Row::Display) ToggleFullscreen();
            return false;
        case Action::Leave:
            return true;
        case Action::None:
            return false;
    }
    return false;
}

int SettingsScreen::RowIndexAt(int x, int y) const {
    for (std::size_t index = 0; index < rows.size(); ++index) {
        // The rows do not overlap, so the first hit is the only one; a point in the gap between
        // two rows gives -1.
        if (Inside(RowArea(rows[index]), x, y)) return static_cast<int>(index);
    }
    return -1;
}

bool SettingsScreen::PressAt(int x, int y) {
    const int index = RowIndexAt(x, y);
    if (index < 0) return false;
    // A touch anywhere in a row highlights it, even on its label, where nothing else happens. True
    // is returned for "back" alone, and Run waits for the release before it leaves.
    highlighted = index;
    const Row row = rows[index];
    if (row == Row::Back) return true;
    if (Inside(LeftArrowArea(row), x, y)) {
        Change(row, -1);
    } else if (Inside(RightArrowArea(row), x, y)) {
        Change(row, +1);
    } else if (Inside(ValueArea(row), x, y)) {
        if (row == Row::Music || row == Row::Effects) {
            // The segment touched and all before it light up; left of the first, silence.
            const int segment = (x - BarLeft()) / kSegmentPitch;
            // At x = 170 the segment is 14 / 8 = 1, so the volume is 2 * 8 = 16. The value area
            // reaches past the bar's end at 284, where the cap keeps the volume at 128. The left
            // side is tested on x itself, because -1 / 8 is 0 and would light the first segment.
            SetVolume(row, x < BarLeft() ? 0 : std::min(segment + 1, kBarSegments) * kVolumeStep);
        } else if (row == Row::Display) {
            ToggleFullscreen();
        } else {
            const int largest = Display::Instance().GetLargestScale();
            // Goes round after the largest: with 3 the largest, 2 gives +1 and so 3, while 3 gives
            // 1 - 3 = -2 and so 1.
            ChangeScale(GetShownScale() < largest ? +1 : 1 - GetShownScale());
        }
    }
    return false;
}

int SettingsScreen::Run(int nextState) {
    Prepare();
    Draw();
    // Taken after the first drawing, as the state later frames are compared with.
    Shown shown = WhatIsShown();
    // Button 2 acts on its release, so that it does not reach the menu; one held since before acts not.
    FreshButtons padButtons(Controls::Instance());
    bool confirming = false;
    bool backPressed = false;
    bool leave = false;
    auto step = [this, &leave](int dx, int dy) {
        // Act stands before "|| leave" so that it is carried out even when leaving is already
        // settled, and a false from it cannot undo an earlier true.
        if (dy != 0) leave = Act(dy < 0 ? Action::Up : Action::Down) || leave;
        if (dx != 0) leave = Act(dx < 0 ? Action::Left : Action::Right) || leave;
    };
    while (!leave) {
        FrameDelay(StateSettings);
        const Controls& controls = Controls::Instance();
        directions.ReadAxes(controls.GetAxis(kAxisVertical), controls.GetAxis(kAxisHorizontal));
        directions.ReadHat(controls.GetHat());
        if (padButtons.IsDown(kButtonLeave) || padButtons.IsDown(kButtonBack)) leave = true;
        if (padButtons.IsDown(kButtonConfirm)) {
            // The press is only noted; the first frame that finds the button up again carries out
            // the action, once for each press.
            confirming = true;
        } else if (confirming) {
            confirming = false;
            leave = Act(Action::Toggle) || leave;
        }
        SDL_Event event;
        // Stops at the event that ends the screen, so those behind it stay in the queue.
        while (!leave && SDL_PollEvent(&event)) {
            switch (event.type) {
                case SDL_KEYDOWN:
                    // A tap shorter than a frame still steps: a fresh press is due at once.
                    if (directions.OnKeyDown(event.key.keysym.sym)) {
                        directions.StepDue(SDL_GetTicks(), step);
                    } else {
                        leave = Act(ActionForKey(event.key.keysym.sym));
                    }
                    break;
                case SDL_KEYUP:
                    directions.OnKeyUp(event.key.keysym.sym);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    // SDL reports a turn of the wheel as a button press, which would otherwise
                    // count as a touch of the row under the pointer.
                    if (!IsWheelButton(event.button.button))
                        backPressed = PressAt(event.button.x, event.button.y);
                    break;
                case SDL_MOUSEBUTTONUP:
                    // "back" leaves on its release, so that the release does not reach the menu.
                    if (!IsWheelButton(event.button.button) && backPressed &&
                        Inside(RowArea(Row::Back), event.button.x, event.button.y)) {
                        leave = true;
                    }
                    // Any press on "back" is used up by the next release, so sliding off it before
                    // letting go cancels it.
                    backPressed = false;
                    break;
                case SDL_QUIT:
                    // `nextState` is returned for a close request as well, so the request is noted
                    // separately.
                    NoteQuitRequest();
                    leave = true;
                    break;
                default:
                    break;
            }
        }
        // Repeats for directions held on, once a frame. Skipped when leaving, so that a held
        // direction does not change a setting on the way out.
        if (!leave) directions.StepDue(SDL_GetTicks(), step);
        // Drawn again only when something on it changed.
        if (const Shown now = WhatIsShown(); now != shown) {
            shown = now;
            Draw();
        }
    }
    // The loop has no other exit, so the choices are saved however the screen was left, a close
    // request included.
    if (keeper) keeper->SaveNow();
    return nextState;
}
