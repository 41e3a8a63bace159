// The monster record and the level's monster slots.
#pragma once

struct monsters;
class actor;
struct coord_def;

// Interim: the monster record and `menv` are still to come; only a null
// reference counts as invalid.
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
