// How much a monster suffers from each element, as a small signed level
// (positive resists, negative is vulnerable, 3 is full resistance): the sum
// of its species row, its draconian colour and its ghost record, with the
// bonuses of the artefacts, dragon armours and armour egos that item-using
// monsters carry. Also whether enchantments touch it at all, whether it sees
// invisible things or the invisible player, and whether it may drink a
// potion. The monster's resistance operations of the actor interface,
// combat, beams, clouds and enchantments ask these.
#pragma once

#include "monsters/species.h" // monster_resist_def

struct monsters;

// The summed resistance record of the monster.
monster_resist_def monster_resists(const monsters& mon);

int monster_res_elec(const monsters& mon);
int monster_res_poison(const monsters& mon);
// -3..3.
int monster_res_fire(const monsters& mon);
int monster_res_steam(const monsters& mon);
// -3..3.
int monster_res_cold(const monsters& mon);
bool monster_res_rotting(const monsters& mon);
// Miasma cannot harm the monster: it is not natural, or a death drake.
bool monster_immune_to_miasma(const monsters& mon);
int monster_res_acid(const monsters& mon);
// 0..2.
int monster_res_sticky_flame(const monsters& mon);
// At most 3.
int monster_res_negative_energy(const monsters& mon);

// The sum of an artefact property over the weapons, body armour and shield of
// a monster that uses items (0 for one that does not).
int monster_artefact_property_total(const monsters& mon, int property);

// Enchantments do not affect it: its type's magic resistance is immunity.
bool monster_magic_immune(const monsters& mon);
// "is unaffected" for a magic-immune monster, else "resists".
const char* monster_resist_verb(const monsters& mon);
bool monster_can_see_invisible(const monsters& mon);
// The player's invisibility does not hide the player from the monster.
bool player_visible_to_monster(const monsters& mon);
// The monster may drink a potion of the kind; a negative kind asks whether it
// may drink potions at all.
bool monster_can_drink_potion(const monsters& mon, int potion_kind);
