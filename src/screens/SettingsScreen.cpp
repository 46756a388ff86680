#include "screens/SettingsScreen.h"

#include <SDL/SDL_ttf.h>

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
#include "screens/HighlightFrame.h"
#include "storage/SettingsKeeper.h"

namespace {

constexpr SDL_Color kLabelColour{200, 220, 255, 0};
constexpr SDL_Color kValueColour{10, 255, 50, 0};
constexpr SDL_Color kNoteColour{255, 190, 40, 0};
const char* const kEffectSound = "sounds/chip.wav";
// A full bar is the mixer's full volume.
static_assert(SettingsRows::kMaxVolume == MIX_MAX_VOLUME);

void BlitAt(SDL_Surface* picture, SDL_Surface* target, int x, int y) {
    if (!picture || !target) return;
    SDL_Rect where = MakeRect(x, y, 0, 0);
    SDL_BlitSurface(picture, nullptr, target, &where);
}

}  // namespace

SettingsScreen::SettingsScreen(SettingsKeeper* keeper) : keeper(keeper) {
    SetImage(ResourceManager::Instance().GetImage("images/backgrounds/settings.png"));
    Prepare();
}

SettingsScreen::~SettingsScreen() = default;

void SettingsScreen::Prepare() {
    rows.Offer(Display::Instance().GetLargestScale());
    directions.Clear();
}

SettingsScreen::Shown SettingsScreen::WhatIsShown() const {
    const ResourceManager& resources = ResourceManager::Instance();
    const Display& display = Display::Instance();
    return Shown{rows.GetHighlightedIndex(), resources.GetMusicVolume(), resources.GetEffectsVolume(),
                 display.IsFullscreen(), GetShownScale()};
}

int SettingsScreen::GetShownScale() const { return rows.GetShownScale(Display::Instance().GetScale()); }

// ---- Drawing ----

void SettingsScreen::Draw() {
    if (!screen) return;
    Blit();
    for (const Row row : rows.GetRows()) DrawRow(row, RowArea(row));
    DrawHighlightFrame(screen, RowArea(rows.GetHighlighted()));
    Display::Instance().MarkAllChanged();
}

void SettingsScreen::DrawText(const char* text, const char* fontName, SDL_Color colour, int centreX,
                              int centreY) {
    TTF_Font* font = ResourceManager::Instance().GetFont(fontName);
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
    const int centreY = area.y + area.h / 2;
    const int valueCentreX = value.x + value.w / 2;
    switch (row) {
        case Row::Music:
            DrawText("MUSIC", "LCD", kLabelColour, SettingsLayout::kLabelCentreX, centreY);
            DrawBar(resources.GetMusicVolume(), value);
            break;
        case Row::Effects:
            DrawText("EFFECTS", "LCD", kLabelColour, SettingsLayout::kLabelCentreX, centreY);
            DrawBar(resources.GetEffectsVolume(), value);
            break;
        case Row::Display:
            DrawText("DISPLAY", "LCD", kLabelColour, SettingsLayout::kLabelCentreX, centreY);
            DrawText(Display::Instance().IsFullscreen() ? "FULLSCREEN" : "WINDOW", "LCD", kValueColour,
                     valueCentreX, centreY);
            break;
        case Row::Scale: {
            DrawText("SCALE", "LCD", kLabelColour, SettingsLayout::kLabelCentreX, centreY);
            const std::string scale = "x" + std::to_string(GetShownScale());
            if (rows.WaitsForNextStart(Display::Instance().GetScale())) {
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
    const int segmentHeight = lit ? lit->h : 12;
    const int top = value.y + (value.h - segmentHeight) / 2;
    const int litSegments = SegmentsFor(volume);
    for (int segment = 0; segment < kBarSegments; ++segment) {
        BlitAt(segment < litSegments ? lit : dark, screen, SettingsLayout::SegmentLeft(segment), top);
    }
}

// ---- Changing the settings ----

void SettingsScreen::Change(Row row, int direction) {
    switch (row) {
        case Row::Music:
            SetVolume(row,
                      SettingsRows::SteppedVolume(ResourceManager::Instance().GetMusicVolume(), direction));
            break;
        case Row::Effects:
            SetVolume(row,
                      SettingsRows::SteppedVolume(ResourceManager::Instance().GetEffectsVolume(), direction));
            break;
        case Row::Display:
            ToggleFullscreen();
            break;
        case Row::Scale:
            SetScale(SettingsRows::SteppedScale(GetShownScale(), direction,
                                                Display::Instance().GetLargestScale()));
            break;
        case Row::Back:
            break;
    }
}

void SettingsScreen::SetVolume(Row row, int volume) {
    ResourceManager& resources = ResourceManager::Instance();
    if (row == Row::Music) {
        resources.SetMusicVolume(volume);
        if (keeper) keeper->ChooseMusicVolume(volume);
        return;
    }
    resources.SetEffectsVolume(volume);
    if (keeper) keeper->ChooseEffectsVolume(volume);
    // The player hears the level chosen.
    resources.PlaySound(kEffectSound, 1);
}

void SettingsScreen::ToggleFullscreen() {
    Display& display = Display::Instance();
    if (!display.SwitchFullscreen()) return;
    if (keeper) keeper->ChooseFullscreen(display.IsFullscreen());
}

void SettingsScreen::SetScale(int next) {
    Display& display = Display::Instance();
    if (next == GetShownScale()) return;
    // A display drawn straight on SDL's surface takes a new scale only at the next start.
    if (display.CanRescale()) {
        if (!display.Rescale(next)) return;
        rows.ChooseForNextStart(0);
    } else {
        rows.ChooseForNextStart(next);
    }
    if (keeper) keeper->ChooseScale(next);
}

// ---- Input ----

SettingsScreen::Action SettingsScreen::ActionForKey(SDLKey key) const {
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
    const Row row = rows.GetHighlighted();
    switch (action) {
        case Action::Up:
            rows.MoveHighlight(-1);
            return false;
        case Action::Down:
            rows.MoveHighlight(+1);
            return false;
        case Action::Left:
            Change(row, -1);
            return false;
        case Action::Right:
            Change(row, +1);
            return false;
        case Action::Toggle:
            if (row == Row::Back) return true;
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
    const std::vector<Row>& offered = rows.GetRows();
    for (std::size_t index = 0; index < offered.size(); ++index) {
        if (SettingsLayout::Inside(RowArea(offered[index]), x, y)) return static_cast<int>(index);
    }
    return -1;
}

bool SettingsScreen::PressAt(int x, int y) {
    const int index = RowIndexAt(x, y);
    if (index < 0) return false;
    rows.Highlight(index);
    const Row row = rows.GetHighlighted();
    if (row == Row::Back) return true;
    if (SettingsLayout::Inside(LeftArrowArea(row), x, y)) {
        Change(row, -1);
    } else if (SettingsLayout::Inside(RightArrowArea(row), x, y)) {
        Change(row, +1);
    } else if (SettingsLayout::Inside(ValueArea(row), x, y)) {
        if (row == Row::Music || row == Row::Effects) {
            // The segment touched and all before it light up; left of the first, silence.
            SetVolume(row, SettingsRows::VolumeUpTo(SettingsLayout::SegmentAt(x)));
        } else if (row == Row::Display) {
            ToggleFullscreen();
        } else {
            SetScale(SettingsRows::CycledScale(GetShownScale(), Display::Instance().GetLargestScale()));
        }
    }
    return false;
}

int SettingsScreen::Run(int nextState) {
    Prepare();
    Draw();
    Shown shown = WhatIsShown();
    // Button 2 acts on its release, so that it does not reach the menu; one held since before acts not.
    FreshButtons padButtons(Controls::Instance());
    bool confirming = false;
    bool backPressed = false;
    bool leave = false;
    auto step = [this, &leave](int dx, int dy) {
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
            confirming = true;
        } else if (confirming) {
            confirming = false;
            leave = Act(Action::Toggle) || leave;
        }
        SDL_Event event;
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
                    if (!IsWheelButton(event.button.button))
                        backPressed = PressAt(event.button.x, event.button.y);
                    break;
                case SDL_MOUSEBUTTONUP:
                    // "back" leaves on its release, so that the release does not reach the menu.
                    if (!IsWheelButton(event.button.button) && backPressed &&
                        SettingsLayout::Inside(RowArea(Row::Back), event.button.x, event.button.y)) {
                        leave = true;
                    }
                    backPressed = false;
                    break;
                case SDL_QUIT:
                    NoteQuitRequest();
                    leave = true;
                    break;
                default:
                    break;
            }
        }
        if (!leave) directions.StepDue(SDL_GetTicks(), step);
        // Drawn again only when something on it changed.
        if (const Shown now = WhatIsShown(); now != shown) {
            shown = now;
            Draw();
        }
    }
    if (keeper) keeper->SaveNow();
    return nextState;
}
