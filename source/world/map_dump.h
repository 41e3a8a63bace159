// The picture of the current level in the plain glyphs, which the
// character dump writes beside itself (".map") and the level scripts write
// for debugging.
#pragma once

#include <cstdio>
#include <string>

// A picture of the current level, one character per cell in the plain
// ASCII glyphs: `full` draws every cell of the real feature grid (70 lines
// of 80), otherwise the bounding box of the cells the player knows, as
// remembered. Nothing is written, and nothing said, when the file cannot be
// opened.
void dump_map(const std::string& path, bool full);
// The full picture for a level script, which names the file: written as a
// new file, or over a full picture already there (the game's own, of this
// run or an earlier one), never over anything else, nor through a link.
// False when refused or not written.
bool dump_map_for_script(const std::string& path);
void write_map_dump(FILE* file, bool full);
