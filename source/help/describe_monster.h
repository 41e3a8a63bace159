// The monster describer: the text of a monster's description screen (its
// kind's database entry, the texts of its map symbol, a remark that some
// kinds get, and computed sentences on resistances, speed, sight, flight,
// regeneration, stairs and summoning), and the screen itself. The look and
// visible-things commands and the cell description use them.
#pragma once

#include <string>

struct description_parts;
struct monster_resist_def;
struct monsters;

// Fills the record with the monster's description; an empty title becomes
// the monster's full name with "A" or "An". Without `force_seen` a hidden
// mimic is described as the item it shows, and nothing else is set.
void monster_description_text(const monsters& mon, description_parts& record, bool force_seen);
// The computed sentences about the monster's resistances and abilities, each
// ending in ".$"; empty when there is nothing to say.
std::string monster_trait_text(const monsters& mon);
// Its sentences on resistances ("It is very resistant to cold; and
// resistant to fire.$") and weaknesses; a hellfire entry counts as the
// strongest fire resistance.
std::string monster_resistance_text(const monster_resist_def& resists, const std::string& pronoun);
// The full-screen description, with the tutorial's note while the tutorial
// runs; returns after one key.
void describe_monster_screen(const monsters& mon, bool force_seen);
