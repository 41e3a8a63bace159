// Enchantments on every suitable monster the player can see: Metabolic
// Englaciation puts natural creatures to sleep, Tame Beasts befriends
// animals and Zidarura's Intoxication confuses the player a little and the
// clever living creatures in view. The spell cases call them; the mass
// fear, confusion and charming go through the combat enchanting of the
// monsters in view instead.
#pragma once

struct coord_def;
class actor;

// The kinds Tame Beasts can befriend.
bool monster_type_is_tameable(int type);

// Each returns the number of monsters affected.
int cast_metabolic_englaciation(int power);
int cast_tame_beasts(int power);
void cast_intoxicate(int power);

// The per-cell steps: 1 when the monster there was affected.
int englaciate_monster(const coord_def& where, int power, int aux, actor* agent);
int tame_beast(const coord_def& where, int power, int aux, actor* agent);
int intoxicate_monster(const coord_def& where, int power, int aux, actor* agent);
