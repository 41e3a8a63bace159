// Bolts, beams and explosions, and the zap table they are set up from.
#pragma once

// Interim: the zap table and its calculators are still to come; this only
// gives exit-time clean-up its entry point.
void destroy_zap_calculators();

#include "foundation/coord.h"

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
    BEAM_MIASMA = 10,
    BEAM_POISON_ARROW = 12,
    BEAM_STICKY_FIRE = 14, // liquid flames
    BEAM_STEAM = 15,
    BEAM_LAVA = 19,
    BEAM_ICE = 20,
    BEAM_RANDOM = 22,
    BEAM_CHAOS = 23,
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
};

// The items on a cell react to a beam flavour.
// Interim: items do not burn, freeze or shatter yet; nothing happens.
void expose_floor_items_to_element(beam_type flavour, const coord_def& where, int strength);
// The player's carried items react to an element; how many were affected.
// Interim: items do not burn or freeze yet; none is affected.
int expose_items_to_element(beam_type flavour, int strength);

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
