// Bolts, beams and explosions, and the zap table they are set up from.
#pragma once

#include <vector>

// Interim: the zap table and its calculators are still to come; this only
// gives exit-time clean-up its entry point.
void destroy_zap_calculators();

#include <string>

#include "foundation/coord.h"
#include "foundation/stuff.h"

// Interim: only the flavours that clouds, traps and the elements name; the
// rest of the beam flavours are still to come.
enum beam_type
{
    BEAM_NONE = 0,
    BEAM_MISSILE = 1,
    BEAM_FIRE = 3,
    BEAM_COLD = 4,
    BEAM_ELECTRICITY = 6,
    BEAM_POISON = 7,
    BEAM_NEGATIVE_ENERGY = 8,
    BEAM_NEG = BEAM_NEGATIVE_ENERGY,
    BEAM_ACID = 9,
    BEAM_MIASMA = 10,
    BEAM_SPORES = 11,
    BEAM_POISON_ARROW = 12,
    BEAM_HELLFIRE = 13,
    BEAM_STICKY_FIRE = 14, // liquid flames
    BEAM_STEAM = 15,
    BEAM_HOLY_ENERGY = 17,
    BEAM_FRAGMENTS = 18,
    BEAM_MAGMA = 19,
    BEAM_LAVA = BEAM_MAGMA,
    BEAM_ICE = 20,
    BEAM_RANDOM = 22,
    BEAM_CHAOS = 23,
    BEAM_SLOW = 24,
    BEAM_HASTE = 25,
    BEAM_PARALYSIS = 27,
    BEAM_CONFUSION = 28,
    BEAM_INVISIBILITY = 29,
    BEAM_TELEPORTATION = 31,
    BEAM_PETRIFY = 43,
    BEAM_POTION_STINKING_CLOUD = 46,
    BEAM_POTION_POISON = 47,
    BEAM_POTION_MIASMA = 48,
    BEAM_POTION_STEAM = 49,
    BEAM_POTION_FIRE = 50,
    BEAM_POTION_COLD = 51,
    BEAM_POTION_BLACK_SMOKE = 52,
    BEAM_POTION_GREY_SMOKE = 53,
    BEAM_POTION_BLUE_SMOKE = 54,
    BEAM_POTION_PURP_SMOKE = 55,
    BEAM_TORMENT_DAMAGE = 58, // never splits a royal jelly
    BEAM_STEAL_FOOD = 59,     // a harpy eating food off the floor
};

// The items on a cell meet the flavour: each item of the class it threatens
// loses one unit with `chance` in 100; true when anything was destroyed.
bool expose_floor_items_to_element(beam_type flavour, const coord_def& where, int chance);
// The pack meets the flavour: units of the threatened class are destroyed
// one at a time with `chance` in 100; true when anything was destroyed.
bool expose_items_to_element(beam_type flavour, int chance);

// A bolt or beam in flight: its flavour and whom its harm is counted to.
// Interim: only what a net trap hands to the terrain-death check; aiming,
// range, damage and the rest are still to come.
struct bolt
{
    beam_type flavour = BEAM_NONE;
    int colour = 0;        // the colour it is drawn in
    int thrower = 0;       // the kill type counted for a death it causes
    int beam_source = 351; // the monster index of its source, NON_MONSTER for none
};

// A tracer's count of one side of the firer (its foes or its friends): the
// creatures met in the path, their summed power, how many would be harmed
// and how many helped, and whether the player has agreed to go on.
struct tracer_info
{
    int count = 0;
    int power = 0;
    int hurt = 0;
    int helped = 0;
    bool agreed = false;

    tracer_info& operator+=(const tracer_info& other)
    {
        count += other.count;
        power += other.power;
        hurt += other.hurt;
        helped += other.helped;
        agreed = agreed || other.agreed;
        return *this;
    }
};

// A beam filled in by its caller and fired, or traced as a dry run.
// Interim: only the fields by which a monster judges its tracer; the flight,
// its effects and the rest of the record are still to come.
struct beam
{
    coord_def source;           // where the flight starts
    coord_def target;           // the aimed-at cell
    int firer_index = 351;      // the firing monster, NON_MONSTER for none
    bool is_tracer = false;     // a dry run that only counts
    int foe_percent_needed = 0; // share of foes a monster requires to fire
    tracer_info foe_tally;      // the firer's foes met by the tracer
    tracer_info friend_tally;   // the firer's friends met by the tracer

    // What an explosion started without a flight needs.
    // Interim: the rest of the record is still to come.
    unsigned glyph = '*';       // the flying thing's character
    int colour = 0;
    beam_type flavour = static_cast<beam_type>(5); // BEAM_MAGIC
    dice_def damage = dice_def(0, 0);
    int killer = 6;             // a killer_type, KILL_MISC by default
    int ex_size = 0;            // explosion radius, 0 for none
    std::string name;           // as messages name it ("bolt of fire")
    bool is_explosion = false;  // explodes where it stops
    std::string cause_text;     // the death cause when it kills the player

    // Explodes the beam around its target; true when the player saw any of
    // it.
    // Interim: explosions are still to come; the call is recorded in
    // beam_explosions and nothing is affected.
    bool explode(bool show_more = true, bool skip_centre = false);
};

// The beams exploded through the stand-in above, as they were when exploded.
extern std::vector<beam> beam_explosions;

class actor;
struct monsters;

// One call of the stand-ins below, kept so that callers can be checked.
struct beam_effect_call
{
    const actor* target = nullptr;
    const actor* agent = nullptr;
    int flavour = 0;   // the beam flavour, or BEAM_POISON for poison_monster
    int strength = 0;  // enchantment power, or the poison strength
    int category = 0;  // the kill category of poison_monster
    bool force = false;
    bool verbose = false;
};
extern std::vector<beam_effect_call> beam_effect_calls;

// Poisons a monster for the given kill category; true when it took.
// Interim: poison is still to come; the call is recorded and nothing
// happens.
bool poison_monster(monsters& mon, int kill_category, int strength, bool force, bool verbose);
// A temporary beam from `agent` of the flavour with the strength as its
// enchantment power applies its enchantment to `target`; true when it took.
// Interim: beams are still to come; the call is recorded and nothing
// happens.
bool enchant_actor_by_flavour(actor* target, actor* agent, beam_type flavour, int strength);
