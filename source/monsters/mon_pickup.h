// A monster taking an item into its inventory: the entry point that every
// hand-over and the monster's own turn use, and the class rules that the
// starting equipment calls directly. Each answers whether the monster took
// the item.
#pragma once

struct item_record;
struct monsters;

// Offers the item to the monster. `near` lets the pickup speak when the
// player sees it; `force` hands the item over past the monster's refusals.
// Interim: only the forced hand-over of an item lying nowhere is built: the
// item goes into the inventory slot of its kind when that is free (a weapon
// into the first free weapon slot, a launcher into the second when both are
// free, a two-weapon monster filling its first slot first; bardings only on
// the centaur, yaktaur and naga genera, no shield beside a two-hander), or
// merges into a stack it matches; the monster's own refusals, its comparison with what
// it holds and the pickup message and energy are still to come.
bool monster_pickup_item(monsters& mon, item_record& item, bool near, bool force);
// Potions: only speed and invisibility, when the monster can drink them.
// Interim: the item takes the potion slot as monster_pickup_item does.
bool monster_pickup_potion(monsters& mon, item_record& item, bool near);
// Throwing weapons and missiles for throwing: every weapon is refused, so no
// weapon goes into the missile slot.
// Interim: missiles go into the missile slot as monster_pickup_item does;
// the monster's missile rules are still to come.
bool monster_pickup_throwable_weapon(monsters& mon, item_record& item, bool near);
