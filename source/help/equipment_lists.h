// The equipment list commands (weapons, armour, jewellery as message lines
// on the equipment channel) and the letter adjustment of items, spells and
// abilities. The command executor calls the four commands; the scripting
// binding item.swap_slots calls exchange_inventory_slots.
#pragma once

#include <string>

struct item_record;

void show_weapon_list();
void show_armour_list();
void show_jewellery_list();
void adjust_letters();

// Swaps the records of two pack slots 0..51 (each slot keeps its letter);
// the equipment that refers to them follows. With `verbose` the record now
// at `to` is named, then the one now at `from` when there is one. Moving
// the wielded weapon redraws the weapon line and tells the quiver; any other
// move redraws the quiver line. An index outside the pack is an internal
// error.
void exchange_inventory_slots(int from, int to, bool verbose);

// The colour of an equipment line through the "equip" menu colours: with a
// pack item its menu prefix first (and, unless `no_retry`, an empty prefix
// when that gives 0), else an empty prefix; -1 when no rule matches.
int equipment_line_colour(const std::string& line, const item_record* item, bool no_retry = false);
