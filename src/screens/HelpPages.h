#pragma once

#include <string>
#include <vector>

// The help: full pictures shown one at a time over whatever is on the screen, each until the player confirms;
// the screen underneath comes back afterwards.

// With StateMainMenu, shows the four pages of the general help in order and returns StateMainMenu; any other
// state is returned at once without showing anything. A quit request ends the help at once (QuitRequested).
int ShowHelp(int state);

// Shows one page centred on the 320 x 240 screen and waits for confirmation, then restores the screen
// exactly. A page whose picture cannot be loaded is skipped without a wait.
void ShowOverlay(const std::string& imageFile);

class Level;

// A level's own help pages, each shown with ShowOverlay in order, the first time the level is played; then
// the level's help is no longer pending. Does nothing once it has been shown. A quit request ends it at once
// and leaves the help pending.
void ShowLevelHelp(Level* level);

class LevelMap;

// The pages the help may still show, in the order a new player meets them: the levels' pending pages in the
// campaign's order, then the general help's.
std::vector<std::string> PagesStillToShow(const LevelMap& map);
