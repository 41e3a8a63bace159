/*
 * Hands spells on the caster to the operations that carry them out. The timed enchantments share
 * one switch on cast.spell, while teleport, blink and controlled blink have functions of their
 * own. Controlled Blink alone can return CAST_ABORT; the others report success without looking at
 * what the operation did.
 */
#include "magic/spl-cast-self.h"

#include "foundation/debug.h"
#include "foundation/version.h"
#include "magic/spells3.h"
#include "magic/spl-self-enchant.h"

REVISION("$Rev: 10647 $");

spell_cast_result cast_self_enchantment(spell_cast_context& cast)
{
    const int power = cast.power;
    // Each case passes the cast's power on, so strength and duration are left to the operation. A
    // spell given to this function in the table needs a case here, or the assertion below fails.
    switch (cast.spell)
    {
    case SPELL_RING_OF_FLAMES:
        cast_ring_of_flames(power);
        break;
    case SPELL_VADADARS_ARMOUR:
        cast_ice_armour(power, false);
        break;
    case SPELL_REPEL_MISSILES:
        cast_repel_missiles(power);
        break;
    case SPELL_REGENERATION:
        cast_regeneration(power, false);
        break;
    case SPELL_STONEMAIL:
        cast_stone_scales(power);
        break;
    case SPELL_SWIFTNESS:
        cast_swiftness(power);
        break;
    case SPELL_FLIGHT:
        levitate_player(power);
        break;
    case SPELL_INSULATION:
        cast_insulation(power);
        break;
    case SPELL_CONTROL_TELEPORT:
        cast_teleport_control(power);
        break;
    case SPELL_RESIST_POISON:
        cast_resist_poison(power);
        break;
    case SPELL_DEFLECT_MISSILES:
        cast_deflection(power);
        break;
    case SPELL_CONFUSING_TOUCH:
        cast_confusing_touch(power);
        break;
    // A refused bond still counts as cast.
    case SPELL_SURE_BLADE:
        bond_with_weapon(power);
        break;
    default:
        ASSERT(!"a spell without a self-enchantment");
        break;
    }
    return CAST_SUCCESS;
}

spell_cast_result cast_teleport_self(spell_cast_context&)
{
    toggle_delayed_teleport();
    return CAST_SUCCESS;
}

spell_cast_result cast_blink(spell_cast_context&)
{
    blink_randomly(true, false);
    return CAST_SUCCESS;
}

spell_cast_result cast_controlled_blink_spell(spell_cast_context& cast)
{
    // A return of -1 is the one value that aborts; any other result, whatever it says, counts as
    // cast.
    return cast_controlled_blink(cast.power, true, false) == -1 ? CAST_ABORT : CAST_SUCCESS;
}
