// The monster species table: one constant row for each of the 375 kinds of
// monster (name, glyph, hit dice, attacks, resistances, habitat, ...), the
// type-to-row index built at start-up and the display table of glyphs and
// colours with the player's overrides. The species queries read the rows;
// map drawing reads the display table.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/FixVec.h"
#include "foundation/string_utils.h" // name_detail_level
#include "monsters/attack_flavour.h"
#include "monsters/monster_type.h"

// Species flags: the 32-bit `flags` word of a row.
enum monster_species_flag : uint32_t
{
    MSF_HAS_SPELLS = 0x1,            // spell slots in use (breath included)
    MSF_WIZARD = 0x2,                // wizard's spells: gestures, silence stops them
    MSF_DIVINE_CASTER = 0x4,         // prayers to its god
    MSF_SKILLED_FIGHTER = 0x8,       // melee to-hit counts more per hit die
    MSF_FLYING = 0x10,               // flies
    MSF_FLOATING = 0x20,             // levitates; tested before MSF_FLYING
    MSF_INVISIBLE = 0x40,            // invisible by nature
    MSF_SEES_INVISIBLE = 0x80,       // sees invisible
    MSF_SENSES_INVISIBLE = 0x100,    // notices invisible actors without seeing them
    MSF_TALKS = 0x200,               // speaks
    MSF_ALWAYS_CONFUSED = 0x400,     // moves confusedly by nature
    MSF_ERRATIC_FLIGHT = 0x800,      // flits about
    MSF_SPLITS = 0x1000,             // splits in two when damaged
    MSF_SHINES = 0x2000,             // glows by itself
    MSF_IMMOBILE = 0x4000,           // never moves
    MSF_SMELLS_BLOOD = 0x8000,       // drawn by fresh blood
    MSF_COLD_BLOODED = 0x10000,      // has blood; cold may slow it
    MSF_WARM_BLOODED = 0x20000,      // has blood
    MSF_TEST_SPAWNER = 0x40000,      // set on the test spawner only; tested nowhere
    MSF_TUNNELS = 0x80000,           // digs through rock as it moves
    MSF_EVIL_NATURE = 0x100000,      // evil even if neither undead nor demonic
    MSF_UNIQUE = 0x200000,           // a unique monster
    MSF_ACIDIC_BODY = 0x400000,      // touching it burns
    MSF_MASTER_ARCHER = 0x800000,    // its missile attacks are an archer's
    MSF_INCORPOREAL = 0x1000000,     // no solid body
    MSF_DUAL_WIELDER = 0x2000000,    // a weapon in each weapon slot
    MSF_SPECIAL_ABILITY = 0x4000000, // marks an innate ability; tested nowhere
    MSF_NO_REGENERATION = 0x8000000, // never regains hit points by itself
    MSF_NEEDS_VOICE = 0x10000000,    // its spells are sounds
    MSF_LOUD_INNATE = 0x20000000,    // innate spells make the spell's noise
    MSF_NO_SKELETON = 0x40000000,    // its corpse leaves no skeleton
    MSF_INERT = 0x80000000           // scenery: no experience, no interruptions
};

// Resist mask bits for the monster_resist_def constructor.
enum monster_resist_mask : uint32_t
{
    RESIST_ELEC = 0x1,
    RESIST_POISON = 0x2,
    RESIST_FIRE = 0x4,
    RESIST_HELLFIRE = 0x8,
    RESIST_COLD = 0x10,
    RESIST_ROT = 0x20,
    RESIST_ACID = 0x40,
    VULN_ELEC = 0x80,
    VULN_POISON = 0x100,
    VULN_FIRE = 0x200,
    VULN_COLD = 0x400,
    RESIST_EXTRA_1 = 0x800,
    RESIST_EXTRA_2 = 0x1000,
    RESIST_EXTRA_3 = 0x2000,
    VULN_EXTRA_1 = 0x4000,
    VULN_EXTRA_2 = 0x8000,
    VULN_EXTRA_3 = 0x10000,
    RESIST_STICKY_FLAME = 0x20000,
    RESIST_STEAM = 0x40000
};

// The level argument that asks for each mask bit's own default level.
constexpr int16_t RESIST_DEFAULT_LEVEL = -100;

// 2 for electricity, 3 for acid and steam, 1 for every other bit.
constexpr int16_t resist_default_level(uint32_t bit)
{
    return bit == RESIST_ELEC ? 2 : (bit == RESIST_ACID || bit == RESIST_STEAM) ? 3 : 1;
}

// Resistance levels: positive resists, negative is vulnerable, 3 is full.
struct monster_resist_def
{
    int16_t elec = 0;
    int16_t poison = 0;
    int16_t fire = 0;
    int16_t steam = 0;
    int16_t cold = 0;
    int16_t hellfire = 0;
    int16_t rot = 0;
    int16_t acid = 0;
    bool sticky_flame = false;
    // No row sets these and nothing reads them; they keep the record's width.
    int16_t extra_levels[3] = {0, 0, 0};

    constexpr monster_resist_def() = default;

    // Stores the level of every set bit of the mask (its default level when
    // level is RESIST_DEFAULT_LEVEL); vulnerability bits store it negated.
    constexpr monster_resist_def(uint32_t mask, int16_t level = RESIST_DEFAULT_LEVEL)
    {
        for (int i = 0; i < 32; ++i)
        {
            const uint32_t bit = 1u << i;
            if (!(mask & bit))
                continue;
            const int16_t lv = level == RESIST_DEFAULT_LEVEL ? resist_default_level(bit) : level;
            switch (bit)
            {
            case RESIST_ELEC:
                elec = lv;
                break;
            case VULN_ELEC:
                elec = -lv;
                break;
            case RESIST_POISON:
                poison = lv;
                break;
            case VULN_POISON:
                poison = -lv;
                break;
            case RESIST_FIRE:
                fire = lv;
                break;
            case VULN_FIRE:
                fire = -lv;
                break;
            case RESIST_COLD:
                cold = lv;
                break;
            case VULN_COLD:
                cold = -lv;
                break;
            case RESIST_HELLFIRE:
                hellfire = lv;
                break;
            case RESIST_ROT:
                rot = lv;
                break;
            case RESIST_ACID:
                acid = lv;
                break;
            case RESIST_STEAM:
                steam = 3;
                break;
            case RESIST_STICKY_FLAME:
                sticky_flame = true;
                break;
            case RESIST_EXTRA_1:
                extra_levels[0] = lv;
                break;
            case RESIST_EXTRA_2:
                extra_levels[1] = lv;
                break;
            case RESIST_EXTRA_3:
                extra_levels[2] = lv;
                break;
            case VULN_EXTRA_1:
                extra_levels[0] = -lv;
                break;
            case VULN_EXTRA_2:
                extra_levels[1] = -lv;
                break;
            case VULN_EXTRA_3:
                extra_levels[2] = -lv;
                break;
            default:
                break;
            }
        }
    }

    constexpr void clear() { *this = monster_resist_def(); }

    constexpr monster_resist_def& operator+=(const monster_resist_def& o)
    {
        elec += o.elec;
        poison += o.poison;
        fire += o.fire;
        steam += o.steam;
        cold += o.cold;
        hellfire += o.hellfire;
        rot += o.rot;
        acid += o.acid;
        sticky_flame = sticky_flame || o.sticky_flame;
        for (int i = 0; i < 3; ++i)
            extra_levels[i] += o.extra_levels[i];
        return *this;
    }

    constexpr monster_resist_def operator+(const monster_resist_def& o) const
    {
        monster_resist_def sum = *this;
        sum += o;
        return sum;
    }

    // The level for electricity, poison, fire, cold, acid or steam; 0 for any
    // other bit.
    constexpr int level_of(uint32_t bit) const
    {
        switch (bit)
        {
        case RESIST_ELEC:
            return elec;
        case RESIST_POISON:
            return poison;
        case RESIST_FIRE:
            return fire;
        case RESIST_COLD:
            return cold;
        case RESIST_ACID:
            return acid;
        case RESIST_STEAM:
            return steam;
        default:
            return 0;
        }
    }
};

// Attack types; combat prints a verb for each.
enum monster_attack_type
{
    ATK_NONE = 0, // no attack; ends the list
    ATK_HIT = 1,
    ATK_BITE = 2,
    ATK_STING = 3,
    ATK_SPORE = 4,
    ATK_TOUCH = 5,
    ATK_ENGULF = 6,
    ATK_CLAW = 7,
    ATK_PUNCH = 8,
    ATK_KICK = 9,
    ATK_TAIL_SLAP = 10,
    ATK_GORE = 11,
    ATK_SHOOT = 12,
    ATK_RANDOM = 13 // a random type 1..11 at each use
};

// The flavour that the attack query replaces at each use by a random one.
constexpr int FLAVOUR_RANDOM = AF_KLOWN;

struct monster_attack_def
{
    int type = ATK_NONE;
    int flavour = AF_PLAIN;
    int damage = 0;
};

// Energy an action of each kind costs; pickup is a percentage.
struct monster_energy_costs
{
    uint8_t move = 10;
    uint8_t swim = 10;
    uint8_t attack = 10;
    uint8_t missile = 10;
    uint8_t spell = 10;
    uint8_t special = 10;
    uint8_t item = 10;
    uint8_t pickup_percent = 100;
};

constexpr monster_energy_costs default_energy_costs{10, 10, 10, 10, 10, 10, 10, 100};

enum monster_holiness_type
{
    HOLINESS_HOLY = 0,
    HOLINESS_NATURAL = 1,
    HOLINESS_UNDEAD = 2,
    HOLINESS_DEMONIC = 3,
    HOLINESS_NONLIVING = 4,
    HOLINESS_PLANT = 5
};

enum monster_intelligence
{
    MIND_NONE = 0,
    MIND_INSECT = 1,
    MIND_ANIMAL = 2,
    MIND_NORMAL = 3,
    MIND_HIGH = 4
};

enum monster_habitat
{
    HABITAT_LAND = 0,
    HABITAT_AMPHIBIOUS_LAND = 1,
    HABITAT_AMPHIBIOUS_WATER = 2,
    HABITAT_WATER = 3,
    HABITAT_LAVA = 4,
    HABITAT_ROCK = 5
};

enum monster_body_size
{
    BODY_TINY = 0,
    BODY_LITTLE = 1,
    BODY_SMALL = 2,
    BODY_MEDIUM = 3,
    BODY_LARGE = 4,
    BODY_BIG = 5,
    BODY_GIANT = 6,
    BODY_HUGE = 7
};

enum corpse_chunk_kind
{
    CHUNK_NONE = 0, // leaves no corpse
    CHUNK_CLEAN = 1,
    CHUNK_CONTAMINATED = 2,
    CHUNK_POISONOUS = 3,
    CHUNK_ROT_INDUCING = 4,
    CHUNK_MUTAGENIC = 5
};

enum zombie_size_type
{
    ZOMBIE_SIZE_NONE = 0, // the corpse cannot be raised
    ZOMBIE_SIZE_SMALL = 1,
    ZOMBIE_SIZE_LARGE = 2
};

enum shout_type
{
    SHOUT_SILENT = 0,
    SHOUT_SHOUT = 1,
    SHOUT_BARK = 2,
    SHOUT_TWO_SHOUTS = 3,
    SHOUT_ROAR = 4,
    SHOUT_SCREAM = 5,
    SHOUT_BELLOW = 6,
    SHOUT_SCREECH = 7,
    SHOUT_BUZZ = 8,
    SHOUT_MOAN = 9,
    SHOUT_WHINE = 10,
    SHOUT_CROAK = 11,
    SHOUT_GROWL = 12,
    SHOUT_HISS = 13,
    SHOUT_DEMON_TAUNT = 14,
    SHOUT_RANDOM = 22 // a kind chosen at each shout
};

enum monster_item_use
{
    ITEM_USE_NONE = 0,
    ITEM_USE_EATS = 1,          // eats items it walks over
    ITEM_USE_DOORS = 2,         // opens doors
    ITEM_USE_STARTING_GEAR = 3, // uses the equipment it is created with
    ITEM_USE_ANY = 4            // also picks up and uses what it finds
};

// Monster spellbook ids with a meaning of their own.
constexpr int MST_GHOST = 121; // the spells come from the ghost record
constexpr int MST_NO_SPELLS = 250;

// Magic resistance that means immune to enchantments.
constexpr int MAG_IMMUNE = 5000;

struct monster_species_def
{
    int16_t type;
    char glyph;
    uint8_t colour;
    const char* name;
    uint32_t flags;
    monster_resist_def resists;
    int16_t weight;      // corpse weight; 0 without one
    int8_t exp_modifier; // experience multiplier in tenths
    int genus;
    int species;
    monster_holiness_type holiness;
    // MAG_IMMUNE; or -v meaning v x 4/3 per hit die; or the resistance itself.
    int16_t magic_resistance;
    monster_attack_def attacks[4];
    int hit_dice;
    int hp_per_die;
    int hp_random_per_die;
    int hp_fixed;
    int8_t armour_class;
    int8_t evasion;
    int spellbook;
    corpse_chunk_kind corpse_kind;
    zombie_size_type zombie_size;
    shout_type shout;
    monster_intelligence intelligence;
    monster_habitat habitat;
    int8_t speed; // energy gained per turn; 10 is normal
    monster_energy_costs energy_costs;
    monster_item_use item_use;
    monster_body_size body_size;
};

constexpr int NUM_SPECIES_ROWS = 375;

// The rows, in table order (the program-bug row first).
extern const monster_species_def monster_species_table[NUM_SPECIES_ROWS];

// One entry of the display table, and of the player's glyph override list.
struct monster_display_entry
{
    int type = MONS_PROGRAM_BUG;
    int glyph = 0;
    int colour = 0;
};

// Table position of each type's row; unused types hold the program bug's.
extern FixedVector<int, NUM_MONSTERS> monster_type_index;
extern FixedVector<monster_display_entry, NUM_MONSTERS> monster_display_table;

// Builds the index, then the display table. Once at start-up.
void init_monster_table();
// (Re)builds the display table from the rows and the player's overrides.
void init_monster_glyphs();

// The row of a type; null outside 0..461 (the pseudo types too). An unused
// type reads the program-bug row.
const monster_species_def* species_row(int type);
// Outside 0..461, not indexed yet, or reading the program-bug row.
bool invalid_monster_class(int type);

// The genus a type belongs to. The random-draconian pseudo types are
// draconians; any other type must have a row ("smc"). The species of a type
// and the other type queries are in monsters/mon-util.h.
int mons_genus(int type);
// Of the draconian genus: the plain, coloured and class draconians, Tiamat
// and the random-draconian pseudo types.
bool mons_type_is_draconian(int type);
// Of the mermaid genus: the mermaid, the siren and Ilsuiw, the singers.
bool mons_type_is_mermaid(int type);

// The species row of the type carries every bit of the mask; false for a
// type without a row.
bool mons_type_flag(int type, uint32_t mask);

// The corpse weight of a type; 0 for types without a corpse. The type must
// have a row.
int mons_type_weight(int type);

// The displayed glyph and colour of a type 0..461.
int monster_glyph(int type);
int monster_colour(int type);

// The name of a monster type at a description level ("a goblin"): an
// article for the non-unique types at the four article levels, and the names
// of the random pseudo types.
std::string monster_type_name(int type, name_detail_level descrip);
// The name of a type's own row; a type without one is a program error.
std::string species_row_name(int type);
// "a orc" becomes "an orc"; a one-headed hydra keeps its "a".
void fix_indefinite_article(std::string& text);

// Builds the lookup of monster types by name (monster_rules/mon_names.h) from
// the species table; once at start-up, after the table is indexed.
void init_monster_name_cache();
