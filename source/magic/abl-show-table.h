// The ability table: every ability's name and costs, the cost text that the
// ability menu and the religion screen show, and the abilities of each
// god's five powers.
#pragma once

#include <string>

// Ability ids. The numbers are saved in the player's letter table: never
// renumber them. Two names repeat an earlier row and take the suffix _II.
enum ability_type
{
    ABIL_NON_ABILITY = -1,
    ABIL_SPIT_POISON = 1,
    ABIL_SENSE_SURROUNDINGS = 2,
    ABIL_TELEPORTATION = 3,
    ABIL_BREATHE_FIRE = 4,
    ABIL_BLINK = 5,
    ABIL_BREATHE_FROST = 6,
    ABIL_BREATHE_POISON_GAS = 7,
    ABIL_BREATHE_LIGHTNING = 8,
    ABIL_SPIT_ACID = 9,
    ABIL_BREATHE_POWER = 10,
    ABIL_EVOKE_BERSERK_RAGE = 11,
    ABIL_BREATHE_STICKY_FLAME = 12,
    ABIL_BREATHE_STEAM = 13,
    ABIL_FLY = 14,
    ABIL_SUMMON_MINOR_DEMON = 15,
    ABIL_SUMMON_DEMON = 16,
    ABIL_HELLFIRE = 17,
    ABIL_TORMENT = 18,
    ABIL_RAISE_DEAD = 19,
    ABIL_CONTROL_DEMON = 20,
    ABIL_CHANNELING = 21,
    ABIL_THROW_FLAME = 22,
    ABIL_THROW_FROST = 23,
    ABIL_BOLT_OF_DRAINING = 24,
    ABIL_FLY_II = 25,
    ABIL_RELEASE_DELAYED_FIREBALL = 26,
    ABIL_SELF_RESTORATION = 27,
    ABIL_EVOKE_SENSE_SURROUNDINGS = 28,
    ABIL_EVOKE_TELEPORTATION = 29,
    ABIL_EVOKE_BLINK = 30,
    ABIL_DEVICE_RECHARGING = 31,
    ABIL_EVOKE_INVISIBILITY = 51,
    ABIL_TURN_VISIBLE = 52,
    ABIL_EVOKE_LEVITATION = 53,
    ABIL_STOP_LEVITATING = 54,
    ABIL_END_TRANSFORMATION = 55,
    ABIL_SUSTENANCE = 109,
    ABIL_RECITE = 110,
    ABIL_VITALISATION = 111,
    ABIL_SANCTUARY = 112,
    ABIL_CURE_ALL_MUTATIONS = 113,
    ABIL_DIVINE_SHIELD = 120,
    ABIL_CLEANSING_FLAME = 121,
    ABIL_SUMMON_DIVINE_WARRIOR = 122,
    ABIL_RECALL_UNDEAD_SLAVES = 130,
    ABIL_ENSLAVE_UNDEAD = 132,
    ABIL_INVOKE_DEATH = 133,
    ABIL_INJURY_MIRROR = 139,
    ABIL_ANIMATE_REMAINS = 140,
    ABIL_RECALL_UNDEAD_SLAVES_II = 141,
    ABIL_ANIMATE_DEAD = 142,
    ABIL_DRAIN_LIFE = 143,
    ABIL_ENSLAVE_SOUL = 144,
    ABIL_MIGHT = 170,
    ABIL_HASTE = 172,
    ABIL_MINOR_DESTRUCTION = 180,
    ABIL_LESSER_SERVANT_OF_MAKHLEB = 181,
    ABIL_MAJOR_DESTRUCTION = 182,
    ABIL_GREATER_SERVANT_OF_MAKHLEB = 183,
    ABIL_CHANNEL_ENERGY = 190,
    ABIL_FORGET_SPELL = 191,
    ABIL_BURN_SPELLBOOKS = 199,
    ABIL_BERSERK = 200,
    ABIL_VEZUS_HAND = 201,
    ABIL_BROTHERS_IN_ARMS = 202,
    ABIL_DESTROY_WEAPONS = 219,
    ABIL_LESSER_SELF_HEALING = 220,
    ABIL_LESSER_HEALING = 221,
    ABIL_PURIFICATION = 222,
    ABIL_GREATER_SELF_HEALING = 223,
    ABIL_GREATER_HEALING = 224,
    ABIL_RESTORATION = 225,
    ABIL_DIVINE_VIGOUR = 226,
    ABIL_DEPART_THE_ABYSS = 227,
    ABIL_BEND_SPACE = 228,
    ABIL_BANISH = 229,
    ABIL_CORRUPT = 230,
    ABIL_ENTER_THE_ABYSS = 231,
    ABIL_DRAW_ONE = 232,
    ABIL_PEEK_AT_TWO = 233,
    ABIL_TRIPLE_DRAW = 234,
    ABIL_MARK_FOUR = 235,
    ABIL_STACK_FIVE = 236,
    ABIL_SMITING = 237,
    ABIL_RECALL_ORCISH_FOLLOWERS = 238,
    ABIL_BAT_FORM = 240,
    ABIL_PROTECTION_FROM_HARM = 241,
    ABIL_RELIABLE_PROTECTION_FROM_HARM = 242,
    ABIL_RENOUNCE_RELIGION = 250,
};

// Cost flags of an ability row.
enum ability_flag
{
    ABFLAG_BREATH = 0x1,
    ABFLAG_DELAY = 0x2,
    ABFLAG_PAIN = 0x4,
    ABFLAG_PIETY = 0x8,
    ABFLAG_EXHAUSTION = 0x10,
    ABFLAG_INSTANT = 0x20, // takes no turn
    ABFLAG_PERMANENT_HP = 0x40,
    ABFLAG_PERMANENT_MP = 0x80,
    ABFLAG_WHILE_CONFUSED = 0x100
};

// Piety always lost, and a random part averaged over `rolls` draws.
struct piety_cost
{
    int base;
    int add;
    int rolls;
};

struct ability_def
{
    int ability;
    const char* name;
    int mp_cost;
    int hp_cost;
    int food_cost;
    piety_cost piety;
    unsigned flags;
};

// The row of the ability; the "No ability" row for an unknown id.
const ability_def& get_ability_def(int ability);
std::string ability_name(int ability);
// Some ability 1..250 with a row has a lower-cased name that holds the text
// (given in lower case).
bool ability_name_matches(const std::string& text);
// The ability's costs as a list ("7 MP, 5 HP, Food, Piety"); "None" when it
// costs nothing. Food is not mentioned to a character that needs none.
std::string ability_cost_text(int ability);

// The piety lost to a use: the base, plus random2avg(add, rolls) when add
// is above 0 (which is the only case that draws a random number).
int roll_piety_cost(const piety_cost& cost);

// Gives the ability the letter's slot of the player's letter table, unless
// the ability already has a letter or the slot is taken.
void set_ability_slot(int ability, int letter);

// The ability of each god's power 0..4 (ABIL_NON_ABILITY for a power that
// is not used), one row per god (NUM_GODS rows).
extern const int god_ability_table[][5];
