// The spells as records: every spell by number, its schools and flags, the
// spell table and the queries over it (names, levels, ranges, noise), and
// the schools with their names and skills. Monsters, the player, books and
// wands all name spells by these numbers; casting them is in magic/.
#pragma once

#include <string>

// Every spell of the game by number; the numbers 161..174 are unused.
enum spell_type
{
    SPELL_NO_SPELL = 0,
    SPELL_IDENTIFY = 1,
    SPELL_TELEPORT_SELF = 2,
    SPELL_CAUSE_FEAR = 3,
    SPELL_REMOVE_CURSE = 4,
    SPELL_MAGIC_DART = 5,
    SPELL_FIREBALL = 6,
    SPELL_APPORTATION = 7,
    SPELL_DELAYED_FIREBALL = 8,
    SPELL_STRIKING = 9,
    SPELL_CONJURE_FLAME = 10,
    SPELL_DIG = 11,
    SPELL_BOLT_OF_FIRE = 12,
    SPELL_BOLT_OF_COLD = 13,
    SPELL_LIGHTNING_BOLT = 14,
    SPELL_BOLT_OF_MAGMA = 15,
    SPELL_POLYMORPH_OTHER = 16,
    SPELL_SLOW = 17,
    SPELL_HASTE = 18,
    SPELL_PARALYSE = 19,
    SPELL_CONFUSE = 20,
    SPELL_INVISIBILITY = 21,
    SPELL_THROW_FLAME = 22,
    SPELL_THROW_FROST = 23,
    SPELL_CONTROLLED_BLINK = 24,
    SPELL_FREEZING_CLOUD = 25,
    SPELL_MEPHITIC_CLOUD = 26,
    SPELL_RING_OF_FLAMES = 27,
    SPELL_VENOM_BOLT = 28,
    SPELL_DUVADIS_TOXIC_RADIANCE = 29,
    SPELL_TELEPORT_OTHER = 30,
    SPELL_MINOR_HEALING = 31,
    SPELL_MAJOR_HEALING = 32,
    SPELL_DEATHS_DOOR = 33,
    SPELL_SELECTIVE_AMNESIA = 34,
    SPELL_MASS_CONFUSION = 35,
    SPELL_SMITING = 36,
    SPELL_DETECT_CURSE = 37,
    SPELL_SUMMON_SMALL_MAMMALS = 38,
    SPELL_ABJURATION = 39,
    SPELL_SUMMON_SCORPIONS = 40,
    SPELL_LEVITATION = 41,
    SPELL_BOLT_OF_DRAINING = 42,
    SPELL_VIRADEVS_CRYSTAL_SPEAR = 43,
    SPELL_BOLT_OF_INACCURACY = 44,
    SPELL_POISONOUS_CLOUD = 45,
    SPELL_FIRE_STORM = 46,
    SPELL_DETECT_TRAPS = 47,
    SPELL_BLINK = 48,
    SPELL_VUDOREDARES_MYSTIC_BLAST = 49,
    SPELL_SUMMON_SWARM = 50,
    SPELL_SUMMON_HORRIBLE_THINGS = 51,
    SPELL_ENSLAVEMENT = 52,
    SPELL_MAGIC_MAPPING = 53,
    SPELL_ANIMATE_DEAD = 54,
    SPELL_PAIN = 55,
    SPELL_EXTENSION = 56,
    SPELL_CONTROL_UNDEAD = 57,
    SPELL_ANIMATE_SKELETON = 58,
    SPELL_VAMPIRIC_DRAINING = 59,
    SPELL_SUMMON_WRAITHS = 60,
    SPELL_DETECT_ITEMS = 61,
    SPELL_ZIDARAVES_REVIVIFICATION = 62,
    SPELL_FREEZE = 63,
    SPELL_SUMMON_ELEMENTAL = 64,
    SPELL_VADADARS_REFRIGERATION = 65,
    SPELL_STICKY_FLAME = 66,
    SPELL_SUMMON_ICE_BEAST = 67,
    SPELL_VADADARS_ARMOUR = 68,
    SPELL_CALL_IMP = 69,
    SPELL_REPEL_MISSILES = 70,
    SPELL_BERSERKER_RAGE = 71,
    SPELL_DISPEL_UNDEAD = 72,
    SPELL_FULSOME_DISTILLATION = 73,
    SPELL_POISON_ARROW = 74,
    SPELL_TWISTED_RESURRECTION = 75,
    SPELL_REGENERATION = 76,
    SPELL_BONE_SHARDS = 77,
    SPELL_BANISHMENT = 78,
    SPELL_VUDODEROS_DEGENERATION = 79,
    SPELL_STING = 80,
    SPELL_SUBLIMATION_OF_BLOOD = 81,
    SPELL_TUKIMAS_DANCE = 82,
    SPELL_HELLFIRE = 83,
    SPELL_SUMMON_DEMON = 84,
    SPELL_DEMONIC_HORDE = 85,
    SPELL_SUMMON_GREATER_DEMON = 86,
    SPELL_CORPSE_ROT = 87,
    SPELL_TUKIMAS_VORPAL_BLADE = 88,
    SPELL_FIRE_BRAND = 89,
    SPELL_FREEZING_AURA = 90,
    SPELL_LETHAL_INFUSION = 91,
    SPELL_BOLT_OF_IRON = 92,
    SPELL_STONE_ARROW = 93,
    SPELL_STONEMAIL = 94,
    SPELL_SHOCK = 95,
    SPELL_SWIFTNESS = 96,
    SPELL_FLIGHT = 97,
    SPELL_INSULATION = 98,
    SPELL_DETECT_CREATURES = 99,
    SPELL_CURE_POISON = 100,
    SPELL_CONTROL_TELEPORT = 101,
    SPELL_POISON_AMMUNITION = 102,
    SPELL_POISON_WEAPON = 103,
    SPELL_RESIST_POISON = 104,
    SPELL_PROJECTED_NOISE = 105,
    SPELL_ALTER_SELF = 106,
    SPELL_DEBUGGING_RAY = 107,
    SPELL_RECALL = 108,
    SPELL_PORTAL = 109,
    SPELL_AGONY = 110,
    SPELL_SPIDER_FORM = 111,
    SPELL_DISRUPT = 112,
    SPELL_DISINTEGRATE = 113,
    SPELL_BLADE_HANDS = 114,
    SPELL_STATUE_FORM = 115,
    SPELL_ICE_FORM = 116,
    SPELL_DRAGON_FORM = 117,
    SPELL_NECROMUTATION = 118,
    SPELL_DEATH_CHANNEL = 119,
    SPELL_SYMBOL_OF_TORMENT = 120,
    SPELL_DEFLECT_MISSILES = 121,
    SPELL_ICE_BOLT = 122,
    SPELL_ICE_STORM = 123,
    SPELL_AIRSTRIKE = 124,
    SPELL_SHADOW_CREATURES = 125,
    SPELL_CONFUSING_TOUCH = 126,
    SPELL_SURE_BLADE = 127,
    SPELL_FLAME_TONGUE = 128,
    SPELL_PASSWALL = 129,
    SPELL_IGNITE_POISON = 130,
    SPELL_STICKS_TO_SNAKES = 131,
    SPELL_CALL_CANINE_FAMILIAR = 132,
    SPELL_SUMMON_DRAGON = 133,
    SPELL_TAME_BEASTS = 134,
    SPELL_ENSORCELLED_HIBERNATION = 135,
    SPELL_METABOLIC_ENGLACIATION = 136,
    SPELL_DETECT_SECRET_DOORS = 137,
    SPELL_SEE_INVISIBLE = 138,
    SPELL_FORESCRY = 139,
    SPELL_SUMMON_BUTTERFLIES = 140,
    SPELL_WARP_WEAPON = 141,
    SPELL_SILENCE = 142,
    SPELL_SHATTER = 143,
    SPELL_DISPERSAL = 144,
    SPELL_STATIC_DISCHARGE = 145,
    SPELL_CORONA = 146,
    SPELL_ZIDARURAS_INTOXICATION = 147,
    SPELL_EVAPORATE = 148,
    SPELL_LEES_RAPID_DECONSTRUCTION = 149,
    SPELL_SANDBLAST = 150,
    SPELL_MAXWELLS_SILVER_HAMMER = 151,
    SPELL_CONDENSATION_SHIELD = 152,
    SPELL_STONESKIN = 153,
    SPELL_SIMULACRUM = 154,
    SPELL_CONJURE_BALL_LIGHTNING = 155,
    SPELL_CHAIN_LIGHTNING = 156,
    SPELL_EXCRUCIATING_WOUNDS = 157,
    SPELL_PORTAL_PROJECTILE = 158,
    SPELL_SUMMON_UGLY_THING = 159,
    SPELL_PETRIFY = 160,
    SPELL_HELLFIRE_BURST = 175,
    SPELL_VAMPIRE_SUMMON = 176,
    SPELL_BRAIN_FEED = 177,
    SPELL_RAKSHASA_SUMMON = 178,
    SPELL_STEAM_BALL = 179,
    SPELL_SUMMON_UFETUBUS = 180,
    SPELL_SUMMON_BEAST = 181,
    SPELL_ENERGY_BOLT = 182,
    SPELL_POISON_SPLASH = 183,
    SPELL_SUMMON_UNDEAD = 184,
    SPELL_CANTRIP = 185,
    SPELL_QUICKSILVER_BOLT = 186,
    SPELL_METAL_SPLINTERS = 187,
    SPELL_MIASMA = 188,
    SPELL_SUMMON_DRAKES = 189,
    SPELL_BLINK_OTHER = 190,
    SPELL_SUMMON_MUSHROOMS = 191,
    SPELL_ACID_SPLASH = 192,
    SPELL_STICKY_FLAME_SPLASH = 193,
    SPELL_FIRE_BREATH = 194,
    SPELL_COLD_BREATH = 195,
    SPELL_DRACONIAN_BREATH = 196,
    SPELL_SUMMON_WATER_ELEMENTALS = 197,
    NUM_SPELLS = 198
};

// Spell flag bits; the four low bits are the targeting group.
constexpr unsigned SPFLAG_AIM_PATH = 0x1;
constexpr unsigned SPFLAG_AIM_SPOT = 0x2;
constexpr unsigned SPFLAG_AIM_SQUARE = 0x4;
constexpr unsigned SPFLAG_AIM_DIRECTION = 0x8;
constexpr unsigned SPFLAG_BENEFICIAL = 0x10;
constexpr unsigned SPFLAG_INDIFFERENT = 0x20;
constexpr unsigned SPFLAG_OTHERS_ONLY = 0x40;
constexpr unsigned SPFLAG_UNHOLY_MAGIC = 0x80;
constexpr unsigned SPFLAG_MAPPING = 0x100;
constexpr unsigned SPFLAG_GETAWAY = 0x200;
constexpr unsigned SPFLAG_RESTORATIVE = 0x400;
constexpr unsigned SPFLAG_AREA_EFFECT = 0x800;
constexpr unsigned SPFLAG_COMBAT = 0x1000;
constexpr unsigned SPFLAG_CARD_EFFECT = 0x2000;
constexpr unsigned SPFLAG_MONSTER_ONLY = 0x4000;
constexpr unsigned SPFLAG_NATURAL = 0x8000;
constexpr unsigned SPFLAG_AUDIBLE = 0x10000;
constexpr unsigned SPFLAG_TESTING = 0x20000;
constexpr unsigned SPFLAG_IN_DEVELOPMENT = 0x40000;
constexpr unsigned SPFLAG_TARGETING_MASK = 0xf;

// Spell school bits. Bit 13 is no school; the random school is a pseudo-
// school of miscasts and wizard commands that no spell has.
enum spell_school : int
{
    SPTYP_NONE = 0,
    SPTYP_CONJURATION = 0x1,
    SPTYP_ENCHANTMENT = 0x2,
    SPTYP_FIRE = 0x4,
    SPTYP_ICE = 0x8,
    SPTYP_TRANSMUTATION = 0x10,
    SPTYP_NECROMANCY = 0x20,
    SPTYP_SUMMONING = 0x40,
    SPTYP_DIVINATION = 0x80,
    SPTYP_TRANSLOCATION = 0x100,
    SPTYP_POISON = 0x200,
    SPTYP_EARTH = 0x400,
    SPTYP_AIR = 0x800,
    SPTYP_HOLY = 0x1000,
    SPTYP_RANDOM = 0x4000
};
// The exponent of the highest real school bit (Holy).
constexpr int SPTYP_LAST_EXPONENT = 12;

// One row of the spell table.
struct spell_data
{
    int id;                    // spell_type
    const char* name;          // never empty
    int schools;               // spell_school bits
    unsigned flags;            // SPFLAG_ bits
    int level;                 // 1..9
    int power_cap;             // the highest casting power; 0: no cap
    int min_range;             // the range at power 0; -1: no range
    int max_range;             // the range at the power cap; -1: no range
    int noise_mod;             // added to the noise of the schools and level
    const char* target_prompt; // shown when the player aims it, or none
    bool needs_tracer;         // a monster traces its path before casting
    bool utility;              // acts on its caster only
};

// The table, one row per spell; the "nonexistent spell" row is the last.
extern const spell_data spell_table[];
extern const int spell_table_rows;

// Builds the index from spell number to row, checking every row; a bad row
// ends the program with its message (exit code 1). Start-up only.
void init_spell_table();
// The same over any rows into any index of NUM_SPELLS entries.
void build_spell_index(const spell_data* rows, int count, int* index);
// Builds the map from the lower-cased name to the spell. Start-up only,
// after the index.
void build_spell_name_map();

// The row of a spell; a number outside 0..197 or without a row fails an
// assertion.
const spell_data& spell_data_row(int spell);
// 1..197 and in the table.
bool is_valid_spell(int spell);

const char* spell_name_of(int spell);
int spell_level_of(int spell);
// Magic points to cast it: its level.
int spell_mp_cost(int spell);
int spell_schools_of(int spell);
// The spell belongs to any of the given schools.
bool spell_has_school(int spell, int schools);
unsigned spell_flags_of(int spell);
int spell_power_cap(int spell);
// The aiming prompt, or none.
const char* spell_target_prompt(int spell);
// A monster traces the spell's path first.
bool spell_needs_tracer(int spell);
// The trace covers the explosion only (Fire Storm, Hellfire Burst).
bool spell_tracer_explosion_only(int spell);
// Drawn from the caster's living blood: a ghoul never casts it, nor a
// vampire below Full (Satiated or thirstier).
bool spell_needs_living_blood(int spell);
// Not a utility spell: a monster casts it at something other than itself.
bool spell_is_aimed_at_others(int spell);
// Aimed by some targeting flag and neither beneficial nor indifferent.
bool spell_is_hostile_targeted(int spell);
// An area effect that is neither beneficial nor indifferent.
bool spell_is_hostile_area(int spell);
// The range in squares at the power; -1 for a spell without a range.
int spell_range(int spell, int power);
// How loud casting it is.
int spell_noise(int spell);
// The spell levels that memorising it uses (Delayed Fireball and Fireball
// share theirs).
int spell_levels_to_memorise(int spell);

// The spell of a name in any capitalisation; SPELL_NO_SPELL when none. With
// `partial`, an exact name wins, else the highest spell whose name holds the
// text.
spell_type spell_by_name(std::string name, bool partial = false);
// The school bit of a short or long school name, or of a unique part of
// one; 0 when none or ambiguous.
int school_by_name(std::string name);
// The schools together hold two that oppose each other (Earth and Air,
// Fire and Ice, Holy and Necromancy).
bool schools_conflict(int schools_a, int schools_b);
// "Conj", ..., "Rndm"; "Bug" for anything but one school bit.
const char* school_short_name(int school);
// "Conjuration", ..., "Random"; "Bug" for anything but one school bit.
const char* school_long_name(int school);
// The long name of a real school; "Buggy" for anything else.
const char* school_name(int school);
// The long names of the spell's schools, joined by "/".
std::string school_names(int spell);
// The skill of one school bit; -1 for Holy, Random and anything else.
int spell_type_to_skill(int school);

// The player wields stones or large rocks (Sandblast reaches further).
bool wielding_rocks();
