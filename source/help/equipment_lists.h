// The equipment list commands (weapons, armour, jewellery as message lines
// on the equipment channel) and the letter adjustment of items, spells and
// abilities. The command executor calls the four commands; the swap of two
// pack slots they and the scripts use is exchange_inventory_slots (items/items.h).
#pragma once

#include <string>

struct item_record;

void show_weapon_list();
void show_armour_list();
void show_jewellery_list();
void adjust_letters();

// The colour of an equipment line through the "equip" menu colours: with a
// pack item its menu prefix first (and, unless `no_retry`, an empty prefix
// when that gives 0), else an empty prefix; -1 when no rule matches.
int equipment_line_colour(const std::string& line, const item_record* item, bool no_retry = false);
