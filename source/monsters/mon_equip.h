// The small equipment questions of a monster: which inventory slot an item or
// an equipment slot maps to, its launcher and missiles, whether a weapon or a
// piece of armour suits it, and hit point scaling. The inventory and pickup
// code decide when to ask them.
#pragma once

#include "items/item_record.h"
#include "monsters/monster_record.h"

struct item_record;

// Equipment slot to inventory slot: weapon 0, shield 4, body armour 3, any
// other NUM_MONSTER_SLOTS.
mon_inv_type equipment_slot_to_monster_slot(int eq);
// The inventory slot an item naturally takes, or NUM_MONSTER_SLOTS.
mon_inv_type item_monster_slot(const item_record& item);
// The item in an inventory slot, or null for an empty one.
item_record* monster_slot_item(const monsters& mon, int slot);

// The weapon of slot 0 if it is a launcher, else that of slot 1 if it is.
item_record* monster_launcher(const monsters& mon);
item_record* monster_missiles(const monsters& mon);
int monster_missile_count(const monsters& mon);
// Missiles it can launch or throw, or a returning weapon to throw.
bool monster_has_ranged_attack(const monsters& mon);
// Flaming and freezing ammunition refuses a flame or frost launcher, and
// dragon-slaying ammunition a chaos launcher.
bool launcher_ammo_brands_compatible(const item_record* launcher, const item_record* missiles);
// How much a monster values a weapon's brand: none 0, protection 1,
// vorpal 3, any other 2.
int weapon_brand_rank(const item_record& weapon);
// Elven make on an elf, orcish make on an orc.
bool item_race_matches_monster(const item_record& item, const monsters& mon);
// The first test of picking up a weapon.
bool monster_weapon_usable(const monsters& mon, const item_record& weapon);
bool monster_can_wear_shield_or_armour(const monsters& mon, const item_record& armour);
void monster_swap_slots(monsters& mon, int i, int j);
// a x min(b, 8).
int times_min8(int a, int b);
// Whether the player sees the monster, by a caller's hint: -1 not known yet
// (found out and kept in the hint), 0 unseen, any other value seen.
bool visible_to_you_by_hint(const monsters& mon, int& hint);
// Scales maximum and current hit points by num / den, each at least 1.
void monster_scale_hp(monsters& mon, int num, int den);
