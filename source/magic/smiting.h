// Divine strikes that need no travelling beam, and the two explosions
// that several sources share: a monster's Smiting and Brain Feed against
// its target (monster spell casting), the holy cleansing flame (a god power
// and the Shining One's wrath) and the fiery immolation (a scroll, a tome
// that explodes when read, a flaming brand that ends).
#pragma once

#include "foundation/coord.h"

class actor;
struct beam;
struct monsters;

// Who set off a cleansing flame or an immolation, when no monster did.
enum effect_source_code
{
    EFFECT_SOURCE_MISC = -1, // nobody in particular
    // The cleansing flame's.
    CLEANSING_FLAME_ABILITY = -3,     // the player's god power
    CLEANSING_FLAME_SHINING_ONE = -4, // the god's own flame
    // The immolation's.
    IMMOLATION_SCROLL = -2,
    IMMOLATION_BRAND = -3, // a flaming weapon brand that ends in fire
    IMMOLATION_TOME = -4,  // a tome of destruction exploding when read
};

// The caster's Smiting (7..17 damage "by divine providence") or Brain Feed
// (a chance to take a point of the player's intelligence) strikes the
// target, the player or a monster; the beam takes the strike's name,
// flavour and cause. Any other spell is an internal error.
void smite_target(monsters& caster, int spell, beam& pbolt, actor* target);

// A holy explosion of radius 2 and 2 dice of the power at the cell. Source
// -1 or -4 credits it to nobody; otherwise the player or the monster
// attacker is its firer.
void cleansing_flame(int pow, int caster, const coord_def& where, actor* attacker);
// The explosion that cleansing_flame sets off, not yet exploded.
beam cleansing_flame_beam(int pow, int caster, const coord_def& where, actor* attacker);
// A fiery explosion of radius 2 and 3 dice of the power at the cell; the
// scroll's (-2) leaves items alone, and `known` says whether the player
// knows what exploded.
void immolation(int pow, int caster, const coord_def& where, bool known, actor* attacker);
// The explosion that immolation sets off, not yet exploded.
beam immolation_beam(int pow, int caster, const coord_def& where, bool known, actor* attacker);
