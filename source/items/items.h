// Items of the level and of the pack: links, stacks, pack slots and
// quantities.
#pragma once

struct item_record;

// A pack item worn or wielded in some equipment slot, or with
// `also_quivered` the item the quiver fires next.
// Interim: only these queries; links, stacks and pack slots are still to come.
bool item_is_equipped(const item_record& item, bool also_quivered = false);
// The equipment slot that holds a pack item, or -1.
int get_equip_slot(const item_record& item);

// The missile is ammunition that the launcher fires.
// Interim: compares the missile kind with the launcher's only; the rest of
// the loose item queries are still to come.
bool ammo_fits_launcher(const item_record& missile, const item_record& launcher);
