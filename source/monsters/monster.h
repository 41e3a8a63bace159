// Monster-level queries and the neighbouring services the monster record
// calls (spellbooks, the speed repair, finding a home, mimic colours).
#pragma once

struct monsters;
class actor;
struct coord_def;

// Interim: only a null pointer counts as invalid; the free-slot test (type
// -1) is still to come.
bool invalid_monster(const monsters* mon);

// The monster's intelligence level (a monster_intelligence), from its species
// row; MIND_NONE for a type without a row.
int mons_intel(const monsters& mon);
// Friendly or good neutral.
bool monster_is_peaceful(const monsters& mon);
// The viewer can see the cell: squared distance at most 64 and nothing
// opaque on the line between them (clouds too unless ignored).
// Interim: the line is the viewer's computed line of sight; the single ray
// between the two cells is still to come.
bool monster_can_see_cell(const actor& viewer, const coord_def& cell, bool ignore_clouds);
// The monster is one of the branch's natives.
// Interim: the branch natives lists are still to come; none is native.
bool monster_is_native_to_branch(const monsters& mon, int branch);

// The effects of the monster's cell on it (deep water, lava, a trap).
// Interim: the monster's reactions are still to come; nothing happens.
void monster_square_effects(monsters& mon);
// Teleports the monster away.
// Interim: the monster is moved to a random floor cell without a creature,
// found in a bounded number of tries; else it stays.
void teleport_monster(monsters& mon);

// Fills the six spell slots from the monster spellbook; book 250 has none.
// Interim: the spellbook table is still to come; the ghost book (121) takes
// the ghost record's six spells and every other book leaves the slots empty.
void monster_load_spells(monsters& mon, int book);
// Repairs the speed and energy of a monster read from a file: a speed above
// 130 is recomputed from the species speed (doubled while hasted, halved
// while slowed), an energy above 200 becomes 140 and one below 0 becomes 0.
// Interim: the species speed is the row's; a free slot keeps its speed.
void monster_fix_speed(monsters& mon);
// Puts the monster on a random free cell it can live on, out of the player's
// sight, and enters a slot of menv into the grid; false when none is found.
// Interim: up to 600 random inner cells out of line-of-sight range; the
// rings around the player are still to come.
bool monster_find_home(monsters& mon);
// The colour of a mimic, from the item it pretends to be.
// Interim: the mimicked items are still to come; the type's display colour.
int mimic_colour(const monsters& mon);

// 0 on the ground, FL_LEVITATE or FL_FLY; with count_items, what the monster
// carries may lift it.
// Interim: read from the species row alone; derived monsters, forms and
// items are still to come.
int monster_flight_kind(const monsters& mon, bool count_items);
// Behaviour BEH_LURK: the monster lies in wait.
bool monster_is_lurking(const monsters& mon);
// A mimic the player has seen through (monster flag MF_MIMIC_REVEALED), and
// one still in disguise.
bool monster_is_known_mimic(const monsters& mon);
bool monster_is_hidden_mimic(const monsters& mon);
