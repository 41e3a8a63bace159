// A monster taking items from the floor, dropping them and eating corpses:
// the decision whether it takes an item (the general refusals, then one
// rule per item class that picks the slot and weighs the item against what
// the monster holds), moving an item into a slot, dropping a slot's item
// onto the monster's cell, and the missile tests. `near` is the visibility
// hint of mon_inventory.h; each operation resolves its own copy.
#pragma once

struct item_record;
struct monsters;

// Offers the item to the monster; true when it took it. The monster's own
// turn calls it unforced; hand-overs (creation, gods, spells, wizard
// commands) pass `force`, which skips the refusals of the entry point and
// the usability tests of the weapon, missile and armour rules.
bool monster_pickup_item(monsters& mon, item_record& item, int near, bool force);

// The class rules.
bool monster_pickup_weapon(monsters& mon, item_record& item, int near, bool force);
bool monster_pickup_launcher(monsters& mon, item_record& item, int near);
bool monster_pickup_melee_weapon(monsters& mon, item_record& item, int near);
// No weapon is ever taken into the missile slot; missiles handed over for
// throwing go there (merging with a stack they match).
bool monster_pickup_throwable_weapon(monsters& mon, item_record& item, int near);
bool monster_pickup_missile(monsters& mon, item_record& item, int near, bool force);
bool monster_pickup_armour(monsters& mon, item_record& item, int near, bool force);
bool monster_pickup_wand(monsters& mon, item_record& item, int near);
bool monster_pickup_scroll(monsters& mon, item_record& item, int near);
// Only speed and invisibility, when the monster can drink them.
bool monster_pickup_potion(monsters& mon, item_record& item, int near);
bool monster_pickup_misc(monsters& mon, item_record& item, int near);
bool monster_pickup_gold(monsters& mon, item_record& item, int near);

// Moves a floor item (or one lying nowhere) into the slot, or merges it
// into the stack held there; the item is put into use and the monster pays
// its pickup energy. A record that another holder claims is reported on the
// diagnostic channel and taken from that holder; only the item already in
// this very slot is refused.
bool monster_pickup_into_slot(monsters& mon, item_record& item, int slot, int near,
                              bool force_merge);
void monster_pickup_message(const monsters& mon, const item_record& item, int near);
// Drops the slot's item onto the monster's cell; true also for an empty
// slot. A cursed wielded weapon or worn body armour stays; summoned items
// vanish; items dropped into lava or deep water are lost.
bool monster_drop_item(monsters& mon, int slot, int near);
// Ghouls and necrophages eat whole corpses; false for any other meal.
bool monster_eat_corpse(monsters& mon, item_record& corpse, int near);

// Whether the monster would use missiles at all, and this one in particular.
bool monster_may_use_missiles(const monsters& mon);
bool monster_can_use_missile(const monsters& mon, const item_record& item);
