// The per-tick wear and damage of monster enchantments and the catch-up
// after an absence.
// Used by magic/level_catch_up and monster_rules/mon_turn.
#pragma once

struct monsters;
struct monster_enchantment;

// One tick of every record, over a copy taken before the pass in type order;
// stops when the monster dies.
void tick_all_enchantments(monsters& mon);
// One tick of one record; e is the record as it stood before the tick.
void monster_enchantments_tick(monsters& mon, const monster_enchantment& e);
// Catches the records up after an absence of `levels` (tens of turns).
void monster_timeout_enchantments(monsters& mon, int levels);
