// Skill numbers, names, aptitudes and titles.
#pragma once

#include <string>

// Interim: the skill numbers (0..39 in use, 3 and 20..24 unused), the count
// that sizes the tables indexed by skill, and the skill names; aptitudes and
// titles are still to come.
enum skill_type
{
    SK_FIGHTING = 0,
    SK_SHORT_BLADES = 1,
    SK_LONG_BLADES = 2,
    SK_AXES = 4,
    SK_MACES_FLAILS = 5,
    SK_POLEARMS = 6,
    SK_STAVES = 7,
    SK_SLINGS = 8,
    SK_BOWS = 9,
    SK_CROSSBOWS = 10,
    SK_DARTS = 11,
    SK_THROWING = 12,
    SK_ARMOUR = 13,
    SK_DODGING = 14,
    SK_STEALTH = 15,
    SK_STABBING = 16,
    SK_SHIELDS = 17,
    SK_TRAPS_DOORS = 18,
    SK_UNARMED_COMBAT = 19,
    SK_SPELLCASTING = 25,
    SK_CONJURATIONS = 26,
    SK_ENCHANTMENTS = 27,
    SK_SUMMONINGS = 28,
    SK_NECROMANCY = 29,
    SK_TRANSLOCATIONS = 30,
    SK_TRANSMUTATIONS = 31,
    SK_DIVINATIONS = 32,
    SK_FIRE_MAGIC = 33,
    SK_ICE_MAGIC = 34,
    SK_AIR_MAGIC = 35,
    SK_EARTH_MAGIC = 36,
    SK_POISON_MAGIC = 37,
    SK_INVOCATIONS = 38,
    SK_EVOCATIONS = 39,
    NUM_SKILLS = 50
};

// The highest level a skill reaches.
constexpr int MAX_SKILL_LEVEL = 27;

// The display name of a skill ("Short Blades"); null for a number with no
// skill.
const char* skill_label(int skill);

// Recomputes the player's total of skill points from the points of every
// skill.
// Interim: the cost level that follows from the total is still to come; it
// is left as it is.
void calc_total_skill_points();

// The player's title from the best skill and its level.
// Interim: skill titles are still to come; this gives the job's title text
// (`class_name`).
std::string title_of_player();
// Practises the skill by the amount.
// Interim: skill training is still to come; the call is only counted in
// `last_practice`.
void practise_skill(int skill, int amount);
struct practice_call
{
    int count = 0;
    int skill = -1;
    int amount = 0;
};
extern practice_call last_practice;
