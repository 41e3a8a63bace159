/*
 * Changes the player into another form and back, and moves equipment off and onto the body as that
 * needs. transform_player ends the old form, runs its checks, then melds equipment and applies the
 * new form's looks, stats and hit points; untransform undoes these in turn. Both ask
 * equipment_removal_set which slots a form affects. Melded items keep their place in `you.equip`
 * while their effects are off, which is how unmeld_equipment finds them again. A change of form
 * that fails after the old form has ended still costs the turn, which abort_or_fizzle reports.
 */
#include "player_rules/transformation.h"

#include <algorithm>
#include <string>

#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/jewellery.h"
#include "item_rules/wear.h"
#include "item_rules/wield.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "items/randart.h"
#include "player/activity_interrupts.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/player_stats.h"
#include "player/species_job.h"
#include "player/species_type.h"
#include "player/stock_messages.h"
#include "player/transform.h"
#include "player_rules/player_losses.h"
#include "player_rules/player_move.h"
#include "religion/xom.h"
#include "world/traps.h"

REVISION("$Rev: 10470 $");

// A melded item stays in `you.equip` with only its effects taken away; an item that falls also
// leaves its slot. The weapon falls even when meld is set. Empty slots are skipped, so a set may
// name more slots than are in use.
void remove_equipment(const std::set<equipment_type>& slots, bool meld, bool chaos_interest)
{
    for (const equipment_type eq : slots)
    {
        const int slot = you.equip[eq];
        if (slot == -1)
            continue;
        item_record& item = you.inv[slot];
        const bool falls = eq == EQ_WEAPON || !meld;
        mpr_literal(item_name(item, DESC_CAP_YOUR) + " " + (falls ? "fall" : "meld")
                    + (item.quantity == 1 ? "s" : "") + " "
                    + (falls ? "away!" : "into your body."));

        if (eq == EQ_WEAPON)
        {
            unwield_effects(true);
            stock_message(STOCK_EMPTY_HANDED);
            // Stored as slot + 1, so that inventory slot 0 does not look like a plain zero.
            you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED] = slot + 1;
        }
        else if (item.base_type == OBJ_JEWELLERY)
            remove_ring_effects(item, false);
        else
            unwear_armour_effects(slot);

        if (falls)
        {
            you.equip[eq] = -1;
            // Only items that fall count here, and an artefact raises the interest about twice as
            // much.
            if (chaos_interest)
                raise_xom_interest(is_artefact(item) ? 255 : 128);
        }
    }
    you.redraw_armour_class = true;
    you.redraw_evasion = true;
}

void remove_one_equip(equipment_type eq, bool meld, bool chaos_interest)
{
    remove_equipment({eq}, meld, chaos_interest);
}

// Armour the body's mutations or the wielded weapon no longer leave room for.
static bool pushed_off_body(equipment_type eq, const item_record& item)
{
    if (item.base_type != OBJ_ARMOUR)
        return false;
    // Helmets and boots are told by their sub-type, so other armour in those slots stays on.
    // Gloves and shields are told by the slot itself, and claws matter only above level 2.
    if (item.sub_type == ARM_HELMET && (you.mutations[MUT_HORNS] || you.mutations[MUT_BEAK]))
        return true;
    if (item.sub_type == ARM_BOOTS && (you.mutations[MUT_HOOVES] || you.mutations[MUT_TALONS]))
        return true;
    if (eq == EQ_GLOVES && you.mutations[MUT_CLAWS] > 2)
        return true;
    if (eq == EQ_SHIELD && you.equip[EQ_WEAPON] != -1)
    {
        const item_record& weapon = you.inv[you.equip[EQ_WEAPON]];
        if ((weapon.base_type == OBJ_WEAPONS || weapon.base_type == OBJ_STAVES)
            && weapon_blocks_shield(weapon, &item))
            return true;
    }
    return false;
}

void unmeld_equipment(const std::set<equipment_type>& slots)
{
    for (const equipment_type eq : slots)
    {
        const int slot = you.equip[eq];
        // The weapon slot is left out because remove_equipment drops a weapon instead of melding
        // it, so anything there now is not waiting to have its effects restored.
        if (slot == -1 || eq == EQ_WEAPON)
            continue;
        item_record& item = you.inv[slot];
        if (item.base_type == OBJ_JEWELLERY)
            jewellery_wear_effects(item);
        else if (pushed_off_body(eq, item))
        {
            // Clearing the slot is enough: the item's effects were already taken away when it
            // melded, and removing them here would do so twice.
            mpr_literal(item_name(item, DESC_CAP_YOUR) + " is pushed off your body!");
            you.equip[eq] = -1;
        }
        else
            armour_wear_effects(slot);
    }
    you.redraw_armour_class = true;
    you.redraw_evasion = true;
}

void unmeld_one_equip(equipment_type eq) { unmeld_equipment({eq}); }

// What one form does on entry: how long it lasts, how it looks, what it does
// to the stats and hit points.
struct form_values
{
    int duration;
    int glyph;
    int colour;
    // Signed changes made on entry. untransform reverses str, dex and hp_factor with numbers of
    // its own, so a change in the table needs the matching change there: the bat's -5 and 5 here
    // are 5 and -5 there.
    int str;
    int dex;
    int hp_factor; // tenths; 0 leaves hit points alone
    const char* name;
};

static form_values values_of_form(int form, int power)
{
    auto r = [power] { return random2(power); };
    // Two rolls, one after the other.
    auto r2 = [power]
    {
        const int first = random2(power);
        return first + random2(power);
    };
    switch (form)
    {
    case TRAN_SPIDER:
        return {std::min(10 + r2(), 60), 's', 6, 0, 5, 0, "spider"};
    case TRAN_BLADE_HANDS:
        return {std::min(10 + r(), 100), '@', 7, 0, 0, 0, "Blade Hands"};
    case TRAN_STATUE:
        return {std::min(20 + r2(), 100), '8', 7, 2, -2, 15, "statue"};
    case TRAN_ICE_BEAST:
        return {std::min(30 + r2(), 100), 'I', 15, 0, 0, 12, "ice beast"};
    case TRAN_DRAGON:
        return {std::min(20 + r2(), 100), 'D', 2, 10, 0, 16, "dragon"};
    case TRAN_LICH:
        return {std::min(20 + r2(), 100), 'L', 7, 3, 0, 0, "lich"};
    case TRAN_BAT:
        return {std::min(20 + r2(), 100), 'b', you.species == SP_VAMPIRE ? 8 : 7, -5, 5, 0, "bat"};
    default:
        return {0, '@', 7, 0, 0, 0, ""};
    }
}

static std::string form_message(int form)
{
    switch (form)
    {
    case TRAN_SPIDER:
        return "You turn into a venomous arachnid creature.";
    case TRAN_BLADE_HANDS:
        return "Your hands turn into razor-sharp scythe blades.";
    case TRAN_STATUE:
        if (species_in_genus(GENPC_DWARVEN, you.species) && one_chance_in(10))
            return "You inwardly fear your resemblance to a lawn ornament.";
        return "You turn into a living statue of rough stone.";
    case TRAN_ICE_BEAST:
        return "You turn into a creature of crystalline ice.";
    case TRAN_DRAGON:
        if (you.swimming())
            return "You fly out of the water as you turn into a fearsome dragon!";
        return "You turn into a fearsome dragon!";
    case TRAN_LICH:
        return "Your body is suffused with negative energy!";
    case TRAN_BAT:
        return you.species == SP_VAMPIRE ? "You turn into a vampire bat." : "You turn into a bat.";
    default:
        return "";
    }
}

// The result for a transformation that was refused. False means the turn is still free; true means
// it is spent although no new form was taken. In transform_player the turn is normally spent by
// untransform, which sets turn_is_over.
bool abort_or_fizzle(bool just_check)
{
    if (just_check || !you.turn_is_over)
        return false;
    // An old form was already ended: the turn is spent.
    stock_message(STOCK_SPELL_FIZZLES);
    return true;
}

void warn_short_transformation()
{
    // Of the forms in values_of_form, only the spider and Blade Hands can start this low, when
    // their rolls add nothing to the base of 10.
    if (you.duration[DUR_TRANSFORMATION] <= 10)
        mpr("You have a feeling this form won't last long.");
}

// Asks before each inscribed item of the set comes off; false on the first
// refusal.
static bool confirm_equipment_removal(const std::set<equipment_type>& slots)
{
    for (const equipment_type eq : slots)
    {
        const int slot = you.equip[eq];
        if (slot == -1)
            continue;
        const item_record& item = you.inv[slot];
        const int op = eq == EQ_WEAPON ? 'w' : item.base_type == OBJ_JEWELLERY ? 'P' : 'W';
        if (!confirm_unequip_warning(item, op))
            return false;
    }
    return true;
}

// Whether a cursed item among those the form would take off stops it.
static bool cursed_equipment_blocks(int form, const std::set<equipment_type>& slots)
{
    for (const equipment_type eq : slots)
    {
        const int slot = you.equip[eq];
        if (slot == -1 || !(you.inv[slot].flags & ISFLAG_CURSED))
            continue;
        const item_record& item = you.inv[slot];
        if (eq == EQ_WEAPON)
        {
            if (item.base_type == OBJ_WEAPONS || item.base_type == OBJ_STAVES)
                return true;
            continue;
        }
        // Any cursed worn item stops a spider. It stops a bat too, unless the species takes bat
        // form and has reached level 10. In the other forms cursed armour and jewellery simply
        // meld.
        if (form == TRAN_SPIDER)
            return true;
        if (form == TRAN_BAT
            && !(species_takes_bat_form(you.species) && you.experience_level >= 10))
            return true;
    }
    return false;
}

// The checks run from those that change nothing to those that come after the old form has ended,
// which is why the early refusals return false and the later ones go through abort_or_fizzle.
// force silences the refusals and skips the questions, but most refusals still hold. just_check
// stops before anything is changed.
bool transform_player(int power, int form, bool force, bool just_check)
{
    if (!force && yorel_state.is_god_acting())
        force = true;

    if (you.swimming() && form != TRAN_DRAGON && form != TRAN_BAT)
    {
        if (!force)
            mpr("You cannot transform out of your normal form while in water.");
        return false;
    }

    if (form == you.attribute[ATTR_CURRENT_FORM])
    {
        if (you.duration[DUR_TRANSFORMATION] < 100)
        {
            if (just_check)
                return true;
            mpr("You extend your transformation's duration.");
            // The new roll is added to what is left and capped at 100: 90 left and a roll of 30
            // give 100.
            you.duration[DUR_TRANSFORMATION] =
                std::min(you.duration[DUR_TRANSFORMATION] + random2(power), 100);
            return true;
        }
        if (!force)
            mpr("You cannot extend your transformation any further!");
        return false;
    }

    // The old form ends first so that its equipment, stats and undead state are back before the
    // new form is judged. Only a change to statue or lich passes false, which lets untransform
    // offer the main weapon again.
    if (!just_check && you.attribute[ATTR_CURRENT_FORM] != TRAN_NONE)
        untransform(form != TRAN_STATUE && form != TRAN_LICH);

    // Two exceptions let the undead through: bat form for a species that takes it, and a species
    // that counts as alive when fed, while its hunger state is above satiated.
    if (you.is_undead != US_LIVING && !(species_takes_bat_form(you.species) && form == TRAN_BAT)
        && !(species_is_alive_when_fed(you.species) && you.hunger_state > HUNGER_SATIATED))
    {
        if (!force)
            mpr("Your unliving flesh cannot be transformed in this way.");
        return abort_or_fizzle(just_check);
    }
    if (form == TRAN_LICH && you.duration[DUR_DEATHS_DOOR])
    {
        if (!force)
            mpr("The transformation conflicts with an enchantment already in effect.");
        return abort_or_fizzle(just_check);
    }

    const std::set<equipment_type> removed = equipment_removal_set(form);
    if (cursed_equipment_blocks(form, removed))
    {
        if (!force)
            mpr("Your cursed equipment won't allow you to complete the transformation.");
        return abort_or_fizzle(just_check);
    }

    // The duration is rolled here even for a mere check, which then discards it. The fatal loss
    // test takes losses as positive amounts, so the bat's -5 strength is passed as 5 and gains are
    // passed as 0.
    const form_values v = values_of_form(form, power);
    if (check_fatal_stat_loss(removed, force, std::max(0, -v.str), std::max(0, -v.dex), 0))
        return abort_or_fizzle(just_check);

    if (just_check)
        return true;

    // Asked only after the other checks have passed, so the player is not questioned about a
    // change that would be refused anyway. A refusal here still costs the turn if an old form has
    // ended.
    if (!force && !confirm_equipment_removal(removed))
        return abort_or_fizzle(false);

    you.redraw_evasion = you.redraw_armour_class = you.redraw_weapon = true;
    if (form != TRAN_NONE && form != TRAN_BLADE_HANDS && form != TRAN_STATUE)
        you.duration[DUR_STONESKIN] = 0;

    // Printed before the form is set, so the test for swimming in form_message still sees the body
    // as it was.
    mpr(form_message(form));
    remove_equipment(removed, true, false);

    you.attribute[ATTR_CURRENT_FORM] = form;
    you.duration[DUR_TRANSFORMATION] = v.duration;
    you.glyph = v.glyph;
    you.glyph_colour = v.colour;

    const std::string cause = std::string("gaining the ") + v.name + " transformation";
    if (v.str)
        player_modify_stat_str(STAT_STR, v.str, true, cause, true);
    if (v.dex)
        player_modify_stat_str(STAT_DEX, v.dex, true, cause, true);

    if (v.hp_factor)
    {
        // The maximum is recomputed with the new form already set, then the current hit points are
        // scaled: 20 become 15 * 20 / 10 = 30 for a statue.
        recompute_max_hp();
        you.hp = v.hp_factor * you.hp / 10;
        player_clamp_hp(you.hp_max, false);
    }

    switch (form)
    {
    case TRAN_STATUE:
        if (you.duration[DUR_STONEMAIL] || you.duration[DUR_STONESKIN])
            mpr("Your new body merges with your stone armour.");
        break;
    case TRAN_ICE_BEAST:
        if (you.duration[DUR_ICY_ARMOUR])
            mpr("Your new body merges with your icy armour.");
        break;
    case TRAN_DRAGON:
        if (you.attribute[ATTR_HELD])
        {
            mpr("The net rips apart!");
            // The player is freed even when no net item is found on the square.
            you.attribute[ATTR_HELD] = 0;
            const int net = get_trapping_net(you.position, true);
            if (net != NON_ITEM)
                destroy_item(net);
        }
        break;
    case TRAN_LICH:
        if (you.duration[DUR_REGENERATION])
        {
            mpr("You stop regenerating.", MSGCH_DURATION);
            you.duration[DUR_REGENERATION] = 0;
        }
        you.hunger_state = HUNGER_SATIATED;
        you.duration[DUR_RESIST_POISON] = 0;
        you.is_undead = US_FULLY_UNDEAD;
        you.redraw_status_bits |= 1 << 1;
        break;
    default:
        break;
    }

    abort_current_activity();

    if (!(form == TRAN_BAT && species_takes_bat_form(you.species)))
        warn_short_transformation();
    return true;
}

void untransform(bool skip_wield)
{
    // Asked before the form is cleared, since the answer can depend on it; the second call below
    // then shows whether the change back ended the flight.
    const bool was_airborne = you.flight_kind() != FL_NONE;
    const int old_form = you.attribute[ATTR_CURRENT_FORM];

    you.glyph = '@';
    you.glyph_colour = 7;
    you.redraw_evasion = you.redraw_armour_class = you.redraw_weapon = true;

    const std::set<equipment_type> restored = equipment_removal_set(old_form);

    you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;
    you.duration[DUR_TRANSFORMATION] = 0;

    int hp_divisor = 0;
    switch (old_form)
    {
    case TRAN_SPIDER:
        mpr("Your transformation has ended.", MSGCH_DURATION);
        player_modify_stat(STAT_DEX, -5, true, "losing the spider transformation", true);
        break;
    case TRAN_BLADE_HANDS:
        mpr("Your hands revert to their normal proportions.", MSGCH_DURATION);
        you.redraw_weapon = true;
        break;
    case TRAN_STATUE:
        mpr("You revert to your normal fleshy form.", MSGCH_DURATION);
        player_modify_stat(STAT_DEX, 2, true, "losing the statue transformation", true);
        player_modify_stat(STAT_STR, -2, true, "losing the statue transformation", true);
        // Cut to 1 instead of cleared, which leaves the spell's own ending to the code that runs
        // durations down. Stoneskin and icy armour get the same treatment.
        if (you.duration[DUR_STONEMAIL])
            you.duration[DUR_STONEMAIL] = 1;
        if (you.duration[DUR_STONESKIN])
            you.duration[DUR_STONESKIN] = 1;
        hp_divisor = 15;
        break;
    case TRAN_ICE_BEAST:
        mpr("You warm up again.", MSGCH_DURATION);
        if (you.duration[DUR_ICY_ARMOUR])
            you.duration[DUR_ICY_ARMOUR] = 1;
        hp_divisor = 12;
        break;
    case TRAN_DRAGON:
        mpr("Your transformation has ended.", MSGCH_DURATION);
        player_modify_stat(STAT_STR, -10, true, "losing the dragon transformation", true);
        hp_divisor = 16;
        break;
    case TRAN_LICH:
        mpr("You feel yourself come back to life.", MSGCH_DURATION);
        player_modify_stat(STAT_STR, -3, true, "losing the lich transformation", true);
        you.is_undead = US_LIVING;
        break;
    case TRAN_BAT:
        mpr("Your transformation has ended.", MSGCH_DURATION);
        player_modify_stat(STAT_DEX, -5, true, "losing the bat transformation", true);
        player_modify_stat(STAT_STR, 5, true, "losing the bat transformation", true);
        break;
    default:
        break;
    }

    unmeld_equipment(restored);

    // A player who has just stopped flying enters the square again, so that what lies underneath
    // can take effect.
    if (was_airborne && you.flight_kind() == FL_NONE)
        move_player_to_square(you.position, false, true, true, false);

    // Butchering with the bare blades or claws cannot go on with hands.
    if (form_can_butcher_barehanded(old_form) && current_delay_type() == DELAY_BUTCHER)
        you.delay_queue.erase(you.delay_queue.begin());

    if (species_wears_barding(you.species) && you.equip[EQ_BOOTS] != -1
        && you.inv[you.equip[EQ_BOOTS]].base_type == OBJ_ARMOUR
        && you.inv[you.equip[EQ_BOOTS]].sub_type == ARM_BOOTS)
        remove_one_equip(EQ_BOOTS, true, false);

    // This has to come before recompute_max_hp, since both the test for full health and the cap
    // use the form's own maximum. A wounded statue with 31 hit points drops to 310 / 15 = 20; the
    // floor of 1 keeps rounding from killing the player.
    if (hp_divisor && you.hp != you.hp_max)
    {
        const int old_max = you.hp_max;
        you.hp = std::clamp(you.hp * 10 / hp_divisor, 1, std::max(1, old_max));
    }
    recompute_max_hp();

    if (!skip_wield)
        switch_back_weapon(true, false, true, "Switch back to main weapon?");

    // transform_player relies on this: abort_or_fizzle reads it to learn that ending the old form
    // has spent the turn.
    you.turn_is_over = true;
}
