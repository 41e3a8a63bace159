/*
 * Carries out the spells that work on the caster, his weapon, his items and what he knows of the
 * level. The functions that serve several spells pick the effect from the spell in the cast
 * context, by a switch or by a spell-to-value table, and pass the cast's power on where the effect
 * takes one. Their result matters to the cast command: CAST_ABORT hands the attempt back unpaid,
 * while a spell that ran without any gain mostly still reports success.
 */
#include "magic/spl-cast-knowledge.h"

#include <cstddef>

#include "dungeon_rules/magic_mapping.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/potion.h"
#include "items/itemprop.h"
#include "magic/spells1-restore.h"
#include "magic/spells1.h"
#include "magic/spl-cast.h"
#include "magic/spl-detection.h"
#include "magic/spl-extension.h"
#include "magic/spl-identify.h"
#include "magic/spl-self-enchant.h"
#include "magic/spl-strikes.h"
#include "magic/spl-wards.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/player_mesmer.h"
#include "player/player_stats.h"
#include "player/stock_messages.h"
#include "player/transform.h"
#include "player_rules/mutate.h"
#include "player_rules/transformation.h"
#include "religion/conduct.h"
#include "world/branch.h"
#include "world/map_knowledge.h"

REVISION("$Rev: 10660 $");

spell_cast_result cast_caster_effect(spell_cast_context& cast)
{
    const int power = cast.power;
    switch (cast.spell)
    {
    case SPELL_DEATHS_DOOR:
        cast_deaths_door(power);
        break;
    // The levitation potion's effect at the spell's power.
    case SPELL_LEVITATION:
        apply_potion(POT_LEVITATION, power, false, true);
        break;
    case SPELL_EXTENSION:
        cast_extension(power);
        break;
    case SPELL_SEE_INVISIBLE:
        cast_see_invisible(power);
        break;
    case SPELL_FORESCRY:
        cast_forescry(power);
        break;
    case SPELL_SILENCE:
        cast_silence(power);
        break;
    case SPELL_CONDENSATION_SHIELD:
        cast_condensation_shield(power);
        break;
    case SPELL_STONESKIN:
        cast_stoneskin(power);
        break;
    case SPELL_ZIDARAVES_REVIVIFICATION:
        cast_revivification(power);
        break;
    case SPELL_CURE_POISON:
        cast_cure_poison(power);
        break;
    case SPELL_POISON_AMMUNITION:
        cast_poison_ammunition();
        break;
    case SPELL_REMOVE_CURSE:
        cast_remove_curse(false);
        break;
    case SPELL_DETECT_CURSE:
        cast_detect_curse(false);
        break;
    default:
        // A string literal is never null, so its negation is false and the assertion fails
        // whenever this is reached, with the text as its message. A spell sent here by the case
        // table must therefore have a case above.
        ASSERT(!"a spell without an effect on the caster");
        break;
    }
    return CAST_SUCCESS;
}

spell_cast_result cast_berserker_rage(spell_cast_context&)
{
    // Asked before anything happens, so declining costs nothing.
    if (!confirm_berserk_weapon())
        return CAST_ABORT;
    cast_berserk();
    return CAST_SUCCESS;
}

// The spell of each form and of each temporary brand.
struct spell_value_row
{
    spell_type spell;
    // A form in spell_forms and a weapon brand in spell_brands; the number has meaning only
    // together with its table.
    int value;
};
static const spell_value_row spell_forms[] = {
    {SPELL_SPIDER_FORM, TRAN_SPIDER}, {SPELL_BLADE_HANDS, TRAN_BLADE_HANDS},
    {SPELL_STATUE_FORM, TRAN_STATUE}, {SPELL_ICE_FORM, TRAN_ICE_BEAST},
    {SPELL_DRAGON_FORM, TRAN_DRAGON}, {SPELL_NECROMUTATION, TRAN_LICH},
};
static const spell_value_row spell_brands[] = {
    {SPELL_TUKIMAS_VORPAL_BLADE, SPWPN_VORPAL},
    {SPELL_FIRE_BRAND, SPWPN_FLAMING},
    {SPELL_FREEZING_AURA, SPWPN_FREEZING},
    {SPELL_LETHAL_INFUSION, SPWPN_DRAINING},
    {SPELL_POISON_WEAPON, SPWPN_VENOM},
    {SPELL_WARP_WEAPON, SPWPN_DISTORTION},
    {SPELL_MAXWELLS_SILVER_HAMMER, BRAND_CRUSHING_VORPAL},
    {SPELL_EXCRUCIATING_WOUNDS, SPWPN_PAIN},
};

// Taking the array by reference lets the compiler supply its length, so a table can grow without a
// count to keep in step.
template <size_t N> static int value_for_spell(const spell_value_row (&rows)[N], int spell)
{
    for (const spell_value_row& row : rows)
        if (row.spell == spell)
            return row.value;
    ASSERT(!"a spell missing from its table");
    return 0;
}

spell_cast_result cast_transformation_spell(spell_cast_context& cast)
{
    const int form = value_for_spell(spell_forms, cast.spell);
    // A transformation that does not take place counts as a cancelled cast, unlike a failed weapon
    // brand, which is still a success.
    return transform_player(cast.power, form, false, false) ? CAST_SUCCESS : CAST_ABORT;
}

spell_cast_result cast_alter_self(spell_cast_context& cast)
{
    // The god judges the attempt, also when the body cannot bear it.
    apply_god_conduct(CONDUCT_DELIBERATE_MUTATION, 10, true);
    if (cast.check_repeat)
        yorel_state.refuse_cmd_repeat("You can't repeat Alter Self.");

    // Half of the maximum is rounded down: 31 gives 15. Falling short yields CAST_FAIL and not
    // CAST_ABORT, so the attempt is not free.
    if (!player_has_enough_hp(you.hp_max / 2, true))
    {
        mpr("Your body is in too poor a condition for this spell to function.");
        return CAST_FAIL;
    }

    mpr("Your body is suffused with transfigurative energy!");
    // The 1 added keeps the caster alive when the roll is 0. The hit points are set before the
    // mutation is tried and are not given back when it does not take.
    player_set_hp(random2(you.hp) + 1, false);
    if (!mutate(MUT_RANDOM_ANY, false, false, false, false, false, false))
        mpr("Odd... you don't feel any different.");
    return CAST_SUCCESS;
}

spell_cast_result cast_weapon_brand_spell(spell_cast_context& cast)
{
    // The fizzle is only a message: the result below is a success either way, so the cast is paid
    // for.
    if (!brand_weapon(value_for_spell(spell_brands, cast.spell), cast.power))
        stock_message(STOCK_SPELL_FIZZLES);
    return CAST_SUCCESS;
}

spell_cast_result cast_identify_spell(spell_cast_context& cast)
{
    cast_identify(cast.power, -1);
    return CAST_SUCCESS;
}

spell_cast_result cast_selective_amnesia_spell(spell_cast_context&)
{
    // Refused to a repetition whatever started it: it only acts while one
    // is under way.
    yorel_state.refuse_cmd_repeat("You can't repeat selective amnesia.");
    return cast_selective_amnesia(false) ? CAST_SUCCESS : CAST_ABORT;
}

spell_cast_result cast_delayed_fireball(spell_cast_context& cast)
{
    if (cast.check_repeat)
        yorel_state.refuse_cmd_repeat("You can't repeat delayed fireball.");
    // The charge is a flag and does not add up: a second cast while it is set changes nothing, yet
    // still counts as a success.
    if (you.attribute[ATTR_DELAYED_FIREBALL])
        stock_message(STOCK_NOTHING_HAPPENS);
    else
    {
        mpr("You feel magically charged.");
        you.attribute[ATTR_DELAYED_FIREBALL] = 1;
    }
    return CAST_SUCCESS;
}

static void report_detection(int found, const char* what)
{
    // The caller's word brings its own punctuation, as "traps!" does; a count of 0 gives "You
    // detect nothing."
    mpr(std::string("You detect ") + (found > 0 ? what : "nothing."));
}

spell_cast_result cast_detection_spell(spell_cast_context& cast)
{
    if (!check_mapping_allowed())
        return CAST_SUCCESS;
    const int power = cast.power;
    switch (cast.spell)
    {
    case SPELL_DETECT_TRAPS:
        report_detection(cast_detect_traps(power), "traps!");
        break;
    case SPELL_DETECT_ITEMS:
        report_detection(cast_detect_items(power), "items!");
        break;
    case SPELL_DETECT_CREATURES:
    {
        // Counted before the spell runs, as the spell may add to the detected monsters. With 3
        // known before, finding 3 means no further creatures, and finding 5 reports new ones.
        // Finding none is tested first, so 0 before and 0 after reads as nothing.
        const int before = count_detected_monsters();
        const int found = cast_detect_creatures(power, false);
        if (found == 0)
            mpr("You detect nothing.");
        else if (found == before)
            mpr("You detect no further creatures.");
        else
            mpr("You detect creatures!");
        break;
    }
    case SPELL_DETECT_SECRET_DOORS:
        // Nothing is reported here, as the count that the other detections use is not taken from
        // this call.
        cast_detect_secret_doors(power);
        break;
    default:
        ASSERT(!"a spell without a detection");
        break;
    }
    return CAST_SUCCESS;
}

spell_cast_result cast_magic_mapping(spell_cast_context& cast)
{
    if (you.level_type == LEVEL_PANDEMONIUM)
    {
        // The refusal comes back as a success, so the caster is not given the cast back.
        mpr("Your Earth magic cannot map Pandemonium.");
        return CAST_SUCCESS;
    }
    const int p = diminishing_value(cast.power, 10, 10, 40, 45);
    // The diminished power feeds both numbers: a p of 20 passes 25 as the first, and for the
    // second a roll on 40 with 50 added, so even a poor roll leaves at least 50.
    magic_mapping(p + 5, random2avg(p * 2, 2) + 50, false, false);
    return CAST_SUCCESS;
}

spell_cast_result cast_corpse_rot_spell(spell_cast_context&)
{
    cast_corpse_rot();
    return CAST_SUCCESS;
}
