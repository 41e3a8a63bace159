// The last steps of setting up a new monster that monster placement asks
// for: the summoning marks and giving up its items when the monster cannot
// stay.
#pragma once

struct monsters;

// Adds the abjuration enchantment of the duration and, for a summon type,
// the summon enchantment; with mark_items its carried items vanish with it.
void mark_monster_summoned(monsters& mon, int abj, bool mark_items, int summon_type);
// Destroys the ten carried items.
void monster_destroy_inventory(monsters& mon);
