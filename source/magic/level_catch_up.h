// Bringing a level up to date after the player was away from it: the decay
// of its perishable items and dry fountains, and the catch-up of its
// sanctuary, monsters and clouds. The level change calls catch_up_level after
// reading a stored level; the periodic player effects decay the current
// level; the pack's rotting shares the perishable test.
#pragma once

struct item_record;

// A corpse or skeleton, a chunk of flesh, or a blood potion.
bool item_is_perishable(const item_record& item);

// The level's perishable items age by elapsed / 20 (corpses turn to
// skeletons or vanish, chunks and skeletons vanish), and each dry fountain
// gets one refill chance in a hundred per thousand units. Nothing for an
// elapsed time of 0 or less.
void decay_level_items(double elapsed);

// Catches the level up for the elapsed time units: decay, the sanctuary runs
// down, a "turn" event to the level's listeners, then every living monster
// in index order leaves (pacified), heals, is freed from a net, wanders or
// flees and has its enchantments run down; last every cloud goes.
void catch_up_level(double elapsed);
