// Small monster services that the monster turn, death, the menus and the
// tile choice share: wound levels, the fixed type sets and the item a mimic
// pretends to be.
#pragma once

#include <string>

struct item_record;
struct monsters;

// Appends the wound words ("lightly wounded", "almost destroyed" ...) to text
// and sets level from the hit points against the maximum: 0 unhurt to 5
// almost dead.
void monster_wound_level(const monsters& mon, std::string& text, int& level);

// Membership of a type in one of three fixed sets: 0 the types whose corpses
// give extra blood, 1 the fast-regenerating types, 2 the types whose wounds
// are never shown (the zombified types but the spectral thing, and both
// rakshasas). Any other set: false.
bool monster_type_in_kind_set(int type, int set);

// Fills item with what the mimic shows. The item depends only on the
// mimic's cell and kind (a weapon or armour mimic shows a random artefact
// one time in five), and the game's random sequence is left untouched.
void mimic_item(const monsters& mimic, item_record& item);

// A monster held in a net is freed: the net at its cell stops holding and
// the held enchantment goes quietly.
void monster_release_net(monsters& mon);

// A weapon's damage and its damage enchantment together, the measure by
// which monsters compare weapons.
int weapon_damage_rating(const item_record& weapon);
// The words for a summoned item vanishing, "disappears in a puff of smoke"
// for one, "disappear ..." for several; mon is its holder, or null.
// Interim: the summon kinds' own words (shadows, chaos, sparkling lights)
// are still to come; every item disappears in a puff of smoke.
std::string summoned_item_vanish_verb(const monsters* mon, const item_record& item);
// " is lightly wounded." and the like for a living monster below its
// maximum hit points whose wounds are shown; else the empty text.
std::string monster_wound_text(const monsters& mon);
