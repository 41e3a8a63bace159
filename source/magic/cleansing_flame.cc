/*
 * Sets up one holy-energy explosion centred on the given square and sets it off; the caster only
 * chooses its name, while the attacker decides who is recorded as firing it.
 */
#include "magic/cleansing_flame.h"

#include "combat/beam.h"
#include "foundation/coord.h"
#include "foundation/defines.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "player/actor.h"
#include "view/feature_display.h"

REVISION("$Rev: 10540 $");

void cleansing_flame(int power, int caster, const coord_def& where, actor* attacker)
{
    // Interim: see the header.
    beam bolt;
    bolt.name =
        caster == CLEANSING_FLAME_TSO ? "the Shining One's cleansing flame" : "golden flame";
    bolt.flavour = BEAM_HOLY_ENERGY;
    bolt.base_flavour = BEAM_HOLY_ENERGY;
    bolt.glyph = display_char_glyph(DCHAR_FIRED_BURST);
    bolt.colour = YELLOW;
    bolt.ex_size = 2;
    bolt.is_explosion = true;
    // Integer division: power 52 gives 52 / 5 + 3 = 13, so two dice of 13.
    bolt.damage = dice_def(2, power / 5 + 3);
    bolt.source = where;
    bolt.target = where;
    bolt.killer = KILL_MISC;
    bolt.firer_index = attacker ? attacker->monster_index() : NON_MONSTER;
    bolt.cause_text = bolt.name;
    bolt.effect_noticed = false;
    bolt.reached_target = true;
    bolt.explode(true, false);
}
