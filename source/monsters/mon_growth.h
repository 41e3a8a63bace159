// Monster growth: the thresholds of experience at which a monster gains a
// hit die, the level-up with its hit points, the kinds that then turn into
// their stronger kind, and the change of species that a god's blessing of a
// follower also uses. The experience a monster earns by its kills is the
// monster rules' (monster_rules/mon_experience.h).
#pragma once

#include <array>
#include <cstdint>

struct monsters;

// Hit dice stop growing here.
constexpr int MONSTER_MAX_HIT_DICE = 27;
constexpr int NUM_MONSTER_UPGRADES = 20;

// The experience at which a monster reaches each number of hit dice; entry 0
// is 0.
extern const std::array<uint32_t, MONSTER_MAX_HIT_DICE + 1> monster_level_thresholds;

// A kind that grows into another when it reaches that kind's hit dice.
struct monster_upgrade
{
    int from;
    int to;
    int chance; // per 1000
    bool adjust_hp;
};

// Tested in order; the first rule that matches and whose chance succeeds
// applies.
extern const monster_upgrade monster_upgrade_rules[NUM_MONSTER_UPGRADES];

// A living monster without experience gets the threshold of its hit dice
// (raised to at least 1).
void monster_init_experience(monsters& mon);
// One more hit die, some hit points, and perhaps a stronger kind; false at
// 27 hit dice.
bool monster_level_up(monsters& mon);
// Applies the first matching upgrade rule; true when one applied.
bool monster_upgrade_species(monsters& mon);
// Turns the monster into another type, taking its colour, speed, spells and
// the difference in armour and evasion from the new species and keeping
// everything else (name, place, items, enchantments, attitude, experience,
// flags).
void change_monster_species(monsters& mon, int new_type, bool raise_hit_dice, bool adjust_hp);
