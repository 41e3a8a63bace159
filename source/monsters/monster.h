// The monster record and the level's monster slots.
#pragma once

struct monsters;

// Interim: the monster record and `menv` are still to come; only a null
// reference counts as invalid.
bool invalid_monster(const monsters* mon);

// The monster's intelligence level (a monster_intelligence), from its species
// row; MIND_NONE for a type without a row.
int mons_intel(const monsters& mon);
// Friendly or good neutral.
bool monster_is_peaceful(const monsters& mon);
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

// Clears a monster record for reuse.
// Interim: the record's own reset is still to come; a fresh record replaces
// it.
void reset_monster(monsters& mon);
