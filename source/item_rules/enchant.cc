/*
 * Raises bonuses, lifts curses and makes weapon brands last. An ordinary attempt goes through an
 * eligibility test, a stricter test of whether the bonus can still rise, and a resistance roll; an
 * item stopped at the last two goes to a shared fallback that lifts a curse or reports nothing.
 * The triple weapon scroll stacks quiet attempts on the wielded item and prints one summary, while
 * the slot-based routines find the pack item and set the redraw flags. Brand work is separate: it
 * compares the weapon's brand with the player's running brand duration to choose between adding
 * vorpal, making a brand lasting and refusing.
 */
#include "item_rules/enchant.h"

#include <string>

#include "combat/ouch.h"
#include "config/options.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/identify.h"
#include "items/item_choice.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/randart.h"
#include "magic/holy_word_torment.h"
#include "magic/smiting.h"
#include "magic/spl-miscast.h"
#include "magic/spl-radiance.h"
#include "monster_rules/mon_behaviour.h"
#include "player/player.h"
#include "player/stock_messages.h"
#include "religion/conduct.h"
#include "religion/xom.h"

REVISION("$Rev: 10531 $");

// An enchantment that did not take: a cursed item is still uncursed ("glows
// silver"), which counts as success; otherwise nothing happens, and Xom is
// amused when the item could have risen.
static bool enchantment_failed(item_record& item, bool cursed, bool could_rise, bool quiet)
{
    if (!cursed)
    {
        if (!quiet)
            stock_message(STOCK_NOTHING_HAPPENS);
        // Xom is told only of a resisted roll; an item already at its limit passes false here and
        // stays unremarked.
        if (could_rise)
            raise_xom_interest(32, 0, false);
        return false;
    }
    if (!quiet)
        mpr_literal(
            format_whole("%s glows silver for a moment.", item_name(item, DESC_CAP_YOUR).c_str()));
    do_uncurse_item(item);
    return true;
}

// True covers both a raised bonus and a curse merely lifted, so a caller cannot tell from the
// result whether the bonus went up.
bool enchant_weapon_effect(int which, bool quiet, item_record& item)
{
    bool to_hit = which == 0;
    if (!is_enchantable_weapon(item, true, to_hit))
    {
        if (!quiet)
            stock_message(STOCK_NOTHING_HAPPENS);
        return false;
    }

    // Read once before anything changes, since both the fallback and the uncursing at the end
    // depend on the state at the start.
    const bool cursed = item_cursed(item);
    // Missiles keep their one bonus in `plus`, so a damage attempt is turned into a to-hit one
    // here. The level, the second test and the increment then all refer to the same field.
    if (item.base_type == OBJ_MISSILES)
        to_hit = true;
    const int level = to_hit ? item.plus : item.plus2;

    const bool could_rise = is_enchantable_weapon(item, false, to_hit);
    // Up to +3 no roll is made. At +4 the item resists 4 times in 9, at +8 it resists 8 times in
    // 9.
    if (!could_rise || (level > 3 && x_in_y_chance(level, 9)))
        return enchantment_failed(item, cursed, could_rise, quiet);

    // Taken before the increment, so the message names the item as it was.
    const std::string name = item_name(item, DESC_CAP_YOUR);
    if (item.base_type == OBJ_WEAPONS)
    {
        if (!quiet)
            mpr_literal(
                format_whole("%s glows %s for a moment.", name.c_str(), to_hit ? "green" : "red"));
        if (to_hit)
            ++item.plus;
        else
            ++item.plus2;
    }
    else
    {
        if (!quiet)
            mpr_literal(format_whole("%s glow%s red for a moment.", name.c_str(),
                                     item.quantity == 1 ? "s" : ""));
        // The bonus belongs to the stack's single record, so one success raises every missile in
        // it.
        ++item.plus;
    }
    if (cursed)
        do_uncurse_item(item);
    return true;
}

bool enchant_wielded_weapon(int which, bool quiet, int slot)
{
    if (slot == -1)
        slot = you.equip[EQ_WEAPON];
    // Still -1 after the lookup means that nothing is wielded; going on would index the pack with
    // -1.
    if (slot == -1)
    {
        stock_message(STOCK_NOTHING_HAPPENS);
        return false;
    }
    const bool result = enchant_weapon_effect(which, quiet, you.inv[slot]);
    you.redraw_weapon = true;
    return result;
}

bool enchant_weapon_three()
{
    item_record* item = you.slot_item(EQ_WEAPON);
    if (!item || (item->base_type != OBJ_WEAPONS && item->base_type != OBJ_MISSILES))
    {
        stock_message(STOCK_NOTHING_HAPPENS);
        return false;
    }
    const bool cursed = item_cursed(*item);
    // A curse alone is enough to go on, even when neither bonus can rise.
    if (!cursed && !is_enchantable_weapon(*item, true, true)
        && !is_enchantable_weapon(*item, true, false))
    {
        stock_message(STOCK_NOTHING_HAPPENS);
        return false;
    }

    const std::string name = item_name(*item, DESC_CAP_YOUR);
    // Starting from the curse makes the scroll succeed for a cursed item even if each attempt
    // below fails.
    bool success = cursed;
    if (enchant_wielded_weapon(ENCHANT_TO_HIT, true, -1))
        success = true;
    // The coin flips come after the test, so an item at its limit draws
    // nothing for them.
    if (is_enchantable_weapon(*item, true, true) && coinflip()
        && enchant_wielded_weapon(ENCHANT_TO_HIT, true, -1))
    {
        success = true;
    }
    // Missiles stop after the to-hit attempts; a damage attempt would be redirected to the same
    // bonus and raise it further.
    if (item->base_type == OBJ_WEAPONS)
    {
        if (enchant_wielded_weapon(ENCHANT_TO_DAM, true, -1))
            success = true;
        if (is_enchantable_weapon(*item, true, false) && coinflip()
            && enchant_wielded_weapon(ENCHANT_TO_DAM, true, -1))
        {
            success = true;
        }
    }
    // An attempt that stops at its first test leaves the curse in place, so it is lifted here
    // whatever the attempts did.
    if (cursed)
        do_uncurse_item(*item);

    if (!success)
    {
        stock_message(STOCK_NOTHING_HAPPENS);
        return false;
    }
    mpr_literal(format_whole("%s glow%s bright yellow for a while.", name.c_str(),
                             item->quantity < 2 ? "s" : ""));
    return true;
}

bool enchant_armour_effect(int& ac_change, bool quiet, item_record& armour)
{
    // Cleared first, so each early return, and a success that only lifts a curse, reports no
    // change.
    ac_change = 0;
    if (!is_enchantable_armour(armour, true, false))
    {
        if (!quiet)
            stock_message(STOCK_NOTHING_HAPPENS);
        return false;
    }

    const bool cursed = item_cursed(armour);
    // A hide is converted without a resistance roll, and its `plus` is not raised here.
    if (armour_is_hide(armour, false))
    {
        if (!quiet)
        {
            mpr_literal(format_whole("%s glows purple and changes!",
                                     item_name(armour, DESC_CAP_YOUR).c_str()));
        }
        // The conversion alters the record in place, so the old value has to be read first. If it
        // went from 2 to 5, `ac_change` would be 3.
        const int before = item_property_value(armour, 0);
        hide_to_armour(armour);
        ac_change = item_property_value(armour, 0) - before;
    }
    else
    {
        const bool could_rise = is_enchantable_armour(armour, false, false);
        // Armour starts to resist one step earlier than weapons: never at +2, 3 times in 8 at +3,
        // 5 times in 8 at +5.
        if (!could_rise || (armour.plus > 2 && x_in_y_chance(armour.plus, 8)))
            return enchantment_failed(armour, cursed, could_rise, quiet);
        if (!quiet)
            mpr_literal(format_whole("%s glows green for a moment.",
                                     item_name(armour, DESC_CAP_YOUR).c_str()));
        ++armour.plus;
        ++ac_change;
    }
    if (cursed)
        do_uncurse_item(armour);
    return true;
}

bool enchant_armour_prompt(int slot)
{
    // Only a prompted choice is checked here; a slot given by the caller relies on the test in
    // enchant_armour_effect.
    if (slot == -1)
    {
        while (true)
        {
            slot = choose_inventory_item("Enchant which item?", 0, SELECT_ENCHANTABLE_ARMOUR, true,
                                         true, false);
            if (report_prompt_cancel(slot) || slot < 0)
                return false;
            if (is_enchantable_armour(you.inv[slot], true, true))
                break;
            mpr("Choose some type of armour to enchant, or Esc to abort.");
            if (options.auto_list)
                more_prompt();
        }
    }

    int ac_change = 0;
    const bool result = enchant_armour_effect(ac_change, false, you.inv[slot]);
    // Keyed to the AC change and not to the result, since lifting a curse succeeds without
    // altering AC.
    if (ac_change)
        you.redraw_armour_class = true;
    return result;
}

// What making a temporary brand lasting says and does.
static bool make_brand_permanent(item_record& weapon, int brand)
{
    const std::string name = item_name(weapon, DESC_CAP_YOUR);
    const char* text = name.c_str();
    // Pain and distortion clear this, so their brand duration keeps running although the function
    // still returns true.
    bool lasting = true;
    switch (brand)
    {
    case SPWPN_FLAMING:
        mpr_literal(format_whole("%s is engulfed in an explosion of flames!", text));
        immolation(10, IMMOLATION_BRAND, you.pos(), true, &you);
        break;
    case SPWPN_FREEZING:
        mpr_literal(format_whole("%s glows brilliantly blue for a moment.", text));
        cast_refrigeration(60);
        break;
    case SPWPN_VENOM:
        mpr_literal(format_whole("%s seems more permanently poisoned.", text));
        cast_toxic_radiance();
        break;
    case SPWPN_DRAINING:
        mpr_literal(format_whole("%s thirsts for the lives of mortals!", text));
        drain_experience(true);
        break;
    case SPWPN_VORPAL:
        if (get_damage_modifier_bits(weapon) & DAMV_CRUSHING)
            mpr_literal(format_whole("%s's heaviness feels very stable.", text));
        else
            mpr_literal(format_whole("%s's sharpness seems more permanent.", text));
        break;
    case SPWPN_PAIN:
        mpr_literal(format_whole("%s shrieks out in agony!", text));
        torment_monster(you.pos(), 0, -1, nullptr);
        apply_god_conduct(CONDUCT_UNHOLY, 10, type_id_is_known(OBJ_SCROLLS, SCR_VORPALISE_WEAPON));
        lasting = false;
        break;
    case SPWPN_DISTORTION:
        mpr_literal(format_whole("%s twongs alarmingly.", text));
        spell_miscast(&you, NON_MONSTER, SPTYP_TRANSLOCATION, 9, 90, "distortion affixation", 0, 0,
                      "", true);
        lasting = false;
        break;
    // Leaves before the duration is touched, so a brand without a case here keeps its remaining
    // time.
    default:
        return false;
    }
    // Ending the timer while the brand stays on the weapon is what makes it last: vorpalise_weapon
    // takes a brand with no running duration to be the weapon's own.
    if (lasting)
        you.duration[DUR_WEAPON_BRAND] = 0;
    return true;
}

bool vorpalise_weapon()
{
    item_record* weapon = you.slot_item(EQ_WEAPON);
    if (!weapon || weapon->base_type != OBJ_WEAPONS || weapon->sub_type == WPN_BLOWGUN
        || is_artefact(*weapon))
    {
        return false;
    }
    you.redraw_weapon = true;

    const int brand = weapon_brand_of(*weapon);
    // Handled before the duration is looked at: an unbranded weapon needs no timer to gain vorpal.
    if (brand == SPWPN_NORMAL)
    {
        alert_monsters_seeing_player();
        mpr_literal(format_whole("%s emits a brilliant flash of light!",
                                 item_name(*weapon, DESC_CAP_YOUR).c_str()));
        set_item_ego_type(*weapon, OBJ_WEAPONS, SPWPN_VORPAL);
        return true;
    }
    // A brand without the running duration is the weapon's own.
    if (!you.duration[DUR_WEAPON_BRAND])
        return false;
    return make_brand_permanent(*weapon, brand);
}
