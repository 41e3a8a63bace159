// Words for the player: the second-person name and pronouns that messages
// about any actor ask for, body words that follow species, mutations and
// form, the species names in noun, genus and adjective form and the reverse
// lookup, the shout verb and the short name of a level's area.
#pragma once

#include <string>

#include "foundation/string_utils.h"

struct level_id;

// The name of the species for a character of that experience level; the
// coloured draconians show their colour from level 7. With adjective set the
// adjective form, else with genus the genus name.
std::string species_display_name(int species, int experience_level = 1, bool genus = false,
                                 bool adjective = false);
// The species whose name is exactly the text, the full names first; Human
// for an empty or unknown name.
int species_by_name(const std::string& name);
// The player as messages name it at a description level: "You", "your" ...
std::string player_name_for_description(name_detail_level level);
std::string player_shout_verb();
// The player's hands as the current form shapes them: "hand", "claw",
// "front leg", "scythe-like blade" or "foreclaw", with "s" when plural.
std::string your_hand(bool plural);
// "Dungeon", "Orcish Mines", "Labyrinth", "Abyss" ...
std::string level_area_name(const level_id& id);
