/*
 * Translates a cast into calls on the spell operations for creatures, corpses and areas. The
 * functions here switch or branch on cast.spell and pass on the power, beam, target or god that
 * the operation takes. They differ in what they report: dance, animation, mass enchantment and
 * view spells return CAST_SUCCESS whatever happened, while several targeted spells pass a refusal
 * back as CAST_ABORT. That choice matters to perform_spell, which runs the side effects of a
 * successful cast after CAST_SUCCESS and not after CAST_ABORT.
 */
#include "magic/spl-cast-places.h"

#include "actions/target_choice.h"
#include "combat/beam.h"
#include "combat/beam_enchant.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/version.h"
#include "levelgen/mon_place.h"
#include "magic/holy_word_torment.h"
#include "magic/raise_dead.h"
#include "magic/spells1-drain.h"
#include "magic/spells1-healing.h"
#include "magic/spl-arcs.h"
#include "magic/spl-cast.h"
#include "magic/spl-clouds.h"
#include "magic/spl-dance.h"
#include "magic/spl-deconstruct.h"
#include "magic/spl-ignite.h"
#include "magic/spl-mass-enchant.h"
#include "magic/spl-radiance.h"
#include "magic/spl-shatter.h"
#include "magic/spl-strikes.h"
#include "magic/spl-summon.h"
#include "monsters/enchantments.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "world/cloud.h"

REVISION("$Rev: 10531 $");

// Turns an operation's yes or no into a cast result. Wrap a call in it where a false return should
// leave the spell without the side effects of a successful cast.
static spell_cast_result abort_unless(bool done) { return done ? CAST_SUCCESS : CAST_ABORT; }

spell_cast_result cast_dance_spell(spell_cast_context& cast)
{
    // The repeat is refused before the dance starts, and the dance goes ahead for this cast all
    // the same. check_repeat is false when a god is acting or the last command was not a cast.
    if (cast.check_repeat)
        yorel_state.refuse_cmd_repeat("You can't repeat Tukima's Dance.");
    cast_weapon_dance(cast.power, false, cast.god);
    return CAST_SUCCESS;
}

spell_cast_result cast_animate_spell(spell_cast_context& cast)
{
    // Any spell other than Animate Dead takes the second branch, so a new row using this function
    // needs its own test. There a negative count means no skeleton was found; the player is told,
    // but the cast still succeeds.
    if (cast.spell == SPELL_ANIMATE_DEAD)
    {
        mpr("You call on the dead to walk for you...");
        raise_corpses_around(&you, BEH_FRIENDLY, MHITYOU, cast.god, true);
    }
    else
    {
        mpr("You attempt to give life to the dead...");
        if (raise_corpses_at(you.pos(), true, BEH_FRIENDLY, MHITYOU, cast.god, true, false, nullptr)
            < 0)
        {
            mpr("There is no skeleton here to animate!");
        }
    }
    return CAST_SUCCESS;
}

spell_cast_result cast_mass_enchantment(spell_cast_context& cast)
{
    // The switch picks the enchantment and the one call below applies it, so a new spell of this
    // kind needs just a case here. ENCH_NONE is a starting value that the three handled spells
    // replace.
    int enchantment = ENCH_NONE;
    switch (cast.spell)
    {
    case SPELL_CAUSE_FEAR:
        enchantment = ENCH_FEAR;
        break;
    case SPELL_MASS_CONFUSION:
        enchantment = ENCH_CONF;
        break;
    case SPELL_CONTROL_UNDEAD:
        enchantment = ENCH_CHARM;
        break;
    default:
        ASSERT(!"a spell without a mass enchantment");
        break;
    }
    enchant_visible_monsters(enchantment, cast.power, MHITYOU);
    return CAST_SUCCESS;
}

spell_cast_result cast_on_view(spell_cast_context& cast)
{
    const int power = cast.power;
    // Results of these calls are not looked at, so a spell that finds nobody in view is still
    // spent. Toxic Radiance and the Symbol of Torment take no power from the cast.
    switch (cast.spell)
    {
    case SPELL_DUVADIS_TOXIC_RADIANCE:
        cast_toxic_radiance();
        break;
    case SPELL_VADADARS_REFRIGERATION:
        cast_refrigeration(power);
        break;
    case SPELL_SYMBOL_OF_TORMENT:
        // The spell's own source code names it in a death.
        torment_area(-5, you.pos());
        break;
    case SPELL_ABJURATION:
        abjure_monster(power);
        break;
    case SPELL_IGNITE_POISON:
        cast_ignite_poison(power);
        break;
    case SPELL_TAME_BEASTS:
        cast_tame_beasts(power);
        break;
    case SPELL_METABOLIC_ENGLACIATION:
        cast_metabolic_englaciation(power);
        break;
    case SPELL_ZIDARURAS_INTOXICATION:
        cast_intoxicate(power);
        break;
    case SPELL_SHATTER:
        cast_shatter(power);
        break;
    case SPELL_STATIC_DISCHARGE:
        cast_static_discharge(power);
        break;
    case SPELL_CHAIN_LIGHTNING:
        cast_chain_lightning(power);
        break;
    default:
        // A string literal is not null, so its negation is false and the assertion fails with the
        // text as its message. It catches a table row that names this function for a spell without
        // a case.
        ASSERT(!"a spell without an effect on the view");
        break;
    }
    return CAST_SUCCESS;
}

spell_cast_result cast_on_target(spell_cast_context& cast)
{
    const int power = cast.power;
    beam& bolt = cast.bolt;
    const target_choice& target = cast.target;
    // Some operations take the beam and others the player's target choice, both filled during
    // targeting. Those wrapped in abort_unless can still call the cast off; the big clouds, Fire
    // Storm, Vampiric Draining and Airstrike count as cast whatever they did.
    switch (cast.spell)
    {
    case SPELL_FIREBALL:
        return abort_unless(cast_fireball(power, bolt));
    case SPELL_CONJURE_FLAME:
        return abort_unless(cast_conjure_flame(power, bolt.target));
    case SPELL_FREEZING_CLOUD:
        cast_big_cloud(power, CLOUD_COLD, KC_YOU, bolt);
        return CAST_SUCCESS;
    case SPELL_POISONOUS_CLOUD:
        cast_big_cloud(power, CLOUD_POISON, KC_YOU, bolt);
        return CAST_SUCCESS;
    case SPELL_MEPHITIC_CLOUD:
        return abort_unless(cast_stinking_cloud(power, bolt));
    case SPELL_FIRE_STORM:
        cast_fire_storm_player(power, bolt);
        return CAST_SUCCESS;
    case SPELL_MINOR_HEALING:
        // The amounts are fixed whatever the power; the target is asked for
        // by the healing itself.
        return abort_unless(cast_healing(5, false, coord_def(0, 0), false, 4) >= 0);
    // Like Minor Healing, this counts as cast when cast_healing returns zero or more; a negative
    // result aborts.
    case SPELL_MAJOR_HEALING:
        return abort_unless(cast_healing(25, false, coord_def(0, 0), false, 4) >= 0);
    case SPELL_SMITING:
        return abort_unless(cast_smiting(power, bolt.target));
    case SPELL_VAMPIRIC_DRAINING:
        cast_vampiric_draining(power, target);
        return CAST_SUCCESS;
    case SPELL_FREEZE:
    {
        // The target is an offset from the player: at (10, 10) with a delta of (1, 0) the cell is
        // (11, 10). The flavour is looked up from the spell, not fixed here.
        const coord_def cell = you.pos() + target.delta;
        const beam_type flavour = static_cast<beam_type>(touch_spell_flavour(cast.spell));
        return abort_unless(burn_freeze_crush(power, flavour, monster_at(cell)));
    }
    case SPELL_AIRSTRIKE:
        cast_airstrike(power, target);
        return CAST_SUCCESS;
    case SPELL_LEES_RAPID_DECONSTRUCTION:
        return abort_unless(cast_fragmentation(power, target));
    case SPELL_SANDBLAST:
        return abort_unless(cast_sandblast(power, bolt));
    default:
        ASSERT(!"a spell without a targeted effect");
        return CAST_ABORT;
    }
}
