// The skill vocabulary: skill numbers and names with their five titles each,
// the points table (scaled by the species aptitudes of player/aptitudes.h),
// the player's best skill and the title it gives, the species words that
// titles carry, and the warning for a weapon that does not suit the
// wielder's stats. Training, the skill screen, descriptions, the dump, the
// score list and the status panel read it.
#pragma once

#include <string>

// Skill numbers, saved with the character as the indices of its skill
// tables: 0..39 are used, 3 and 20..24 name no skill, and the tables run to
// NUM_SKILLS.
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
// True for 3, 20..24 and every number outside 0..39.
bool is_invalid_skill(int skill);

// Which conjuration book (3 fire, 4 cold) suits the player's elemental
// skills; draws on the aptitudes when no skill decides.
int pick_conjuration_book();
// The skill points of a level before the aptitude is applied.
int skill_exp_needed(int level);

// The best of the valid skills first..last other than excluded: the highest
// level, and among equal levels the lowest `skill_order`; 0 when none.
int highest_skill(int first, int last, int excluded);
// Ranks the skills of equal level by their points relative to the
// aptitude, at character creation; the numbers that name no skill get 100.
void init_skill_order();
// The number of the skill whose name is exactly the text; Fighting (0) when
// none is.
int skill_from_name(const std::string& name);

// The title a skill at a level gives; -1 takes the player's species, stats
// (without equipment and other boosts) and god.
std::string skill_title(int skill, int level, int species = -1, int strength = -1,
                        int dexterity = -1, int god = -1);
// The player's title, from the best skill and its level.
std::string title_of_player();
// Replaces each "@key@" of the text with the species word it names, for the
// species of the title being made (the player's outside skill_title). An
// unknown key is an internal error.
std::string expand_title_placeholders(const std::string& text);

// A draconian that has not yet reached level 7 cannot see its aptitudes:
// its colour is not known yet.
bool can_show_aptitudes();

// The skill's level with a boost at the low end: twice the level up to 2,
// the level plus 3 above.
int skill_with_low_boost(int skill);
