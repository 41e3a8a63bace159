// The arithmetic of melee: to-hit and hit tests for both sides, the player's
// damage chain and stab, monster damage, armour, resistances, blood, attack
// delay, strength weighting and attack verbs. Every formula of the player
// takes the "random" flag through random2_or_half, so that the attack and
// its display share one code path; rolls are made in the order written.
// Used by 10 files of combat, help, item_rules and monster_rules.
#pragma once

#include "world/beam_flavours.h"

class actor;

// The monsters' hit test: a to-hit of 1500 or more never misses.
bool melee_hit_roll(int to_hit, int evasion);

// The player's to-hit penalty from the shield and body armour worn.
int player_armour_hit_penalty(bool random);

// How much of the strength-dexterity mix of a weapon type is strength,
// 0..10.
int weapon_type_str_weight(int item_class, int sub_type);
// (Str - Dex) x (weight - 5) / 10 for a weapon sub type, or for the wielded
// item with -1 (bare hands weigh 4).
int weapon_stat_preference(int sub_type);

// The damage an actor with the given resistance level takes of a harm of
// that flavour; a negative level is a vulnerability.
int resisted_damage(const actor& defender, beam_type flavour, int level, int damage, bool ranged);

// Blood spilt by a blow of that much damage of a weapon damage kind (the
// high nibble of a damage type).
int blood_from_damage(int damage, int damage_kind);

// Verbs of the monster attack types, indexed by the attack type.
extern const char* const mons_attack_verbs[12];
// The Killer Klown's verbs for its plain hits.
extern const char* const klown_hit_verbs[20];
