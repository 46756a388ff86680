#pragma once

class LevelMap;

// What the game gets ready while the splashes and the menu idle, once the screens are built, so that the
// screens after the menu cost no frame of their own on the handheld: the glyphs of the texts of the map, a
// level and its results (rendered a glyph a frame), the pictures a level's set-up loads and the help pages
// `map` may still show (decoded on a thread, converted a band a frame). What they show is the same.
void StartWorkAhead(const LevelMap& map);
