// Questions asked of a monster type over its species row: its species, its
// speed, its hit points, the random parts a row leaves open. A query about a
// type without a row stops with the assertion "smc" unless it names a
// default.
#pragma once

// The row's species; 250 (the program bug) for a type without a row.
int mons_species(int type);
// The gold-pile mimic and the four item mimics.
bool mons_is_mimic(int type);
// The row's speed.
int mons_type_speed(int type);
// The speed a new monster of the type gets: the abominations and the beast
// draw theirs, every other type has its row's speed.
int mons_type_random_speed(int type);
// The sum over count dice of base + random2(random + 1); 0 for no dice.
int hit_points_roll(int count, int base, int random);
// One of the eight coloured draconians 313..320.
int random_draconian_colour();
