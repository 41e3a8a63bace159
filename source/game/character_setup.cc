/*
 * Builds a starting character in the global player record by looking up a species or job id in the
 * tables below and adding, setting or rolling what the row says. The functions talk to each other
 * through `you` alone, so their order counts: the job's hit points are set before the species
 * changes the maximum, the kit is in the pack before spells and item knowledge look at it, and
 * skill levels are converted after the last one is given. Item appearances stand apart: the fixed
 * potions are placed first, then the rest is rolled.
 */
#include "game/character_setup.h"

#include <functional>
#include <iterator>
#include <vector>

#include "foundation/debug.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/identify.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "magic/spl-util.h"
#include "player/aptitudes.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/player_stats.h"
#include "player/species_type.h"
#include "player/species_job.h"

REVISION("$Rev: 10340 $");

void reset_new_player() { reset_player_record(you); }

// ---------------------------------------------------------------------------
// Stats, hit and magic points, gold.

namespace
{
struct species_stats_row
{
    int species;
    int str, intel, dex;
};

// Has no job field: the row's position is the job id, so a row out of place gives its job
// another's numbers. The static_assert catches a wrong count, not a wrong order. A stat may be
// negative, as the Wizard's Str of -1.
struct job_stats_row
{
    int str, intel, dex;
    int hp, mp;
};

struct mutation_level
{
    mutation_type mutation;
    int level;
};

struct species_mutations_row
{
    int species;
    std::vector<mutation_level> mutations;
};

struct species_hp_row
{
    int species;
    int change;
};

struct job_spell_row
{
    int job;
    spell_type spell;
};
} // namespace

// A species not listed (Human among them) has 6 in each.
// clang-format off
static const species_stats_row species_base_stats[] = {
    //                   Str Int Dex
    {SP_HIGH_ELF,        5,  9,  8},
    {SP_DEEP_ELF,        3,  10, 8},
    {SP_SLUDGE_ELF,      6,  7,  7},
    {SP_MOUNTAIN_DWARF,  9,  4,  5},
    {SP_HALFLING,        3,  6,  9},
    {SP_HILL_ORC,        9,  3,  4},
    {SP_KOBOLD,          5,  4,  8},
    {SP_MUMMY,           7,  3,  3},
    {SP_NAGA,            8,  6,  4},
    {SP_OGRE,            10, 5,  3},
    {SP_TROLL,           13, 2,  3},
    {SP_CENTAUR,         8,  5,  2},
    {SP_DEMIGOD,         7,  7,  7},
    {SP_SPRIGGAN,        2,  7,  9},
    {SP_MINOTAUR,        10, 3,  3},
    {SP_DEMONSPAWN,      4,  4,  4},
    {SP_GHOUL,           9,  1,  2},
    {SP_KENKU,           6,  6,  7},
    {SP_MERFOLK,         6,  5,  7},
    {SP_VAMPIRE,         5,  8,  7},
    {SP_DEEP_DWARF,      9,  6,  6},
};
// Every draconian, coloured or not.
static const species_stats_row draconian_base_stats = {SP_DRACONIAN, 9, 6, 2};
static const species_stats_row default_base_stats = {SP_HUMAN, 6, 6, 6};

// One row per job id; any other id adds nothing and has 10 hit points.
static const job_stats_row job_stats[] = {
    //                        Str Int Dex  HP  MP
    /* Fighter            */ {7,  0,  3,   15, 0},
    /* Wizard             */ {-1, 8,  3,   8,  5},
    /* Priest             */ {4,  4,  2,   12, 1},
    /* Thief              */ {3,  2,  5,   13, 0},
    /* Gladiator          */ {6,  0,  4,   14, 0},
    /* Necromancer        */ {0,  6,  4,   10, 3},
    /* Paladin            */ {6,  2,  2,   14, 0},
    /* Assassin           */ {2,  2,  6,   12, 0},
    /* Berserker          */ {7,  -1, 4,   15, 0},
    /* Hunter             */ {3,  3,  4,   13, 0},
    /* Conjurer           */ {0,  6,  4,   10, 3},
    /* Enchanter          */ {0,  6,  4,   10, 3},
    /* Fire Elementalist  */ {0,  6,  4,   10, 3},
    /* Ice Elementalist   */ {0,  6,  4,   10, 3},
    /* Summoner           */ {0,  6,  4,   10, 3},
    /* Air Elementalist   */ {0,  6,  4,   10, 3},
    /* Earth Elementalist */ {0,  6,  4,   10, 3},
    /* Crusader           */ {4,  3,  3,   13, 1},
    /* Death Knight       */ {4,  3,  3,   13, 1},
    /* Venom Mage         */ {0,  6,  4,   10, 3},
    /* Chaos Knight       */ {4,  3,  3,   13, 1},
    /* Transmuter         */ {2,  4,  4,   12, 1},
    /* Healer             */ {4,  4,  2,   13, 1},
    /* Reaver             */ {4,  4,  2,   13, 1},
    /* Stalker            */ {2,  3,  5,   12, 1},
    /* Monk               */ {2,  2,  6,   13, 0},
    /* Warper             */ {3,  4,  3,   12, 1},
    /* Wanderer           */ {2,  2,  2,   11, 1},
    /* Artificer          */ {2,  3,  4,   13, 1},
};
// clang-format on
static_assert(std::size(job_stats) == NUM_JOBS, "one stats row per job");
static const job_stats_row unknown_job_stats = {0, 0, 0, 10, 0};

static const species_mutations_row species_mutations[] = {
    {SP_HALFLING, {{MUT_SLOW_METABOLISM, 1}}},
    {SP_HILL_ORC, {{MUT_SAPROVOROUS, 1}}},
    {SP_KOBOLD, {{MUT_SAPROVOROUS, 2}, {MUT_CARNIVOROUS, 3}}},
    {SP_MUMMY,
     {{MUT_TORMENT_RESISTANCE, 1},
      {MUT_POISON_RESISTANCE, 1},
      {MUT_COLD_RESISTANCE, 1},
      {MUT_NEGATIVE_ENERGY_RESISTANCE, 3}}},
    {SP_NAGA, {{MUT_ACUTE_VISION, 1}, {MUT_POISON_RESISTANCE, 1}, {MUT_DEFORMED, 1}}},
    {SP_OGRE, {{MUT_TOUGH_SKIN, 1}, {MUT_FAST_METABOLISM, 1}, {MUT_SAPROVOROUS, 1}}},
    {SP_TROLL,
     {{MUT_TOUGH_SKIN, 2},
      {MUT_REGENERATION, 2},
      {MUT_FAST_METABOLISM, 3},
      {MUT_SAPROVOROUS, 2},
      {MUT_GOURMAND, 1},
      {MUT_SHAGGY_FUR, 1}}},
    {SP_CENTAUR,
     {{MUT_TOUGH_SKIN, 3},
      {MUT_FAST, 2},
      {MUT_DEFORMED, 1},
      {MUT_FAST_METABOLISM, 2},
      {MUT_HOOVES, 1}}},
    {SP_SPRIGGAN,
     {{MUT_ACUTE_VISION, 1}, {MUT_FAST, 3}, {MUT_HERBIVOROUS, 3}, {MUT_SLOW_METABOLISM, 3}}},
    {SP_MINOTAUR, {{MUT_HORNS, 2}}},
    {SP_GHOUL,
     {{MUT_TORMENT_RESISTANCE, 1},
      {MUT_POISON_RESISTANCE, 1},
      {MUT_COLD_RESISTANCE, 1},
      {MUT_NEGATIVE_ENERGY_RESISTANCE, 3},
      {MUT_SAPROVOROUS, 3},
      {MUT_CARNIVOROUS, 3},
      {MUT_SLOW_HEALING, 1}}},
    {SP_KENKU, {{MUT_BEAK, 1}, {MUT_TALONS, 1}}},
    {SP_VAMPIRE, {{MUT_FANGS, 3}, {MUT_ACUTE_VISION, 1}}},
    {SP_DEEP_DWARF, {{MUT_SLOW_HEALING, 3}, {MUT_MAPPING, 2}}},
};

// Species not listed keep their maximum as it is.
// clang-format off
static const species_hp_row species_hp_bonus[] = {
    {SP_OGRE, 3},           {SP_TROLL, 3},         {SP_CENTAUR, 3},
    {SP_NAGA, 2},           {SP_DEMIGOD, 2},       {SP_MINOTAUR, 2},   {SP_GHOUL, 2},
    {SP_MOUNTAIN_DWARF, 1}, {SP_DEEP_DWARF, 1},    {SP_HILL_ORC, 1},   {SP_MUMMY, 1},
    {SP_MERFOLK, 1},        {SP_HIGH_ELF, -1},     {SP_VAMPIRE, -1},   {SP_DEEP_ELF, -2},
    {SP_HALFLING, -2},      {SP_KOBOLD, -2},       {SP_SPRIGGAN, -2},  {SP_KENKU, -2},
};
// clang-format on
// ... and every draconian gains 1.
constexpr int DRACONIAN_HP_BONUS = 1;

// The Wizard and the Death Knight have rules of their own.
static const job_spell_row job_starting_spells[] = {
    {JOB_CONJURER, SPELL_MAGIC_DART},     {JOB_REAVER, SPELL_MAGIC_DART},
    {JOB_ENCHANTER, SPELL_CORONA},        {JOB_FIRE_ELEMENTALIST, SPELL_FLAME_TONGUE},
    {JOB_ICE_ELEMENTALIST, SPELL_FREEZE}, {JOB_SUMMONER, SPELL_SUMMON_SMALL_MAMMALS},
    {JOB_AIR_ELEMENTALIST, SPELL_SHOCK},  {JOB_EARTH_ELEMENTALIST, SPELL_SANDBLAST},
    {JOB_NECROMANCER, SPELL_PAIN},        {JOB_VENOM_MAGE, SPELL_STING},
    {JOB_STALKER, SPELL_STING},
};

// Chooses in order of rising precedence: the default, the shared draconian row, then a row of the
// species' own. The values go through the same adjustment as the job's, so the two add up: from
// zero, a High Elf Fighter gets 5 + 7, 9 + 0 and 8 + 3.
void set_species_base_stats(int species)
{
    const species_stats_row* row = &default_base_stats;
    if (species_is_draconian(species))
        row = &draconian_base_stats;
    for (const species_stats_row& r : species_base_stats)
        if (r.species == species)
            row = &r;
    adjust_base_stats(row->str, row->intel, row->dex);
}

void set_job_stats(int job)
{
    const job_stats_row& row = job >= 0 && job < NUM_JOBS ? job_stats[job] : unknown_job_stats;
    adjust_base_stats(row.str, row.intel, row.dex);
    // These replace the points instead of adding to them, so a species bonus applied earlier would
    // be lost.
    player_set_hp(row.hp, true);
    player_set_mp(row.mp, true);
}

void roll_starting_gold(int job)
{
    switch (job)
    {
    case JOB_PALADIN:
    case JOB_MONK:
        you.gold = 0;
        break;
    case JOB_ASSASSIN:
    case JOB_WARPER:
    case JOB_WANDERER:
        you.gold = roll_dice(2, 50);
        break;
    case JOB_THIEF:
    case JOB_HEALER:
        you.gold = roll_dice(2, 100);
        break;
    default:
        you.gold = roll_dice(2, 20);
        break;
    }
}

void give_species_mutations(int species)
{
    for (const species_mutations_row& row : species_mutations)
        if (row.species == species)
            for (const mutation_level& m : row.mutations)
                you.mutations[m.mutation] = m.level;
    // Copies the whole array, not just the levels set above, so a mutation gained before this call
    // would count as innate too.
    for (int i = 0; i < NUM_MUTATIONS; ++i)
        you.innate_levels[i] = you.mutations[i];
}

// Takes the species from the record, not from a parameter, so `you.species` must be set first.
void apply_species_hp_bonus()
{
    int change = species_is_draconian(you.species) ? DRACONIAN_HP_BONUS : 0;
    for (const species_hp_row& row : species_hp_bonus)
        if (row.species == you.species)
            change = row.change;
    // The decrease wants a positive amount: a Kenku's -2 is passed as 2. With 0, as for a Human,
    // neither call is made.
    if (change > 0)
        player_inc_max_hp(change);
    else if (change < 0)
        player_dec_max_hp(-change);
}

void give_starting_spell(int job)
{
    spell_type spell = SPELL_NO_SPELL;
    // One level of Conjurations is enough. rescale_starting_skills can turn a low level into 0, so
    // running this before or after the conversion may change the choice.
    if (job == JOB_WIZARD)
        spell = you.skills[SK_CONJURATIONS] > 0 ? SPELL_MAGIC_DART : SPELL_SUMMON_SMALL_MAMMALS;
    else if (job == JOB_DEATH_KNIGHT)
    {
        // A follower of Deroverided takes the god's gifts instead, unless a
        // Demigod, who has no god.
        if (you.species == SP_DEMIGOD || you.religion != GOD_DEROVERIDED)
            spell = SPELL_PAIN;
    }
    else
        for (const job_spell_row& row : job_starting_spells)
            if (row.job == job)
                spell = row.spell;

    if (spell != SPELL_NO_SPELL)
        add_spell_to_memory(spell);
}

// The species rule and the job rule both apply, so an Assassin of a species that lives on blood
// knows coagulated blood and poison. The Artificer's case looks into pack slot 2, so the kit must
// already be there.
void give_starting_item_knowledge(int job)
{
    if (species_lives_on_blood(you.species))
        set_type_id_state(OBJ_POTIONS, POT_COAGULATED_BLOOD, IDSTATE_KNOWN, false);

    switch (job)
    {
    case JOB_ASSASSIN:
    case JOB_VENOM_MAGE:
    case JOB_STALKER:
        set_type_id_state(OBJ_POTIONS, POT_POISON, IDSTATE_KNOWN, false);
        break;
    case JOB_TRANSMUTER:
        set_type_id_state(OBJ_POTIONS, POT_WATER, IDSTATE_KNOWN, false);
        break;
    case JOB_ARTIFICER:
        // An artificer who took the rod has no wands to recharge.
        if (!item_is_rod(you.inv[2]))
            set_type_id_state(OBJ_SCROLLS, SCR_RECHARGING, IDSTATE_KNOWN, false);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// Item appearances.

namespace
{
// The rows of `you.item_appearance`.
enum appearance_row
{
    // The values index `you.item_appearance`, appearance_row_sizes and the limits alike, so a new
    // row needs an entry in each, and a case in draw_appearance unless its default suits.
    APPEAR_WANDS = 0,
    APPEAR_POTIONS = 1,
    APPEAR_SCROLLS = 2,
    APPEAR_JEWELLERY = 3,
    APPEAR_SCROLLS_SECOND = 4,
    APPEAR_STAVES = 5
};
} // namespace

// Must stay outside every row's range, and fits an unsigned char. The highest value rolled is 209,
// for a potion, so an entry still waiting for its roll never looks like a taken value.
constexpr unsigned char APPEARANCE_NOT_ROLLED = 255;

// The number of sub types rolled in each row.
static const int appearance_row_sizes[NUM_APPEARANCE_ROWS] = {20, 27, 25, 45, 25, 24};

// Draws never repeat for ever: after this many draws for one value the first
// value that fits is taken instead. Only a broken generator gets there.
constexpr int MAX_APPEARANCE_DRAWS = 10000;

// One draw of a row's value.
static int draw_appearance(int row)
{
    switch (row)
    {
    case APPEAR_WANDS:
    {
        // A value is 0 to 191, and half the time it is folded to its remainder by 12: 100 becomes
        // 4. So 0 to 11 come up far more often than the rest, until other wands have taken them.
        const int v = random2(192);
        return coinflip() ? v % 12 : v;
    }
    case APPEAR_POTIONS:
    {
        // The same folding, by 14. A result of 0 is a reserved value, which roll_appearance
        // rejects and draws again.
        const int v = random2(210);
        return coinflip() ? v % 14 : v;
    }
    case APPEAR_SCROLLS:
    case APPEAR_SCROLLS_SECOND:
        return random2(151);
    case APPEAR_JEWELLERY:
    {
        const int v = random2(169);
        return coinflip() ? v % 13 : v;
    }
    default:
        return random2(40);
    }
}

// The exclusive upper bound of a row's values.
static int appearance_limit(int row)
{
    // Must agree with the ranges drawn in draw_appearance, as the fallback scan in roll_appearance
    // tries the values below these bounds.
    static const int limits[NUM_APPEARANCE_ROWS] = {192, 210, 151, 169, 151, 40};
    return limits[row];
}

// Potion values that mean a fixed potion's look: clear water (0) and the
// multiples of 14 from 70 up.
static bool potion_value_reserved(int v) { return v == 0 || (v % 14 == 0 && v >= 70); }

static bool appearance_taken(int row, int sub_type, int value)
{
    // Skips the entry being rolled, so that its own old value is no obstacle. Entries not yet
    // rolled hold 255 and match no candidate.
    for (int i = 0; i < appearance_row_sizes[row]; ++i)
        if (i != sub_type && you.item_appearance[row][i] == value)
            return true;
    return false;
}

// Reserved potion values are refused here even while no potion holds them, so a rolled potion
// never gets water's 0.
static bool appearance_fits(int row, int sub_type, int value)
{
    if (row == APPEAR_POTIONS && potion_value_reserved(value))
        return false;
    return !appearance_taken(row, sub_type, value);
}

static int roll_appearance(int row, int sub_type)
{
    for (int tries = 0; tries < MAX_APPEARANCE_DRAWS; ++tries)
    {
        const int v = draw_appearance(row);
        if (appearance_fits(row, sub_type, v))
            return v;
    }
    // Takes the lowest value left. Each row has one to spare: the fullest, staves, has 40 values
    // for 24 sub types, and potions keep 199 of 210 after the 11 reserved ones.
    for (int v = 0; v < appearance_limit(row); ++v)
        if (appearance_fits(row, sub_type, v))
            return v;
    ASSERT(!"an appearance row has room for every sub type");
    return 0;
}

void init_item_descriptions()
{
    you.item_appearance.init(APPEARANCE_NOT_ROLLED);

    // The potions whose looks are fixed: water is clear, porridge lumpy and
    // the two bloods red, each in one of a few shades.
    auto& potions = you.item_appearance[APPEAR_POTIONS];
    // Set directly, without appearance_fits, which would refuse 0.
    potions[POT_WATER] = 0;
    potions[POT_PORRIDGE] = one_chance_in(3) ? 165 : 167;
    potions[POT_BLOOD] = coinflip() ? 8 : coinflip() ? 64 : 120;
    static const int coagulated_shades[] = {11, 5, 8, 4};
    int coagulated = potions[POT_BLOOD];
    // Draws until the two bloods differ. With blood at 64, c = 8 and k = 4 give 64 again and are
    // redrawn; with blood at 8 the first draw stands, as the smallest result is 8 + 14 * 4 = 64.
    for (int tries = 0; coagulated == potions[POT_BLOOD]; ++tries)
    {
        if (tries == MAX_APPEARANCE_DRAWS)
        {
            coagulated = 11 + 14 * 4; // no blood shade is ever this
            break;
        }
        const int k = coagulated_shades[random2(4)];
        const int c = coinflip() ? 8 : 11;
        coagulated = c + 14 * k;
    }
    potions[POT_COAGULATED_BLOOD] = coagulated;

    // The fixed potions no longer hold the marker, so they are passed over here but still count as
    // taken for the potions being rolled. Within a row each roll sees the ones before it.
    for (int row = 0; row < NUM_APPEARANCE_ROWS; ++row)
        for (int sub = 0; sub < appearance_row_sizes[row]; ++sub)
            if (you.item_appearance[row][sub] == APPEARANCE_NOT_ROLLED)
                you.item_appearance[row][sub] = roll_appearance(row, sub);
}

// ---------------------------------------------------------------------------
// Skills.

void rescale_starting_skills()
{
    // Converts in place: a second call would read the converted levels as Human ones and convert
    // them again.
    for (int sk = 0; sk <= SK_EVOCATIONS; ++sk)
    {
        // A vampire's Unarmed Combat is handled even at level 0, so that the minimum below can
        // raise it.
        const bool vampire_unarmed = you.species == SP_VAMPIRE && sk == SK_UNARMED_COMBAT;
        const int start = you.skills[sk];
        if (start <= 0 && !vampire_unarmed)
            continue;

        // The kits' levels are on the Human scale.
        int points = skill_exp_needed(start) * aptitude_of(sk, SP_HUMAN) / 100 + 1;
        const int apt = aptitude_of(sk, you.species);
        int level = 0;
        // Finds the highest level whose cost for this species is below the points; the + 1 above
        // lets an exact match pass. Suppose a start level costs a Human 200: points is 201, so a
        // species with the same cost keeps the level (200 < 201), while one that pays 300 gets a
        // lower one. Nothing above 8 comes out.
        for (int j = 1; j <= 8; ++j)
            if (skill_exp_needed(j) * apt / 100 < points)
                level = j;

        // The points are set to exactly the cost of level 2, so that level and points agree.
        if (vampire_unarmed && level < 2)
        {
            level = 2;
            points = skill_exp_needed(2) * apt / 100;
        }
        // Spellcasting given by the kit never rounds away to nothing. A character whose kit had
        // none was skipped above and stays at 0.
        if (sk == SK_SPELLCASTING && level == 0)
        {
            level = 1;
            points = skill_exp_needed(1) * apt / 100;
        }
        you.skills[sk] = level;
        you.skill_points[sk] = points;
    }
}

// ---------------------------------------------------------------------------
// Starting items.

void make_starting_item(int slot, int equip_slot, int base_type, int sub_type, int replacement,
                        int quantity, int plus, int plus2)
{
    // With -1 an existing stack is tried first. A match goes by base type and sub type and returns
    // at once: `plus`, `plus2`, `replacement` and `equip_slot` have no effect on that path.
    if (slot == -1)
    {
        for (int i = 0; i < ENDOFPACK; ++i)
        {
            item_record& item = you.inv[i];
            if (item.base_type == base_type && item.sub_type == sub_type && is_stackable_item(item))
            {
                item.quantity += quantity;
                return;
            }
        }
        // Ends at the first free slot, since `slot` is then no longer -1. A full pack trips the
        // assertion.
        for (int i = 0; i < ENDOFPACK && slot == -1; ++i)
            if (!is_valid_item(you.inv[i]))
                slot = i;
        ASSERT(slot != -1);
    }

    item_record& item = you.inv[slot];
    item.base_type = static_cast<item_class_type>(base_type);
    item.sub_type = sub_type;
    item.quantity = quantity;
    item.plus = plus;
    item.plus2 = plus2;
    item.special = 0;

    // The bounds on `equip_slot` are tested before the cast and the call that depend on them. For
    // an unfit body just the sub type changes, so the replacement keeps the slot, quantity and
    // plus values and is equipped below.
    if (base_type == OBJ_ARMOUR && replacement != -1 && equip_slot >= 0 && equip_slot < NUM_EQUIP
        && !player_can_wear_armour_kind(static_cast<equipment_type>(equip_slot), false))
    {
        // Large bodies and draconians still carry a shield.
        const bool keeps_shield = sub_type == ARM_SHIELD
                                  && (player_body_size(PSIZE_TORSO, false) >= SIZE_LARGE
                                      || species_is_draconian(you.species));
        if (!keeps_shield)
            item.sub_type = replacement;
    }

    // The equipment entry stores the pack slot, not the item. The caller passes -1 or a valid
    // equipment slot, which is used as the index as it is.
    if (equip_slot != -1)
        you.equip[equip_slot] = slot;
}

void make_random_secondary_armour(int slot)
{
    item_record& item = you.inv[slot];
    item.base_type = OBJ_ARMOUR;
    item.quantity = 1;
    item.plus = 0;
    item.plus2 = 0;
    item.special = 0;

    // Each choice the body cannot wear falls through to the next; a cloak
    // fits every body.
    static const struct
    {
        armour_type armour;
        equipment_type slot;
    } choices[] = {
        {ARM_BOOTS, EQ_BOOTS},
        {ARM_HELMET, EQ_HELMET},
        {ARM_GLOVES, EQ_GLOVES},
        {ARM_CLOAK, EQ_CLOAK},
    };
    // Needs no end test: `r` starts at 0 to 3 and index 3 is accepted without asking, so the cloak
    // must stay last. Starting at 1 with a body that wears neither helmet nor gloves, it goes 1,
    // 2, 3 and gives the cloak.
    for (int r = random2(4);; ++r)
        if (r == 3 || player_can_wear_armour_kind(choices[r].slot, false))
        {
            item.sub_type = choices[r].armour;
            you.equip[choices[r].slot] = slot;
            return;
        }
}

// Fills the pack slot but leaves `you.equip` alone, unlike make_random_secondary_armour, so
// wielding is the caller's part. A skill without a case of its own gets the short sword.
bool make_weapon_for_skill(int slot, int skill)
{
    item_record& item = you.inv[slot];
    item.base_type = OBJ_WEAPONS;
    item.quantity = 1;
    item.plus = 0;
    item.plus2 = 0;
    item.special = 0;

    switch (skill)
    {
    case SK_SHORT_BLADES:
        item.sub_type = WPN_DAGGER;
        return false;
    case SK_AXES:
        item.sub_type = WPN_HAND_AXE;
        return true;
    case SK_MACES_FLAILS:
        item.sub_type = WPN_CLUB;
        return false;
    case SK_POLEARMS:
        item.sub_type = WPN_SPEAR;
        return false;
    case SK_STAVES:
        item.sub_type = WPN_QUARTERSTAFF;
        return true;
    default:
        item.sub_type = WPN_SHORT_SWORD;
        return true;
    }
}
