// Skill numbers, names, aptitudes and titles.
#pragma once

#include <string>

// Interim: the skill numbers (0..39 in use, 3 and 20..24 unused), the count
// that sizes the tables indexed by skill, the skill names, the points per
// level and part of the aptitudes (below); titles are still to come.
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

// The species' cost of the skill in percent: 100 is ordinary, more is
// slower.
// Interim: the aptitude table holds the Human, Deep Elf, Ogre and Demigod
// rows; every other species trains as a Human does until the rest of the
// table is supplied.
int aptitude_of(int skill, int species);
// The skill points of a level before the aptitude is applied.
int skill_exp_needed(int level);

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

// The skill screen.
// Interim: the screen is still to come; the call is only noted in the
// interim call log.
void show_skill_screen();
// One less than the experience points that reach level - 1 (so the
// experience report asks it for the level after next).
// Interim: the real table and its species scaling are still to come: level 2
// takes 10 points, doubling with each level after.
unsigned experience_for_level(int level);
