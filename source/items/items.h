// Items of the level and of the pack: links, stacks, pack slots and
// quantities.
#pragma once

struct item_record;

// A pack item worn or wielded in some equipment slot.
// Interim: only these queries; links, stacks and pack slots are still to come.
bool item_is_equipped(const item_record& item);

// The missile is ammunition that the launcher fires.
// Interim: compares the missile kind with the launcher's only; the rest of
// the loose item queries are still to come.
bool ammo_fits_launcher(const item_record& missile, const item_record& launcher);

struct coord_def;

// Puts the item on the floor of a cell, in a free slot of the level's item
// array; false when the array is full.
// Interim: the item is put on top of the cell's stack without merging; links
// and stacks are still to come.
bool move_item_to_cell(const item_record& item, const coord_def& where);

// Chooses the colour an item shows.
// Interim: the colour table is still to come; every item is light grey.
void item_colour(item_record& item);
