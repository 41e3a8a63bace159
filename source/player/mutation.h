// Mutations: their numbers (saved with the character as the indices of the
// player's two mutation level tables), the effective level the rest of the
// game asks for, and the counts of how mutated the player is. The table that
// defines each one is in player/mutation_table.h; mutating and demonic
// powers are rules, in player_rules/mutate.h and player_rules/demonic_powers.h.
#pragma once

#include <string>

// The enumerators follow the table's short names; 87 and above are no
// mutation, 100..103 stand for a random choice and are never stored.
enum mutation_type
{
    MUT_TOUGH_SKIN = 0,
    MUT_STRONG = 1,
    MUT_CLEVER = 2,
    MUT_AGILE = 3,
    MUT_GREEN_SCALES = 4,
    MUT_BLACK_SCALES = 5,
    MUT_GREY_SCALES = 6,
    MUT_BONEY_PLATES = 7,
    MUT_REPULSION_FIELD = 8,
    MUT_POISON_RESISTANCE = 9,
    MUT_CARNIVOROUS = 10,
    MUT_HERBIVOROUS = 11,
    MUT_HEAT_RESISTANCE = 12,
    MUT_COLD_RESISTANCE = 13,
    MUT_SHOCK_RESISTANCE = 14,
    MUT_REGENERATION = 15,
    MUT_SLOW_HEALING = 16,
    MUT_FAST_METABOLISM = 17,
    MUT_SLOW_METABOLISM = 18,
    MUT_WEAK = 19,
    MUT_DOPEY = 20,
    MUT_CLUMSY = 21,
    MUT_TELEPORT_CONTROL = 22,
    MUT_TELEPORT = 23,
    MUT_MAGIC_RESISTANCE = 24,
    MUT_FAST = 25,
    MUT_ACUTE_VISION = 26,
    MUT_DEFORMED = 27,
    MUT_TELEPORT_AT_WILL = 28,
    MUT_SPIT_POISON = 29,
    MUT_MAPPING = 30,
    MUT_BREATHE_FLAMES = 31,
    MUT_BLINK = 32,
    MUT_HORNS = 33,
    MUT_BEAK = 34,
    MUT_STRONG_STIFF = 35,
    MUT_FLEXIBLE_WEAK = 36,
    MUT_SCREAM = 37,
    MUT_CLARITY = 38,
    MUT_BERSERK = 39,
    MUT_DETERIORATION = 40,
    MUT_BLURRY_VISION = 41,
    MUT_MUTATION_RESISTANCE = 42,
    MUT_FRAIL = 43,
    MUT_ROBUST = 44,
    MUT_TORMENT_RESISTANCE = 45,
    MUT_NEGATIVE_ENERGY_RESISTANCE = 46,
    MUT_SUMMON_MINOR_DEMONS = 47,
    MUT_SUMMON_DEMONS = 48,
    MUT_HURL_HELLFIRE = 49,
    MUT_CALL_TORMENT = 50,
    MUT_RAISE_DEAD = 51,
    MUT_CONTROL_DEMONS = 52,
    MUT_DEATH_STRENGTH = 53,
    MUT_CHANNEL_HELL = 54,
    MUT_DRAIN_LIFE = 55,
    MUT_THROW_FLAMES = 56,
    MUT_THROW_FROST = 57,
    MUT_SMITE = 58,
    MUT_CLAWS = 59,
    MUT_FANGS = 60,
    MUT_HOOVES = 61,
    MUT_TALONS = 62,
    MUT_BREATHE_POISON = 63,
    MUT_STINGER = 64,
    MUT_BIG_WINGS = 65,
    MUT_SAPROVOROUS = 66,
    MUT_GOURMAND = 67,
    MUT_SHAGGY_FUR = 68,
    MUT_HIGH_MP = 69,
    MUT_LOW_MP = 70,
    MUT_RED_SCALES = 71,
    MUT_NACREOUS_SCALES = 72,
    MUT_GREY2_SCALES = 73,
    MUT_METALLIC_SCALES = 74,
    MUT_BLACK2_SCALES = 75,
    MUT_WHITE_SCALES = 76,
    MUT_YELLOW_SCALES = 77,
    MUT_BROWN_SCALES = 78,
    MUT_BLUE_SCALES = 79,
    MUT_PURPLE_SCALES = 80,
    MUT_SPECKLED_SCALES = 81,
    MUT_ORANGE_SCALES = 82,
    MUT_INDIGO_SCALES = 83,
    MUT_RED2_SCALES = 84,
    MUT_IRIDESCENT_SCALES = 85,
    MUT_PATTERNED_SCALES = 86,
    NUM_MUTATIONS = 87,
    MUT_RANDOM_ANY = 100,
    MUT_RANDOM_XOM = 101,
    MUT_RANDOM_GOOD = 102,
    MUT_RANDOM_BAD = 103
};

// One row of the mutation table. Texts are indexed by level: the screen line
// of levels 1..3, the gain text by the level before the gain, the lose text
// by the level after the loss. Slots past max_level are empty unless a row
// says otherwise.
struct mutation_definition
{
    int id;
    short rarity;    // weight among random choices; 0 never at random
    short max_level; // 1, 3, or 14 for the six stat mutations
    bool is_bad;
    bool is_physical; // counts in full for a vampire whatever its blood
    std::string have_text[3];
    std::string gain_text[3];
    std::string lose_text[3];
    std::string wizard_name;
};

// The rows of the table: ids 0..70, one empty marker row (id 100), then
// ids 71..86. Rows are found by id, never by position.
constexpr int NUM_MUTATION_ROWS = 88;

// The row whose id is the argument; an id no row carries fails an
// assertion (100 finds the marker row).
const mutation_definition& mutation_definition_of(int id);

// The effective level of a mutation: the raw level, except that a
// vampire's acquired, non-physical mutations weaken as its blood runs low.
// The one query for what a mutation does.
int player_mutation_degree(int mutation);

// The four markers of a random choice.
bool _is_random(int id);

// A vampire's blood does not limit this mutation now (every non-vampire, an
// innate level, a full vampire, a physical mutation).
bool mutation_unaffected_by_blood(int id);
// A vampire's blood switches this mutation off entirely.
bool mutation_suppressed_by_blood(int id);

// The six mutations that change a stat: strong, clever, agile, weak, dopey,
// clumsy.
bool is_stat_mutation(int id);

// How mutated the player is: with include_innate the innate levels count;
// weighted adds levels (stat mutations level / 5 + 1) instead of 1 each.
int count_mutations(bool include_innate, bool weighted);
// How much of the body hide, scales and plates already cover.
int body_covering_level();

// Whether a mutation level and its innate part read from a save fit the
// row of the id: the level at most the row's maximum, the innate part at
// most the level. The save reader treats a failure as a damaged file.
bool mutation_levels_valid(int id, int level, int innate);

// The line of one mutation at a level (-1: the player's current level), as
// the mutation screen, the character dump and the journal write it; without
// colour the line has no mark-up.
std::string describe_mutation(int id, int level = -1, bool colour = true);
