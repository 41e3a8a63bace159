// The colours of the doll pieces the game picks by the colour of the item
// worn (robes, cloaks, caps and wizard hats), read from the game's own
// tables of those picks, so that the doll shows the worn item's colour.
#pragma once

#include "canvas.h"

#include <string>

// Reads the doll piece tables (source/frontend/tiledoll-equip.cc); false
// when the file cannot be read or holds none of them.
bool load_doll_colours(const std::string& path);
// The colour of the items that wear this piece (part and name as in the
// tile list: "TORSO", "ROBE_RED"): the first colour other than black that
// picks it, in the game's text palette; false for a piece no colour picks.
bool doll_piece_colour(const std::string& part, const std::string& name, rgba& colour);
