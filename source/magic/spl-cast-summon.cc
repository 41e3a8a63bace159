/*
 * Passes summoning spells on to the operations that make the creatures. Both functions hand over
 * cast.god, which perform_spell sets to the acting god or GOD_NO_GOD, so a god's summons can be
 * told from the player's own. The spells in the switch count as cast even if nothing appeared, but
 * the elemental spell reports a failed summoning as CAST_ABORT.
 */
#include "magic/spl-cast-summon.h"

#include "foundation/debug.h"
#include "foundation/version.h"
#include "magic/spl-summon-demons.h"
#include "magic/spl-summon-material.h"
#include "magic/spl-summon.h"
#include "monsters/monster_type.h"

REVISION("$Rev: 10531 $");

spell_cast_result cast_summoning(spell_cast_context& cast)
{
    const int power = cast.power;
    const int god = cast.god;
    // Results are not looked at, so a summoning that brought nothing is still spent. Take care
    // with the arguments when adding a case: Shadow Creatures takes the god without the power, and
    // the swarm has two further switches.
    switch (cast.spell)
    {
    case SPELL_SUMMON_SMALL_MAMMALS:
        cast_summon_small_mammals(power, god);
        break;
    case SPELL_SUMMON_SCORPIONS:
        cast_summon_scorpions(power, god);
        break;
    case SPELL_SUMMON_SWARM:
        cast_summon_swarm(power, god, false, false);
        break;
    case SPELL_SUMMON_HORRIBLE_THINGS:
        cast_summon_horrible_things(power, god);
        break;
    case SPELL_SUMMON_WRAITHS:
        cast_summon_wraiths(power, god);
        break;
    case SPELL_SUMMON_ICE_BEAST:
        cast_summon_ice_beast(power, god);
        break;
    case SPELL_CALL_IMP:
        cast_call_imp(power, god);
        break;
    case SPELL_SHADOW_CREATURES:
        cast_shadow_creatures(god);
        break;
    case SPELL_CALL_CANINE_FAMILIAR:
        cast_call_canine_familiar(power, god);
        break;
    case SPELL_SUMMON_DRAGON:
        cast_summon_dragon(power, god);
        break;
    case SPELL_SUMMON_BUTTERFLIES:
        cast_summon_butterflies(power, god);
        break;
    case SPELL_CONJURE_BALL_LIGHTNING:
        cast_conjure_ball_lightning(power, god);
        break;
    case SPELL_SUMMON_UGLY_THING:
        cast_summon_ugly_thing(power, god);
        break;
    case SPELL_SUMMON_DEMON:
        cast_summon_demon(power, god);
        break;
    case SPELL_DEMONIC_HORDE:
        cast_demonic_horde(power, god);
        break;
    case SPELL_SUMMON_GREATER_DEMON:
        cast_summon_greater_demon(power, god);
        break;
    case SPELL_STICKS_TO_SNAKES:
        cast_sticks_to_snakes(power, god);
        break;
    case SPELL_SIMULACRUM:
        cast_simulacrum(power, god);
        break;
    case SPELL_TWISTED_RESURRECTION:
        cast_twisted_resurrection(power, god);
        break;
    default:
        ASSERT(!"a spell without a summoning");
        break;
    }
    return CAST_SUCCESS;
}

// Kept out of the switch above because its result counts: when summon_elemental returns false the
// cast aborts, and perform_spell skips the side effects of a successful cast.
spell_cast_result cast_summon_elemental_spell(spell_cast_context& cast)
{
    // Any kind of elemental, two in a hundred unfriendly.
    return summon_elemental(cast.power, cast.god, MONS_PROGRAM_BUG, 2) ? CAST_SUCCESS : CAST_ABORT;
}
