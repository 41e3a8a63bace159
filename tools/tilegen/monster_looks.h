// The monsters' own looks on the text map, read from the game's species
// table: each monster's picture is painted in the colour the game gives it
// there and in its descriptions, and carries the map letter it shows there.
#pragma once

#include "canvas.h"

#include <string>

// Reads the species rows (source/monsters/species_rows.cc); false when the
// file cannot be read or holds no row.
bool load_monster_looks(const std::string& path);
// The colour of the monster whose tile has this name (MONS_GOBLIN, or
// MONS_ZOMBIE_SMALL for the small zombie), in the game's text palette;
// false when the table names none, or gives it a colour of its own each
// time (black in the table: a random colour).
bool monster_colour(const std::string& tile_name, rgba& colour);
// The map letter of the monster whose tile has this name ('b' for the giant
// bat, 'g' for the goblin); false when the table names no such monster.
bool monster_glyph(const std::string& tile_name, char& glyph);
