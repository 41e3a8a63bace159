// Mutations: their numbers, saved with the character as the indices of the
// player's two mutation level tables.
#pragma once

// Interim: the numbers only; the mutation table with its levels and texts is
// still to come.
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

// Gives the player a mutation (a number, or one of the random markers);
// with fail_message a refusal is said. True when a mutation took hold.
// Interim: the mutation table and its rules are still to come; a mutation
// gains one level up to 3, the random markers choose any number.
bool mutate(int which, bool fail_message = true, bool force = false, bool god_gift = false);
// A harmful mutation at random; true when one took hold.
// Interim: as mutate, over the whole range of numbers.
bool give_random_bad_mutation(bool fail_message, bool force, bool non_fatal);

// The mutation screen.
// Interim: the screen is still to come; the call is only noted in the
// interim call log.
void show_mutation_screen();
