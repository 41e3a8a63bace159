/*
 * Answers questions about a monster type from its species row and flags or from fixed lists of
 * types. row_of stops on a type without a row, while functions that call species_row themselves
 * supply a fallback, so the choice between them decides which types a caller may pass. For
 * terrain, a type's habitat yields a primary and a secondary habitat, each of these a preferred
 * feature, and class_habitable_grid compares those with the real one. random_monster_for_feature
 * turns this round: its first call lists the fitting types for each habitat, and later calls only
 * draw from the lists.
 */
#include "monsters/mon-util.h"

#include <cctype>
#include <vector>

#include "foundation/debug.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/spell_table.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10491 $");

// The row of a type that must have one. The name of the pointer is the text
// of the assertion that stops the program when it has none.
static const monster_species_def& row_of(int type)
{
    const monster_species_def* smc = species_row(type);
    ASSERT(smc);
    return *smc;
}

int mons_species(int type)
{
    // The fallback lets comparisons such as mons_type_is_orc answer false for a type without a row
    // instead of stopping the program.
    const monster_species_def* row = species_row(type);
    return row ? row->species : MONS_PROGRAM_BUG;
}

int mons_type_holiness(int type) { return row_of(type).holiness; }

int mons_type_corpse_kind(int type) { return row_of(type).corpse_kind; }

int mons_type_zombie_size(int type) { return row_of(type).zombie_size; }

int mons_type_item_use(int type) { return row_of(type).item_use; }

int mons_type_intelligence(int type) { return row_of(type).intelligence; }

int mons_type_hit_dice(int type) { return row_of(type).hit_dice; }

int mons_type_hit_dice_safe(int type)
{
    // Gives 0 where mons_type_hit_dice would assert, for callers that cannot be sure the type has
    // a row.
    const monster_species_def* row = species_row(type);
    return row ? row->hit_dice : 0;
}

int mons_type_habitat(int type)
{
    const monster_species_def* row = species_row(type);
    return row ? row->habitat : HABITAT_LAND;
}

int mons_type_speed(int type) { return row_of(type).speed; }

int mons_type_attack_damage(int type, int n)
{
    const monster_species_def& row = row_of(type);
    // There are four attack slots, 0 to 3; an index outside them, such as 4 or -1, reads slot 0.
    return row.attacks[n > 3 || n < 0 ? 0 : n].damage;
}

bool mons_type_not_magic_immune(int type) { return row_of(type).magic_resistance < MAG_IMMUNE; }

int mons_type_avg_hp(int type)
{
    const monster_species_def& row = row_of(type);
    // The random part is halved and rounded down before it is multiplied: 3 dice with 4 fixed and
    // 5 random points each, plus 2, give (4 + 2) x 3 + 2 = 20.
    return (row.hp_per_die + row.hp_random_per_die / 2) * row.hit_dice + row.hp_fixed;
}

const monster_resist_def& mons_type_resists(int type)
{
    // Static because the function returns a reference, which must stay valid after the call. It is
    // the last resort, used when even MONS_PROGRAM_BUG has no row.
    static const monster_resist_def none;
    const monster_species_def* row = species_row(type);
    if (!row)
        row = species_row(MONS_PROGRAM_BUG);
    return row ? row->resists : none;
}

bool mons_type_is_stationary(int type) { return mons_type_flag(type, MSF_IMMOBILE); }

bool mons_type_incorporeal(int type) { return mons_type_flag(type, MSF_INCORPOREAL); }

bool mons_type_unique(int type) { return mons_type_flag(type, MSF_UNIQUE); }

bool mons_type_dual_wielder(int type) { return mons_type_flag(type, MSF_DUAL_WIELDER); }

bool mons_type_can_regenerate(int type)
{
    // The row is checked separately because the flag is negated: a missing flag alone must not
    // make a type without a row count as regenerating.
    return species_row(type) && !mons_type_flag(type, MSF_NO_REGENERATION);
}

bool mons_type_leaves_skeleton(int type)
{
    return species_row(type) && !mons_type_flag(type, MSF_NO_SKELETON);
}

bool mons_type_has_blood(int type)
{
    return mons_type_flag(type, MSF_COLD_BLOODED) || mons_type_flag(type, MSF_WARM_BLOODED);
}

bool mons_class_is_zombified(int type)
{
    switch (type)
    {
    case MONS_SMALL_ZOMBIE:
    case MONS_LARGE_ZOMBIE:
    case MONS_SMALL_SKELETON:
    case MONS_LARGE_SKELETON:
    case MONS_SMALL_SIMULACRUM:
    case MONS_LARGE_SIMULACRUM:
    case MONS_SPECTRAL_THING:
        return true;
    default:
        return false;
    }
}

bool mons_class_is_not_zombified(int type) { return !mons_class_is_zombified(type); }

bool mons_type_is_statue(int type, bool narrow)
{
    if (type == MONS_ORANGE_CRYSTAL_STATUE || type == MONS_SILVER_STATUE)
        return true;
    // The narrow question covers just the two types above; the wide one adds the ice statue and
    // Roxanne.
    return !narrow && (type == MONS_ICE_STATUE || type == MONS_ROXANNE);
}

bool mons_type_is_orc(int type) { return mons_species(type) == MONS_ORC; }

bool mons_type_has_ghost_record(int type)
{
    return type == MONS_PLAYER_GHOST || type == MONS_PANDEMONIUM_LORD;
}

bool mons_type_is_exploder(int type)
{
    return type == MONS_GIANT_SPORE || type == MONS_BALL_LIGHTNING;
}

bool mons_type_eats_corpses(int type) { return type == MONS_GHOUL || type == MONS_NECROPHAGE; }

bool mons_type_is_shapeshifter(int type)
{
    return type == MONS_SHAPESHIFTER || type == MONS_GLOWING_SHAPESHIFTER;
}

bool mons_type_feeds_on_translocation(int type)
{
    return type == MONS_BLINK_FROG || type == MONS_PRINCE_RIBBIT;
}

bool mons_type_surfaces_to_strike(int type)
{
    return type == MONS_ELECTRICAL_EEL || type == MONS_LAVA_SNAKE;
}

// Compares species and not type, so each type whose row names MONS_GOLD_MIMIC as its species
// counts as a mimic. mimic_item asserts on this answer.
bool mons_is_mimic(int type) { return mons_species(type) == MONS_GOLD_MIMIC; }

bool mons_type_is_icy(int type)
{
    return type == MONS_ICE_BEAST || type == MONS_SMALL_SIMULACRUM || type == MONS_LARGE_SIMULACRUM
           || type == MONS_ICE_STATUE;
}

bool mons_type_is_skeletal(int type)
{
    return type == MONS_SMALL_SKELETON || type == MONS_LARGE_SKELETON
           || type == MONS_SKELETAL_DRAGON || type == MONS_SKELETAL_WARRIOR;
}

bool mons_type_is_skeleton(int type)
{
    return type == MONS_SMALL_SKELETON || type == MONS_LARGE_SKELETON;
}

bool mons_type_is_simulacrum(int type)
{
    return type == MONS_SMALL_SIMULACRUM || type == MONS_LARGE_SIMULACRUM;
}

bool mons_type_demon_glyph(int type)
{
    const int glyph = monster_glyph(type);
    // The glyph alone is not enough, as a monster that is not demonic may share it. The holiness
    // test comes second and is reached only for a matching glyph; it asserts that the type has a
    // row.
    return (std::isdigit(glyph) || glyph == '&') && mons_type_holiness(type) == HOLINESS_DEMONIC;
}

bool mons_type_attacks_from_afar(int type)
{
    switch (type)
    {
    case MONS_FIEND:
    case MONS_PIT_FIEND:
    case MONS_GIANT_EYEBALL:
    case MONS_EYE_OF_DRAINING:
    case MONS_ORANGE_CRYSTAL_STATUE:
    case MONS_SILVER_STATUE:
        return true;
    default:
        return mons_type_is_mermaid(type);
    }
}

bool mons_type_zombifiable(int type)
{
    // Looks at the row of the type's species, not of the type itself, so a variant is judged by
    // the zombie size and weight of the species it belongs to.
    const monster_species_def* row = species_row(mons_species(type));
    return row && row->zombie_size != ZOMBIE_SIZE_NONE && row->weight > 0;
}

bool mons_type_is_confusable(int type)
{
    const monster_species_def& row = row_of(type);
    return row.magic_resistance < MAG_IMMUNE && row.holiness != HOLINESS_NONLIVING
           && row.holiness != HOLINESS_PLANT;
}

bool mons_type_amphibious(int type)
{
    const int habitat = mons_type_habitat(type);
    return habitat == HABITAT_AMPHIBIOUS_LAND || habitat == HABITAT_AMPHIBIOUS_WATER;
}

bool mons_type_rock_habitat(int type) { return mons_type_habitat(type) == HABITAT_ROCK; }

bool mons_type_can_pass(int type, int feature)
{
    if (mons_type_rock_habitat(type) && is_rock_habitat_feature(feature))
        return true;
    return !grid_is_solid(feature);
}

bool mons_type_can_use_stairs(int type) { return !mons_class_is_zombified(type); }

// Whether a drawn shout kind may be the answer for the type. Every bound the
// draw uses leaves acceptable kinds: 1, 2, 4 and 5 are always accepted.
static bool shout_acceptable(int type, int kind)
{
    if (kind == SHOUT_SILENT || kind == 15)
        return false;
    switch (type)
    {
    case MONS_CHAOS_SPAWN:
        return kind != SHOUT_DEMON_TAUNT;
    case MONS_BEAST:
        return kind != SHOUT_TWO_SHOUTS && kind != SHOUT_BUZZ && kind != SHOUT_WHINE
               && kind != SHOUT_DEMON_TAUNT;
    default:
        return kind != SHOUT_BUZZ && kind != SHOUT_WHINE && kind != SHOUT_CROAK;
    }
}

int mons_type_shout(int type, bool alternative)
{
    const int kind = row_of(type).shout;
    int bound;
    // The draws run from 0 to bound - 1, so kinds 15 to 20 can be drawn only in the demon taunt
    // branch, and only when the caller asks for the alternative.
    if (kind == SHOUT_RANDOM)
        bound = 15;
    else if (alternative && kind == SHOUT_DEMON_TAUNT)
        bound = 21;
    else
        return kind;

    // At least 9 of the 15 or 21 kinds are acceptable, so the draws end at
    // once in practice; the cap only keeps the loop bounded.
    for (int tries = 0; tries < 1000; ++tries)
    {
        const int drawn = random2(bound);
        if (shout_acceptable(type, drawn))
            return drawn;
    }
    return SHOUT_SHOUT;
}

int shout_loudness(int kind)
{
    switch (kind)
    {
    case SHOUT_SILENT:
        return 0;
    case SHOUT_TWO_SHOUTS:
    case SHOUT_ROAR:
    case 20:
        return 12;
    case SHOUT_HISS:
    case 16:
        return 4;
    case 17:
        return 6;
    case 19:
        return 10;
    // A kind without a case gets 8, twice a hiss and two thirds of a roar.
    default:
        return 8;
    }
}

int mons_type_random_speed(int type)
{
    const monster_species_def& row = row_of(type);
    // These three types get a new speed at each call, so a caller that needs a steady one must
    // keep the result. MONS_BEAST gets 10 to 17.
    switch (type)
    {
    case MONS_SMALL_ABOMINATION:
        return random2avg(9, 2) + 7;
    case MONS_LARGE_ABOMINATION:
        return random2avg(7, 2) + 6;
    case MONS_BEAST:
        return 10 + random2(8);
    default:
        return row.speed;
    }
}

int mons_type_zombie_speed(int type)
{
    // Two slower than the living type but never below 3: speed 10 becomes 8, while 4 and even 0
    // become 3.
    const int speed = mons_type_speed(type) - 2;
    return speed > 3 ? speed : 3;
}

// Each die gives base to base + random inclusive, which is why 1 is added for random2: 3 dice of
// base 4 and random 5 total 12 to 27. A count of 0 or less gives 0.
int hit_points_roll(int count, int base, int random)
{
    int total = 0;
    for (int i = 0; i < count; ++i)
        total += base + random2(random + 1);
    return total;
}

// Depends on the eight colours having consecutive type numbers from MONS_BLACK_DRACONIAN on; a
// type inserted among them would be drawn as a colour.
int random_draconian_colour() { return MONS_BLACK_DRACONIAN + random2(8); }

// Gives one of the four plain habitats and never an amphibious one, so the result always names a
// list in habitat_lists.
int feature_habitat(int feature)
{
    if (is_watery_feature(feature))
        return HABITAT_WATER;
    if (is_rock_habitat_feature(feature))
        return HABITAT_ROCK;
    if (feature == DNGN_LAVA)
        return HABITAT_LAVA;
    return HABITAT_LAND;
}

int habitat_preferred_feature(int habitat)
{
    switch (habitat)
    {
    case HABITAT_AMPHIBIOUS_WATER:
    case HABITAT_WATER:
        return DNGN_DEEP_WATER;
    case HABITAT_LAVA:
        return DNGN_LAVA;
    case HABITAT_ROCK:
        return DNGN_ROCK_WALL;
    // HABITAT_AMPHIBIOUS_LAND ends up here with plain land, just as its water counterpart shares
    // deep water above.
    default:
        return DNGN_FLOOR;
    }
}

int mons_type_primary_habitat(int type)
{
    const int habitat = mons_type_habitat(type);
    if (habitat == HABITAT_AMPHIBIOUS_LAND)
        return HABITAT_LAND;
    if (habitat == HABITAT_AMPHIBIOUS_WATER)
        return HABITAT_WATER;
    return habitat;
}

int mons_type_secondary_habitat(int type)
{
    const int habitat = mons_type_habitat(type);
    if (habitat == HABITAT_AMPHIBIOUS_LAND)
        return HABITAT_WATER;
    // A rock dweller's second choice is open land. The plain habitats fall through and repeat
    // their primary, which class_habitable_grid takes as having no second choice.
    if (habitat == HABITAT_AMPHIBIOUS_WATER || habitat == HABITAT_ROCK)
        return HABITAT_LAND;
    return habitat;
}

// class_habitable_grid depends on these numbers: 1 floats, 2 flies, 0 does neither. A type with
// both flags counts as floating.
int mons_type_flight_kind(int type)
{
    if (mons_type_flag(type, MSF_FLOATING))
        return 1;
    return mons_type_flag(type, MSF_FLYING) ? 2 : 0;
}

// The types of each of the four habitats that random_monster_for_feature
// draws from, filled on its first call and kept to the end of the program.
namespace
{
struct habitat_lists
{
    bool built = false;
    std::vector<int> land, water, lava, rock;

    // Returns a reference so that build_habitat_lists can fill the list in place. A habitat other
    // than the three named, amphibious ones included, gets the land list.
    std::vector<int>& of(int habitat)
    {
        switch (habitat)
        {
        case HABITAT_WATER:
            return water;
        case HABITAT_LAVA:
            return lava;
        case HABITAT_ROCK:
            return rock;
        default:
            return land;
        }
    }
};
} // namespace

static habitat_lists monsters_by_habitat;

static void build_habitat_lists()
{
    for (int habitat : {HABITAT_LAND, HABITAT_WATER, HABITAT_LAVA, HABITAT_ROCK})
    {
        const int feature = habitat_preferred_feature(habitat);
        std::vector<int>& list = monsters_by_habitat.of(habitat);
        // A type may enter several lists. An amphibious one fits both land and water, and because
        // -1 stands for the type's own flight kind, a flying land type can also enter the water
        // and lava lists.
        for (int type = 0; type < NUM_MONSTERS; ++type)
            if (!invalid_monster_class(type) && class_habitable_grid(type, feature, -1, false))
                list.push_back(type);
    }
    // Once this is set the lists are not built again, so the species table has to be ready before
    // the first draw.
    monsters_by_habitat.built = true;
}

int random_monster_for_feature(int feature)
{
    if (!monsters_by_habitat.built)
        build_habitat_lists();
    // The feature is reduced to its habitat, so all features of one habitat share a list. The
    // types in it were tested against the habitat's preferred feature, not against this particular
    // one.
    const std::vector<int>& valid_mons = monsters_by_habitat.of(feature_habitat(feature));
    ASSERT(!valid_mons.empty());
    // Keeps an empty list from being indexed should execution continue past the assertion.
    if (valid_mons.empty())
        return MONS_PROGRAM_BUG;
    return valid_mons[random2(static_cast<int>(valid_mons.size()))];
}

int random_monster_for_cell(const coord_def& cell) { return random_monster_for_feature(grd(cell)); }

bool spell_needs_no_beam(int spell)
{
    return spell == SPELL_SMITING || spell_has_school(spell, SPTYP_SUMMONING);
}

bool monster_spell_is_offensive(int spell)
{
    // A summoning spell does not count as offensive, even if it is aimed at others.
    return spell_is_aimed_at_others(spell) && !spell_has_school(spell, SPTYP_SUMMONING);
}

bool attitude_wont_attack(int attitude)
{
    return attitude == ATT_GOOD_NEUTRAL || attitude == ATT_FRIENDLY;
}

bool attitudes_allied(int a, int b)
{
    // Friendly and good-neutral monsters form one side; any other attitude is allied only with its
    // equal, so two hostile monsters are allies too.
    return a == b || (attitude_wont_attack(a) && attitude_wont_attack(b));
}

bool draconian_colour_incompatible(int class_type, int colour_type)
{
    return class_type == MONS_DRACONIAN_SCORCHER && colour_type == MONS_WHITE_DRACONIAN;
}

// The order of the arguments matters: wanting deep water accepts shallow water, but wanting
// shallow water does not accept deep.
bool feature_compatible(int wanted, int actual)
{
    // Floor stands for open ground in general: anything numbered from DNGN_FLOOR up except the
    // builder's special wall, and shallow water as well.
    if (wanted == DNGN_FLOOR)
        return (actual >= DNGN_FLOOR && actual != DNGN_BUILDER_SPECIAL_WALL)
               || actual == DNGN_SHALLOW_WATER;
    if (wanted >= DNGN_ROCK_WALL && wanted <= DNGN_CLEAR_PERMAROCK_WALL)
    {
        // Permarock is accepted only when permarock was wanted, so a rock dweller, which wants
        // DNGN_ROCK_WALL, is kept out of it while the other walls in the range are open to it.
        if (grid_is_permarock(actual))
            return grid_is_permarock(wanted);
        return actual >= DNGN_ROCK_WALL && actual <= DNGN_CLEAR_PERMAROCK_WALL;
    }
    return actual == wanted
           || (wanted == DNGN_DEEP_WATER
               && (actual == DNGN_SHALLOW_WATER || actual == DNGN_FOUNTAIN_BLUE));
}

bool class_habitable_grid(int type, int feature, int flight, bool paralysed)
{
    // Must come first, because the habitat or flight tests below could otherwise accept the cell.
    if (type == MONS_FIRE_ELEMENTAL && is_watery_feature(feature))
        return false;

    const int primary = habitat_preferred_feature(mons_type_primary_habitat(type));
    const int secondary = habitat_preferred_feature(mons_type_secondary_habitat(type));
    // The secondary feature is compared only when it differs; for a plain habitat both are the
    // same and a second test would repeat the first.
    if (feature_compatible(primary, feature)
        || (secondary != primary && feature_compatible(secondary, feature)))
    {
        return true;
    }

    // -1 asks for the type's own flight kind; a caller that knows the individual monster's flight
    // passes 0, 1 or 2 instead.
    if (flight == -1)
        flight = mons_type_flight_kind(type);
    // Flight helps only over deep liquids, not through walls. A floating monster stays up while
    // paralysed, but a flying one needs to move and is refused.
    return is_deep_liquid_feature(feature) && (flight == 1 || (flight == 2 && !paralysed));
}

// Set 2 cannot stand in for mons_class_is_zombified: it lacks MONS_SPECTRAL_THING and has the two
// rakshasas. A set number other than 0, 1 or 2 contains no type.
bool monster_type_in_kind_set(int type, int set)
{
    switch (set)
    {
    case 0:
        switch (type)
        {
        case MONS_DRAGON:
        case MONS_TROLL:
        case MONS_YAK:
        case MONS_ICE_DRAGON:
        case MONS_STEAM_DRAGON:
        case MONS_MOTTLED_DRAGON:
        case MONS_STORM_DRAGON:
        case MONS_GOLDEN_DRAGON:
        case MONS_SHEEP:
        case MONS_SWAMP_DRAGON:
            return true;
        default:
            return false;
        }
    case 1:
        switch (type)
        {
        case MONS_IMP:
        case MONS_TROLL:
        case MONS_SLIME_CREATURE:
        case MONS_HYDRA:
        case MONS_ROCK_TROLL:
        case MONS_IRON_TROLL:
        case MONS_DEEP_TROLL:
        case MONS_LEMURE:
        case MONS_HELLWING:
        case MONS_CACODEMON:
        case MONS_SNORG:
        case MONS_KILLER_KLOWN:
        case MONS_LERNAEAN_HYDRA:
        case MONS_DISSOLUTION:
            return true;
        default:
            return false;
        }
    case 2:
        switch (type)
        {
        case MONS_SMALL_ZOMBIE:
        case MONS_LARGE_ZOMBIE:
        case MONS_SMALL_SKELETON:
        case MONS_LARGE_SKELETON:
        case MONS_SMALL_SIMULACRUM:
        case MONS_LARGE_SIMULACRUM:
        case MONS_RAKSHASA:
        case MONS_RAKSHASA_FAKE:
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}
