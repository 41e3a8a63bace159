// What the monster enchantments do: the effect of a newly added record, the
// end effect of a deleted one (with the care a submerged monster needs when
// it comes up under the player or another monster), and the catch-up after
// the player was away from the level. The ticks are in
// monster_rules/ench_ticks.h.
#pragma once

struct monsters;
struct monster_enchantment;

// The start effect of a newly added record (speed, hit points, attitude,
// hiding); add_enchantment (monster_rules/ench_changes.h) runs it.
void add_enchantment_effect(monsters& mon, const monster_enchantment& e, bool quiet);
// Removes the record of the type, with its end effect unless `effect` is
// false; true when there was one. Coming up from under the surface may be
// refused, and then the record stays.
bool delete_enchantment(monsters& mon, int type, bool quiet = false, bool effect = true);
// The end effect of a record already gone from the map; `quiet` suppresses
// most of the messages.
void remove_enchantment_effect(monsters& mon, const monster_enchantment& e, bool quiet);
