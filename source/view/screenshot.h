// A plain-text picture of what the map view shows, in the ASCII character
// set whatever set the player uses, cropped to the cells that show
// anything. The character dump writes it.
#pragma once

#include <string>

// One line per view row from the first to the last that shows anything,
// each from the leftmost column that does, ended by "\n"; empty when the
// view shows nothing. The player's glyph table and the feature display
// table are as they were afterwards.
std::string screenshot();
