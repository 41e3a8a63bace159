// The weapon choice of a newly placed monster, by its kind.
// Used by item_rules/makeitem_monster.
#pragma once

struct monsters;

// Chooses and hands over the monster's weapon (or launcher, rocks, horn) by
// its kind and returns the racial make used. With `second_allowed`, a
// monster whose choice is not a melee weapon gets a second, melee-only call.
int give_monster_weapon(monsters& mon, int level, bool melee_only, bool second_allowed);
