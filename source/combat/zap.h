// The zap table: one row for every bolt, ray, breath and enchantment the
// player releases by number, with the power calculators that turn a power
// into damage dice and a to-hit value, and the calls that fill and fire a
// beam from a row.
#pragma once

#include "combat/beam.h"
#include "foundation/stuff.h"

enum zap_type
{
    ZAP_PUFF_OF_FLAME = 0,
    ZAP_PUFF_OF_FROST = 1,
    ZAP_SLOW = 2,
    ZAP_HASTE = 3,
    ZAP_MAGIC_DART = 4,
    ZAP_HEALING = 5,
    ZAP_PARALYSIS = 6,
    ZAP_BOLT_OF_FIRE = 7,
    ZAP_BOLT_OF_COLD = 8,
    ZAP_CONFUSION = 9,
    ZAP_INVISIBILITY = 10,
    ZAP_DIGGING = 11,
    ZAP_FIREBALL = 12,
    ZAP_TELEPORTATION = 13,
    ZAP_BOLT_OF_LIGHTNING = 14,
    ZAP_POLYMORPH = 15,
    ZAP_BOLT_OF_POISON = 16,
    ZAP_BOLT_OF_NEGATIVE_ENERGY = 17,
    ZAP_CRYSTAL_SPEAR = 18,
    ZAP_NARROW_BEAM_OF_ENERGY = 19,
    ZAP_ORB_OF_ENERGY = 20,
    ZAP_ENSLAVE = 21,
    ZAP_PAIN = 22,
    ZAP_STICKY_FLAME = 23,
    ZAP_DISPEL_UNDEAD = 24,
    ZAP_SPRAY_OF_BONE_SHARDS = 25,
    ZAP_BANISHMENT = 26,
    ZAP_DEGENERATION = 27,
    ZAP_STING = 28,
    ZAP_HELLFIRE = 29,
    ZAP_IRON_BOLT = 30,
    ZAP_FORCE_BOLT = 31,
    ZAP_STONE_ARROW = 32,
    ZAP_ZAP = 33,
    ZAP_ORB_OF_ELECTRICITY = 34,
    ZAP_SPLASH_OF_POISON = 35,
    ZAP_DEBUGGING_RAY = 36,
    ZAP_FIERY_BREATH = 37,
    ZAP_FREEZING_BREATH = 38,
    ZAP_ACID = 39,
    ZAP_POISON_GAS = 40,
    ZAP_BOLT_OF_ENERGY = 41,
    ZAP_ENSLAVE_UNDEAD = 42,
    ZAP_AGONY = 43,
    ZAP_DISINTEGRATION = 44,
    ZAP_DISINTEGRATION_BEAM = 45,
    ZAP_BALL_OF_STEAM = 46,
    ZAP_ENSLAVE_DEMON = 47,
    ZAP_METAL_ORB = 48,
    ZAP_BOLT_OF_ICE = 49,
    ZAP_GREAT_BLAST_OF_COLD = 50,
    ZAP_BACKLIGHT = 51,
    ZAP_SLEEP = 52,
    ZAP_FLAME = 53,
    ZAP_ROCKY_BLAST = 54,
    ZAP_BLAST_OF_SAND = 55,
    ZAP_BOLT_OF_MAGMA = 56,
    ZAP_POISON_ARROW = 57,
    ZAP_PETRIFY = 60,
    ZAP_ENSLAVE_SOUL = 61,
};

// A value computed from a power: to-hit or enchantment power, or dice.
template <typename T> class power_deducer
{
public:
    virtual T operator()(int power) const = 0;
    virtual ~power_deducer() {}
};

// adder + power * mult / div.
template <int adder, int mult, int div> class tohit_calculator : public power_deducer<int>
{
public:
    int operator()(int power) const override { return adder + power * mult / div; }
};

// number dice of size adder + power * mult / div.
template <int number, int adder, int mult, int div>
class dicedef_calculator : public power_deducer<dice_def>
{
public:
    dice_def operator()(int power) const override
    {
        return dice_def(number, adder + power * mult / div);
    }
};

// calc_dice(number, adder + power * mult / div).
template <int number, int adder, int mult, int div>
class calcdice_calculator : public power_deducer<dice_def>
{
public:
    dice_def operator()(int power) const override
    {
        return calc_dice(number, adder + power * mult / div);
    }
};

// One row of the zap table. The calculators are made at first use.
struct zap_data
{
    int id;
    const char* name;
    int power_cap;
    power_deducer<dice_def>* damage;
    power_deducer<int>* to_hit; // the enchantment power in enchantment rows
    int colour;
    bool is_enchantment;
    beam_type flavour;
    int glyph; // a display-character kind
    bool noticed;
    bool passes_through;
    bool is_explosion;
};

constexpr int NUM_ZAP_ROWS = 60;

// The row of a zap id, with its calculators made; null for an id without
// a row.
const zap_data* zap_row(int zap);
// The rows in their stored order (NUM_ZAP_ROWS of them).
const zap_data* zap_rows();

// Copies the zap's row into the beam; an id without a row leaves it alone.
void fill_bolt_from_zap(int zap, int power, beam& bolt);
// Fills, optionally traces and fires a zap of the player; false when the
// player's tracer said no (nothing fired, no time should pass).
bool zap_bolt(int zap, int power, beam& bolt, bool needs_tracer, const char* msg);
// Frees every calculator of the table (they are made again on next use).
void destroy_zap_calculators();
