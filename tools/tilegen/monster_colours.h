// The monsters' own colours, read from the game's species table, so that
// each monster's picture is painted in the colour the game gives it on the
// text map and in its descriptions.
#pragma once

#include "canvas.h"

#include <string>

// Reads the species rows (source/monsters/species_rows.cc); false when the
// file cannot be read or holds no row.
bool load_monster_colours(const std::string& path);
// The colour of the monster whose tile has this name (MONS_GOBLIN, or
// MONS_ZOMBIE_SMALL for the small zombie), in the game's text palette;
// false when the table names none, or gives it a colour of its own each
// time (black in the table: a random colour).
bool monster_colour(const std::string& tile_name, rgba& colour);
