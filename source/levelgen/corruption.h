// Lugonu's corruption: part of an ordinary level is dragged into the Abyss.
// Corruption seeds (corruption markers) are planted, an Abyss version of the
// level is made aside, and the real level's cells take the Abyss version's
// features with a chance that falls with the distance from the nearest
// seed. The seeds then summon Abyss monsters until their strength is spent.
// Used by Lugonu's ability and the per-turn environment effects.
#pragma once

struct coord_def;

// The level cannot be corrupted (an Abyss or Pandemonium level, Hell and its
// Vestibule, or seeds still on the level); says so.
bool level_refuses_corruption();
// Corrupts the level around the player; false when the level refuses.
bool lugonu_corrupt_level(int power);
// Plants one corruption seed.
void add_corruption_seed(const coord_def& pos, int strength);
// Each seed may summon Abyss monsters around itself and loses `strength`;
// a spent seed is removed. Nothing happens for a strength of 0.
void run_corruption_seeds(int strength);
