// Putting a monster's items into use and out of use: wielding and
// unwielding weapons (with what their brands show the player), wearing and
// taking off armour (with the changes to armour class and evasion), and
// swapping the two weapon slots. What a monster wields or wears follows from
// its slots alone; these operations apply the side effects as an item
// enters or leaves a slot.
//
// `near` is the visibility hint of every operation that may print: 0 says
// nothing, -1 asks once, on first need, whether the player sees the monster,
// and any other value lets messages through (those naming the monster are
// still shown only when the player sees it). Each operation resolves its own
// copy.
#pragma once

struct item_record;
struct monsters;

// The item has just entered the slot: a weapon is wielded (in hand for
// slot 0, and for slot 1 of a two-weapon monster), armour is put on.
void monster_equip_item(monsters& mon, item_record& item, int slot, int near);
// The item is about to leave the slot. Unless forced, a cursed item refuses
// (false, nothing changes); otherwise the player, when seeing the monster,
// learns that the item is not cursed, and the item is unwielded or taken off.
bool monster_unequip_item(monsters& mon, item_record& item, int slot, int near, bool force);

void monster_wield_weapon(monsters& mon, item_record& item, int near, bool in_hand);
void monster_unwield_weapon(monsters& mon, item_record& item, int near, bool in_hand);
void monster_wear_armour(monsters& mon, item_record& item, int near);
void monster_take_off_armour(monsters& mon, item_record& item, int near);

// Exchanges slots 0 and 1, unless a cursed weapon in hand prevents it; the
// weapon that comes to hand is wielded. A swap that moved anything costs a
// fifth of the monster's attack energy.
void monster_swap_weapons(monsters& mon, int near);
// Brings a melee weapon to hand when a launcher is held there, or puts an
// uncursed launcher away when there is no melee weapon to take.
void monster_wield_melee_weapon(monsters& mon, int near);
