// Adding, shortening and wearing down a monster's enchantment records, with
// the start effect of a new record and the end effect of a used-up one
// (monster_rules/ench_effects.h), and the enchantments that mark a summoned
// monster. The records themselves and their queries are the monster
// record's (monsters/enchantments.h).
#pragma once

struct monsters;
struct monster_enchantment;

// Adds e or stacks it onto the held record of its type, gives it a
// duration when e has none, and runs the add effect of a new record. False
// for ENCH_NONE, and for fear on a nonliving or berserk monster.
bool add_enchantment(monsters& mon, const monster_enchantment& e);
// Shortens the held record e by amount; true when that used it up and the
// record was deleted (with its end effect). An amount of 0 or less does
// nothing.
bool monster_lower_enchantment(monsters& mon, const monster_enchantment& e, int amount);
// The same with the degree.
bool monster_lower_enchantment_levels(monsters& mon, const monster_enchantment& e, int levels);
// One tick of wear on the held record e; with decay_degree its degree also
// drops once the duration has fallen far enough below its maximum. True
// when the record was deleted.
bool monster_decay_enchantment(monsters& mon, const monster_enchantment& e, bool decay_degree);

// Adds the abjuration enchantment of the duration and, for a summon type,
// the summon enchantment; with mark_items its carried items vanish with it.
void mark_monster_summoned(monsters& mon, int abj, bool mark_items, int summon_type);
