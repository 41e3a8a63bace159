// The equipment list commands (weapons, armour, jewellery as message lines)
// and the letter adjustment of items, spells and abilities.
#pragma once

// Interim: the lists and the adjustment are still to come; each call is
// only noted in the interim call log.
void show_weapon_list();
void show_armour_list();
void show_jewellery_list();
void adjust_letters();
