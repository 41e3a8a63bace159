// The level types that are not ordinary branch levels: the Labyrinth, the
// Abyss, Pandemonium (a room plan with a demon-realm map, or the level of a
// demon lord) and portal vaults (the maps made for the kind of portal).
// Used by levelgen/dgn_layout.
#pragma once

#include <string>

// Builds the whole layout of the Labyrinth, the Abyss, Pandemonium and
// portal vaults: -1 after the Labyrinth or a portal vault, 1 after the Abyss
// or Pandemonium, 0 for an ordinary level (nothing done).
int build_special_level_type(int level_number, int level_type);
// The map tag of a portal level type tag: trimmed, every blank made "_".
std::string portal_tag_of(const std::string& level_type_tag);
