// Ignite Poison, which sets fire to the poison in the caster's reach, and
// area_cloud_square, the cell placer of the spreading cloud blobs
// (place_area_cloud and big_cloud in spells1.h).
#pragma once

struct coord_def;
class actor;

// Burns the poison of the venom-branded weapon, the pack, the player, and
// of the clouds, floor potions and creatures the player sees.
void cast_ignite_poison(int power);

// Cell callbacks over the cells in view: a stinking or poison cloud turned
// to fire (1 or 0), the fire of the poison potions on the floor (their
// sum), a poisoned or poisonous creature burned (1 or 0).
int ignite_cloud_square(const coord_def& where, int power, int aux, actor* agent);
int ignite_potion_square(const coord_def& where, int power, int aux, actor* agent);
int ignite_creature_square(const coord_def& where, int power, int aux, actor* agent);

// One cloud of the type for a spreading blob, lasting three draws of
// random2(power / 4) + 3 turns; killer 0 takes the killer type of `whose`.
// The arguments travel as ints, as the spreading hands them on. Returns 1.
int area_cloud_square(const coord_def& where, int power, int spread_rate, int type, int whose,
                      int killer);
