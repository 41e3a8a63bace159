// Every query on what an item of some kind is (mass, skill, hands, fit,
// launcher, ...). The property tables and their rows are in
// items/itemprop_tables.h, what one item carries (curse, racial make, brand,
// enchantment room) in items/itemprop_brands.h. Item creation, names, use and
// combat read items through these.
#pragma once

#include <cstdint>

#include "foundation/FixVec.h"
#include "items/item_record.h"

class actor;

// Weapon kinds (sub types of OBJ_WEAPONS); stored in save files.
enum weapon_type
{
    WPN_WHIP = 0,
    WPN_CLUB = 1,
    WPN_HAMMER = 2,
    WPN_MACE = 3,
    WPN_FLAIL = 4,
    WPN_MORNINGSTAR = 5,
    WPN_SPIKED_FLAIL = 6,
    WPN_EVENINGSTAR = 7,
    WPN_DIRE_FLAIL = 8,
    WPN_GREAT_MACE = 9,
    WPN_DAGGER = 10,
    WPN_QUICK_BLADE = 11,
    WPN_SHORT_SWORD = 12,
    WPN_SABRE = 13,
    WPN_FALCHION = 14,
    WPN_LONG_SWORD = 15,
    WPN_SCIMITAR = 16,
    WPN_GREAT_SWORD = 17,
    WPN_HAND_AXE = 18,
    WPN_WAR_AXE = 19,
    WPN_BROAD_AXE = 20,
    WPN_BATTLEAXE = 21,
    WPN_EXECUTIONERS_AXE = 22,
    WPN_SPEAR = 23,
    WPN_TRIDENT = 24,
    WPN_HALBERD = 25,
    WPN_GLAIVE = 26,
    WPN_BARDICHE = 27,
    WPN_BLOWGUN = 28,
    WPN_HAND_CROSSBOW = 29,
    WPN_CROSSBOW = 30,
    WPN_BOW = 31,
    WPN_LONGBOW = 32,
    WPN_ANKUS = 33,
    WPN_DEMON_WHIP = 34,
    WPN_GIANT_CLUB = 35,
    WPN_GIANT_SPIKED_CLUB = 36,
    WPN_KNIFE = 37,
    WPN_KATANA = 38,
    WPN_DEMON_BLADE = 39,
    WPN_DOUBLE_SWORD = 40,
    WPN_TRIPLE_SWORD = 41,
    WPN_DEMON_TRIDENT = 42,
    WPN_SCYTHE = 43,
    WPN_QUARTERSTAFF = 44,
    WPN_LAJATANG = 45,
    WPN_SLING = 46,
    WPN_BLESSED_FALCHION = 47, // 47..54 the blessed blades
    WPN_BLESSED_LONG_SWORD = 48,
    WPN_BLESSED_SCIMITAR = 49,
    WPN_BLESSED_GREAT_SWORD = 50,
    WPN_BLESSED_KATANA = 51,
    WPN_BLESSED_EUDEMON_BLADE = 52,
    WPN_BLESSED_DOUBLE_SWORD = 53,
    WPN_BLESSED_TRIPLE_SWORD = 54,
    NUM_WEAPONS = 55
};

// Armour kinds. Sub types 19..34 pair each raw hide (odd) with the armour
// made from it (the next even number).
enum armour_type
{
    ARM_ROBE = 0,
    ARM_LEATHER_ARMOUR = 1,
    ARM_RING_MAIL = 2,
    ARM_SCALE_MAIL = 3,
    ARM_CHAIN_MAIL = 4,
    ARM_SPLINT_MAIL = 5,
    ARM_BANDED_MAIL = 6,
    ARM_PLATE_MAIL = 7,
    ARM_CLOAK = 8,
    ARM_CAP = 9,
    ARM_WIZARD_HAT = 10,
    ARM_HELMET = 11,
    ARM_GLOVES = 12,
    ARM_BOOTS = 13,
    ARM_BUCKLER = 14,
    ARM_SHIELD = 15,
    ARM_LARGE_SHIELD = 16,
    ARM_CRYSTAL_PLATE_MAIL = 17,
    ARM_ANIMAL_SKIN = 18,
    ARM_TROLL_HIDE = 19,
    ARM_TROLL_LEATHER_ARMOUR = 20,
    ARM_DRAGON_HIDE = 21,
    ARM_DRAGON_ARMOUR = 22,
    ARM_ICE_DRAGON_HIDE = 23,
    ARM_ICE_DRAGON_ARMOUR = 24,
    ARM_STEAM_DRAGON_HIDE = 25,
    ARM_STEAM_DRAGON_ARMOUR = 26,
    ARM_MOTTLED_DRAGON_HIDE = 27,
    ARM_MOTTLED_DRAGON_ARMOUR = 28,
    ARM_STORM_DRAGON_HIDE = 29,
    ARM_STORM_DRAGON_ARMOUR = 30,
    ARM_GOLD_DRAGON_HIDE = 31,
    ARM_GOLD_DRAGON_ARMOUR = 32,
    ARM_SWAMP_DRAGON_HIDE = 33,
    ARM_SWAMP_DRAGON_ARMOUR = 34,
    ARM_CENTAUR_BARDING = 35,
    ARM_NAGA_BARDING = 36,
    NUM_ARMOURS = 37
};

enum missile_type
{
    MI_DART = 0,
    MI_NEEDLE = 1,
    MI_ARROW = 2,
    MI_BOLT = 3,
    MI_JAVELIN = 4,
    MI_STONE = 5,
    MI_LARGE_ROCK = 6,
    MI_SLING_BULLET = 7,
    MI_THROWING_NET = 8,
    NUM_MISSILES = 9,
    MI_NONE = 10 // what a weapon that is no launcher fires
};

enum food_type
{
    FOOD_MEAT_RATION = 0,
    FOOD_BREAD_RATION = 1,
    FOOD_PEAR = 2,
    FOOD_APPLE = 3,
    FOOD_CHOKO = 4,
    FOOD_HONEYCOMB = 5,
    FOOD_ROYAL_JELLY = 6,
    FOOD_SNOZZCUMBER = 7,
    FOOD_PIZZA = 8,
    FOOD_APRICOT = 9,
    FOOD_ORANGE = 10,
    FOOD_BANANA = 11,
    FOOD_STRAWBERRY = 12,
    FOOD_RAMBUTAN = 13,
    FOOD_LEMON = 14,
    FOOD_GRAPE = 15,
    FOOD_SULTANA = 16,
    FOOD_LYCHEE = 17,
    FOOD_BEEF_JERKY = 18,
    FOOD_CHEESE = 19,
    FOOD_SAUSAGE = 20,
    FOOD_CHUNK = 21,
    NUM_FOODS = 22
};

// The kinds of the table-less classes that the queries single out.
enum jewellery_type
{
    RING_REGENERATION = 0,
    RING_PROTECTION = 1,
    RING_PROTECTION_FROM_FIRE = 2,
    RING_POISON_RESISTANCE = 3,
    RING_PROTECTION_FROM_COLD = 4,
    RING_STRENGTH = 5,
    RING_SLAYING = 6,
    RING_SEE_INVISIBLE = 7,
    RING_INVISIBILITY = 8,
    RING_HUNGER = 9,
    RING_TELEPORTATION = 10,
    RING_EVASION = 11,
    RING_SUSTAIN_ABILITIES = 12,
    RING_SUSTENANCE = 13,
    RING_DEXTERITY = 14,
    RING_INTELLIGENCE = 15,
    RING_WIZARDRY = 16,
    RING_MAGICAL_POWER = 17,
    RING_LEVITATION = 18,
    RING_LIFE_PROTECTION = 19,
    RING_PROTECTION_FROM_MAGIC = 20,
    RING_FIRE = 21,
    RING_ICE = 22,
    RING_TELEPORT_CONTROL = 23,
    AMU_FIRST_AMULET = 35,
    AMU_RAGE = 35,
    AMU_RESIST_SLOWING = 36,
    AMU_CLARITY = 37,
    AMU_WARDING = 38,
    AMU_RESIST_CORROSION = 39,
    AMU_THE_GOURMAND = 40,
    AMU_CONSERVATION = 41,
    AMU_CONTROLLED_FLIGHT = 42,
    AMU_INACCURACY = 43,
    AMU_RESIST_MUTATION = 44
};
// The rings run from 0 to LAST_RING and the amulets from AMU_FIRST_AMULET to
// LAST_AMULET; the numbers between are no kind. A new ring or amulet moves
// its bound, and every table and draw over the kinds follows it.
constexpr int LAST_RING = RING_TELEPORT_CONTROL;
constexpr int LAST_AMULET = AMU_RESIST_MUTATION;

// Wand kinds.
enum wand_type
{
    WAND_FLAME = 0,
    WAND_FROST = 1,
    WAND_SLOWING = 2,
    WAND_HASTING = 3,
    WAND_MAGIC_DARTS = 4,
    WAND_HEALING = 5,
    WAND_PARALYSIS = 6,
    WAND_FIRE = 7,
    WAND_COLD = 8,
    WAND_CONFUSION = 9,
    WAND_INVISIBILITY = 10,
    WAND_DIGGING = 11,
    WAND_FIREBALL = 12,
    WAND_TELEPORTATION = 13,
    WAND_LIGHTNING = 14,
    WAND_POLYMORPH_OTHER = 15,
    WAND_ENSLAVEMENT = 16,
    WAND_DRAINING = 17,
    WAND_RANDOM_EFFECTS = 18,
    WAND_DISINTEGRATION = 19,
    NUM_WANDS = 20
};

// Scroll kinds.
enum scroll_type
{
    SCR_IDENTIFY = 0,
    SCR_TELEPORTATION = 1,
    SCR_FEAR = 2,
    SCR_NOISE = 3,
    SCR_REMOVE_CURSE = 4,
    SCR_DETECT_CURSE = 5,
    SCR_SUMMONING = 6,
    SCR_ENCHANT_WEAPON_I = 7,
    SCR_ENCHANT_ARMOUR = 8,
    SCR_TORMENT = 9,
    SCR_RANDOM_USELESSNESS = 10,
    SCR_CURSE_WEAPON = 11,
    SCR_CURSE_ARMOUR = 12,
    SCR_IMMOLATION = 13,
    SCR_BLINKING = 14,
    SCR_PAPER = 15,
    SCR_MAGIC_MAPPING = 16,
    SCR_FOG = 17,
    SCR_ACQUIREMENT = 18,
    SCR_ENCHANT_WEAPON_II = 19,
    SCR_VORPALISE_WEAPON = 20,
    SCR_RECHARGING = 21,
    SCR_ENCHANT_WEAPON_III = 22,
    SCR_HOLY_WORD = 23,
    SCR_VULNERABILITY = 24,
    NUM_SCROLLS = 25
};

// Potion kinds.
enum potion_type
{
    POT_HEALING = 0,
    POT_HEAL_WOUNDS = 1,
    POT_SPEED = 2,
    POT_MIGHT = 3,
    POT_GAIN_STRENGTH = 4,
    POT_GAIN_DEXTERITY = 5,
    POT_GAIN_INTELLIGENCE = 6,
    POT_LEVITATION = 7,
    POT_POISON = 8,
    POT_SLOWING = 9,
    POT_PARALYSIS = 10,
    POT_CONFUSION = 11,
    POT_INVISIBILITY = 12,
    POT_PORRIDGE = 13,
    POT_DEGENERATION = 14,
    POT_DECAY = 15,
    POT_WATER = 16,
    POT_EXPERIENCE = 17,
    POT_MAGIC = 18,
    POT_RESTORE_ABILITIES = 19,
    POT_STRONG_POISON = 20,
    POT_BERSERK_RAGE = 21,
    POT_CURE_MUTATION = 22,
    POT_MUTATION = 23,
    POT_RESISTANCE = 24,
    POT_BLOOD = 25,
    POT_COAGULATED_BLOOD = 26,
    NUM_POTIONS = 27
};

// The miscellany kinds that the item model singles out.
enum misc_item_type
{
    MISC_BOTTLED_EFREET = 0,
    MISC_CRYSTAL_BALL_OF_SEEING = 1,
    MISC_AIR_ELEMENTAL_FAN = 2,
    MISC_LAMP_OF_FIRE = 3,
    MISC_STONE_OF_EARTH_ELEMENTALS = 4,
    MISC_LANTERN_OF_SHADOWS = 5,
    MISC_HORN_OF_GERYON = 6,
    MISC_BOX_OF_BEASTS = 7,
    MISC_CRYSTAL_BALL_OF_ENERGY = 8,
    MISC_EMPTY_EBONY_CASKET = 9,
    MISC_CRYSTAL_BALL_OF_FIXATION = 10,
    MISC_DISC_OF_STORMS = 11,
    MISC_DECK_OF_ESCAPE = 12,
    MISC_DECK_OF_DESTRUCTION = 13,
    MISC_DECK_OF_DUNGEONS = 14,
    MISC_DECK_OF_SUMMONING = 15,
    MISC_DECK_OF_WONDERS = 16,
    MISC_DECK_OF_PUNISHMENT = 17,
    MISC_DECK_OF_WAR = 18,
    MISC_DECK_OF_CHANGES = 19,
    MISC_DECK_OF_DEFENCE = 20
};

constexpr int BOOK_TRANSFIGURATIONS = 18;
constexpr int BOOK_EARTH = 35;
constexpr int BOOK_WIZARDRY = 36;
constexpr int BOOK_POWER = 37;
constexpr int BOOK_ANNIHILATIONS = 42;
constexpr int BOOK_DEMONOLOGY = 43;
constexpr int BOOK_NECRONOMICON = 44;
constexpr int BOOK_MANUAL = 48;
constexpr int BOOK_DESTRUCTION = 49;

enum corpse_type
{
    CORPSE_BODY = 0,
    CORPSE_SKELETON = 1
};

// Staff kinds; rods follow from STAFF_FIRST_ROD.
enum stave_type
{
    STAFF_WIZARDRY = 0,
    STAFF_POWER = 1,
    STAFF_FIRE = 2,
    STAFF_COLD = 3,
    STAFF_POISON = 4,
    STAFF_ENERGY = 5,
    STAFF_DEATH = 6,
    STAFF_CONJURATION = 7,
    STAFF_ENCHANTMENT = 8,
    STAFF_SUMMONING = 9,
    STAFF_AIR = 10,
    STAFF_EARTH = 11,
    STAFF_CHANNELING = 12
};
constexpr int STAFF_FIRST_ROD = 13; // staff sub types from here on are rods
constexpr int ROD_SMITING = 13;
constexpr int ROD_WARDING = 19;
constexpr int ROD_DISCOVERY = 20;
constexpr int ROD_STRIKING = 22;
constexpr int MISC_RUNE_OF_ZOT = 21;
constexpr int RUNE_DEMONIC = 50;
constexpr int RUNE_ABYSSAL = 51;
constexpr int FRESHEST_CORPSE = 210;

// How many hands a weapon takes. HANDS_DOUBLE stands only in the table
// (double-ended weapons); the hands queries never answer it.
enum hands_reqd_type
{
    HANDS_ONE = 0,
    HANDS_HALF = 1, // one hand, better with two
    HANDS_TWO = 2,
    HANDS_DOUBLE = 3
};

// Damage kinds (low 12 bits of a weapon's damage type) and the verb class
// (bits 12..15) that names the vorpal brand.
enum damage_kind_bits
{
    DAM_BASH = 0x1,
    DAM_SLICE = 0x2,
    DAM_PIERCE = 0x4,
    DAM_WHIP = 0x8,
    DAM_KIND_MASK = 0xFFF,
    DAMV_CRUSHING = 0x1000,
    DAMV_SLICING = 0x2000,
    DAMV_PIERCING = 0x3000,
    DAMV_CHOPPING = 0x4000,
    DAMV_SLASHING = 0x5000,
    DAMV_STABBING = 0x6000,
    DAMV_MASK = 0xF000
};

// Weapon brands, as weapon_brand_of answers them.
enum brand_type
{
    SPWPN_NORMAL = 0,
    SPWPN_FLAMING = 1,
    SPWPN_FREEZING = 2,
    SPWPN_HOLY_WRATH = 3,
    SPWPN_ELECTROCUTION = 4,
    SPWPN_ORC_SLAYING = 5,
    SPWPN_DRAGON_SLAYING = 6,
    SPWPN_VENOM = 7,
    SPWPN_PROTECTION = 8,
    SPWPN_DRAINING = 9,
    SPWPN_SPEED = 10,
    SPWPN_VORPAL = 11,
    SPWPN_FLAME = 12, // launchers
    SPWPN_FROST = 13, // launchers
    SPWPN_VAMPIRICISM = 14,
    SPWPN_PAIN = 15,
    SPWPN_DISTORTION = 16,
    SPWPN_REACHING = 17,
    SPWPN_RETURNING = 18,
    SPWPN_CHAOS = 19,
    SPWPN_CONFUSE = 20,
    SPWPN_PENETRATION = 21,
    SPWPN_SHADOW = 22,
    // Fixed artefacts hold their number (181 up) in their special value;
    // these three count as brands in melee.
    SPWPN_STAFF_OF_DUVADI = 189,
    SPWPN_VAMPIRES_TOOTH = 190,
    SPWPN_SWORD_OF_DAVERUV = 192
};

// Armour egos, as get_armour_ego_type answers them.
enum special_armour_type
{
    SPARM_NORMAL = 0,
    SPARM_RUNNING = 1,
    SPARM_FIRE_RESISTANCE = 2,
    SPARM_COLD_RESISTANCE = 3,
    SPARM_POISON_RESISTANCE = 4,
    SPARM_SEE_INVISIBLE = 5,
    SPARM_DARKNESS = 6,
    SPARM_STRENGTH = 7,
    SPARM_DEXTERITY = 8,
    SPARM_INTELLIGENCE = 9,
    SPARM_PONDEROUSNESS = 10,
    SPARM_LEVITATION = 11,
    SPARM_MAGIC_RESISTANCE = 12,
    SPARM_PROTECTION = 13,
    SPARM_STEALTH = 14,
    SPARM_RESISTANCE = 15,
    SPARM_POSITIVE_ENERGY = 16,
    SPARM_ARCHMAGI = 17,
    SPARM_PRESERVATION = 18,
    SPARM_REFLECTION = 19
};

// The ammunition brands that the item model itself looks at.
enum special_missile_type
{
    SPMSL_NORMAL = 0,
    SPMSL_FLAME = 1,
    SPMSL_FROST = 2,
    SPMSL_POISONED = 3,
    SPMSL_CURARE = 4,
    SPMSL_RETURNING = 5,
    SPMSL_CHAOS = 6,
    SPMSL_PENETRATION = 7,
    SPMSL_SHADOW = 8,
    SPMSL_DISPERSAL = 9,
    SPMSL_EXPLODING = 10,
    SPMSL_STEEL = 11,
    SPMSL_SILVER = 12
};

// ---------------------------------------------------------------------------
// The property tables: one row per sub type, stored by family, not in
// sub-type order; reach a row through the index.

struct weapon_def
{
    int sub_type;
    const char* name;
    int damage;
    int to_hit;
    int speed; // attack delay: smaller is faster
    int mass;
    int str_weight; // 0..10; the rest of 10 is the dexterity share
    int skill;
    int hands; // hands_reqd_type
    int fit_size;
    int ammo; // missile sub type fired, MI_NONE for no launcher
    bool throwable;
    int dam_type; // damage_kind_bits | verb class
    int acquire_weight;
};

struct armour_def
{
    int sub_type;
    const char* name;
    int ac;
    int ev;
    int mass;
    bool light; // set on the lighter kinds; armour_table_flag reads it
    int slot;   // equipment_type; bardings take the boots slot
    int fit_min;
    int fit_max;
};

struct missile_def
{
    int sub_type;
    const char* name;
    int damage;
    int mass;
    bool throwable;
};

struct food_def
{
    int sub_type;
    const char* name;
    int nutrition;
    int carn_mod; // per level of the carnivorous mutation
    int herb_mod; // per level of the herbivorous mutation
    int mass;
    int turns;
};

// Row of each sub type in its table; all 0 until the index is built.
struct item_prop_index
{
    FixedVector<int, NUM_WEAPONS> weapon;
    FixedVector<int, NUM_ARMOURS> armour;
    FixedVector<int, NUM_MISSILES> missile;
    FixedVector<int, NUM_FOODS> food;
};

// ---------------------------------------------------------------------------
// Item kind queries.

// Kind 0..3 of the table values: weapons damage, to-hit, speed, acquirement
// weight; staves the quarterstaff's (acquirement 0); armour AC, EV;
// missiles damage; 0 elsewhere.
int item_property_value(const item_record& item, int kind);

int weapon_str_weight(const item_record& wpn);
int weapon_dex_weight(const item_record& wpn);
int weapon_str_mass(const item_record& wpn);
int item_mass(const item_record& item);

int weapon_skill(const item_record& item);
int range_skill(const item_record& item);
int weapon_skill(item_class_type wclass, int wtype);
int range_skill(item_class_type wclass, int wtype);

int weapon_ammo_type(const item_record& item);
bool is_range_weapon(const item_record& item);
// A weapon that fires missiles; false for none.
bool is_launcher(const item_record* item);
bool is_range_weapon_type(int wtype);
int weapon_type_ammo(int wtype);
bool has_launcher(const item_record& ammo);
bool is_throwable(const actor* act, const item_record& item, bool force);
// 1 launched, 2 thrown, 0 neither.
int missile_launch_type(const actor* act, const item_record* launcher, const item_record& missile);

int weapon_size_difference(const item_record& item, int size);
int weapon_size_mismatch(const item_record& item, int size);
bool weapon_wieldable_at_size(const item_record& item, int size);
int weapon_hands_at_size(const item_record& item, int size);
int weapon_hands_at_size(item_class_type wclass, int wtype, int size);
bool is_double_ended(const item_record& item);
// shield null: the player's worn shield, if any.
bool weapon_blocks_shield(const item_record& weapon, const item_record* shield);
bool weapon_size_acceptable(const item_record& item, int size);
int weapon_ev_bonus(const item_record& wpn, int dex, int size, int skill, bool hide_unknown);
int weapon_mass_step(const item_record& item, bool eleventh);
int double_ended_speed_value(const item_record& item);

int get_armour_slot(const item_record& item);
int armour_type_slot(int sub_type);
bool is_helmet(const item_record& item);
bool is_plain_helmet(const item_record& item);
bool is_shield(const item_record& item);
int get_helmet_desc(const item_record& item);
void set_helmet_desc(item_record& item, int look);
void set_helmet_random_desc(item_record& item);
int armour_size_mismatch(const item_record& item, int size);
bool armour_fits_size(const item_record& item, int size);
bool armour_is_hide(const item_record& item, bool include_made);
bool hide_to_armour(item_record& item);
int armour_max_enchant(const item_record& item);
int armour_mass_step(const item_record& arm);
bool armour_table_flag(const item_record& item);
bool armour_is_soft_kind(const item_record& item);
bool armour_is_robe_cloak_cap_or_barding(const item_record& item);
// Refusals speak through mpr unless quiet.
bool armour_suits_body(const item_record& item, bool quiet);

int item_size_class(const item_record& item);
int item_size_mismatch(const item_record& item, int size);
bool jewellery_fits_size(const item_record& item, int size);
bool item_is_wieldable_kind(const item_record& item);
// The skill of a melee attack with the item: a weapon's table skill (none
// for a launcher), Staves for a staff, 0 for anything else.
int hands_reqd_class(const item_record& item);

bool food_is_rotten(const item_record& item);
bool can_cut_meat(const item_record& item);
bool is_blood_potion(const item_record& item);
bool food_is_meat(const item_record& item);
bool food_is_veg(const item_record& item);
int food_value(const item_record& item);
int food_turns(const item_record& item);
int corpse_freshness(const item_record& item);

bool item_is_rod(const item_record& item);
bool item_is_staff(const item_record& item);
bool jewellery_is_amulet(const item_record& item);
int jewellery_plus_count(const item_record& item);
bool is_blessed_weapon(const item_record& item);
bool is_demonic_weapon(const item_record& item);
bool item_is_critical(const item_record& item);
int weapon_generation_weight(int wtype);

int wielded_item_slot();
int wielded_weapon_slot();

// ---------------------------------------------------------------------------
// Flags, brands and enchantment of one item.
