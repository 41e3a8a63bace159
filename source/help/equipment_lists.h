// The equipment list commands (weapons, armour, jewellery as message lines)
// and the letter adjustment of items, spells and abilities.
#pragma once

// Interim: the lists and the adjustment are still to come; each call is
// only noted in the interim call log.
void show_weapon_list();
void show_armour_list();
void show_jewellery_list();
void adjust_letters();

// Swaps the items of two pack slots 0..51 (their letters, the equipment
// that refers to them and the quiver's slots follow); with `verbose` both
// items are listed under their new letters ("a - a +0 dagger").
void swap_inv_slots(int from_slot, int to_slot, bool verbose);
