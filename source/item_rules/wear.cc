// Wearing and taking off armour: whether a piece fits the body, and the
// commands that take off what is in the way and queue the multi-turn
// actions that put a piece on or take it off; and what the armour egos stop
// doing when a piece comes off.
#include "item_rules/wear.h"

#include <string>

#include "actions/delay.h"
#include "actions/delay_completion.h"
#include "config/options.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "item_rules/artefact_equip.h"
#include "item_rules/wield.h"
#include "items/item_choice.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "items/randart.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_resists.h"
#include "player/player_stats.h"
#include "player/stock_messages.h"
#include "player/transform.h"
#include "player_rules/player_losses.h"

// Checks and queues changes of armour, so that a piece goes on or comes off through entries in
// you.delay_queue rather than at once. wear_armour and takeoff_armour wrap static workers, passing
// their answer through stop_repetition_unless. The workers call the wrappers in turn, to clear an
// occupied slot or, with equip_unequip on, to turn a request round. For body armour under a cloak
// the order queued is cloak off, old armour off, new armour on, cloak on, and cloak_removal_queued
// keeps the cloak from being queued twice. unwear_armour_effects ends what a piece's ego did.
REVISION("$Rev: 10470 $");

namespace
{
bool valid_pack_slot(int slot)
{
    return slot >= 0 && slot < ENDOFPACK && is_valid_item(you.inv[slot]);
}

std::string stuck_to_body(const item_record& item)
{
    return item_name(item, DESC_CAP_YOUR) + " is stuck to your body!";
}
} // namespace

// The scan runs from cloak to amulet, so an amulet counts as worn and the wielded weapon does not.
// A negative slot is turned away first because an empty equipment slot holds -1 and would match
// it.
bool item_is_worn(int slot)
{
    if (slot < 0)
        return false;
    for (int eq = EQ_CLOAK; eq <= EQ_AMULET; ++eq)
        if (you.equip[eq] == slot)
            return true;
    return false;
}

// Compares parm1 of the front entry, a pack slot, with the cloak now worn. Later entries are not
// looked at, so a removal waiting further back does not count.
bool cloak_removal_queued()
{
    if (you.delay_queue.empty() || you.equip[EQ_CLOAK] == -1)
        return false;
    const delay_queue_entry& front = you.delay_queue.front();
    return front.type == DELAY_ARMOUR_OFF && front.parm1 == you.equip[EQ_CLOAK];
}

// A shield takes half its listed value, rounded down, plus one: 5 gives 5 / 2 + 1 = 3. The floor
// of one keeps a piece with a value of zero or less from queuing an action of no turns.
int armour_equip_delay(const item_record& item)
{
    int delay = item_property_value(item, 0);
    if (is_shield(item))
        delay = delay / 2 + 1;
    return delay < 1 ? 1 : delay;
}

// slot is written on success alone, so the caller's value survives a refusal or a cancel.
bool prompt_armour_slot(const char* prompt, int& slot, int operation)
{
    if (inv_count() < 1)
    {
        stock_message(STOCK_UNCARRYING);
        return false;
    }
    if (you.duration[DUR_BERSERKER])
    {
        stock_message(STOCK_TOO_BERSERK);
        return false;
    }
    // With equip_unequip on, 'T' offers unworn armour too, since takeoff_armour then puts an
    // unworn piece on.
    const int selector =
        operation == 'T' && !options.equip_unequip ? int(SELECT_WORN_ARMOUR) : int(OBJ_ARMOUR);
    const int chosen = choose_inventory_item(prompt, 0, selector, true, options.auto_list, true, 0,
                                             -1, nullptr, operation);
    if (report_prompt_cancel(chosen))
        return false;
    if (chosen < 0)
        return false;
    slot = chosen;
    return true;
}

void wear_command(int slot)
{
    if (you.attribute[ATTR_CURRENT_FORM] == TRAN_BAT)
    {
        mpr("You can't wear anything in your present form.");
        return;
    }
    if (slot == -1 && !prompt_armour_slot("Wear which item?", slot, 'W'))
        return;
    if (!valid_pack_slot(slot))
    {
        mpr("You don't have any such object.");
        return;
    }
    // A worn piece is tested as a removal, because wear_armour may turn the request into taking it
    // off.
    if (equip_change_is_safe(you.inv[slot], item_is_worn(slot), false))
        wear_armour(slot, false);
}

static bool wear_or_refuse(int slot, bool quiet)
{
    auto refuse = [quiet](const std::string& why)
    {
        // A refusal may name an item, inscription and all.
        if (!quiet)
            mpr_literal(why);
        return false;
    };
    if (!valid_pack_slot(slot))
        return refuse("You don't have any such object.");
    const item_record& item = you.inv[slot];
    if (!can_wear_armour(item, !quiet, false))
        return false;
    if (you.equip[EQ_WEAPON] == slot)
        return refuse("You are wielding that object!");
    if (item_is_worn(slot))
    {
        if (options.equip_unequip)
            return !takeoff_armour(slot);
        mpr("You're already wearing that object!");
        return false;
    }

    const int eq = get_armour_slot(item);
    if (eq == EQ_SHIELD)
        if (const item_record* weapon = you.weapon(0))
            if (weapon_blocks_shield(*weapon, &item))
                return refuse("You'd need three hands to do that!");

    int cloak = -1;
    // Both curses are looked at before the cloak is touched: with cursed armour beneath, taking
    // the cloak off would gain nothing. If the cloak's removal is already at the front of the
    // queue, cloak stays -1 and this call neither removes it nor puts it back.
    if (eq == EQ_BODY_ARMOUR && you.equip[EQ_CLOAK] != -1 && !cloak_removal_queued())
    {
        const int body = you.equip[EQ_BODY_ARMOUR];
        if (body != -1 && item_cursed(you.inv[body]))
            return refuse(stuck_to_body(you.inv[body]));
        if (item_cursed(you.inv[you.equip[EQ_CLOAK]]))
            return refuse("Your cloak prevents you from wearing the armour.");
        // Whatever this queues stays queued when a later step refuses.
        cloak = you.equip[EQ_CLOAK];
        if (!takeoff_armour(cloak))
            return false;
    }

    // Clears the piece's own slot. For body armour, takeoff_armour finds the cloak removal queued
    // above at the front of the queue, so it queues the old armour alone.
    if (eq >= EQ_CLOAK && eq <= EQ_BODY_ARMOUR && you.equip[eq] != -1
        && !takeoff_armour(you.equip[eq]))
    {
        return false;
    }

    if (!equip_change_is_safe(item, false, false))
        return false;

    you.turn_is_over = true;
    // The new piece goes in behind the removals, and the cloak behind the piece, with one turn
    // whatever armour_equip_delay would give for it.
    queue_delay(DELAY_ARMOUR_ON, armour_equip_delay(item), slot);
    if (cloak != -1)
        queue_delay(DELAY_ARMOUR_ON, 1, cloak);
    return true;
}

static bool takeoff_or_refuse(int slot)
{
    if (!valid_pack_slot(slot) || you.inv[slot].base_type != OBJ_ARMOUR)
    {
        mpr("You aren't wearing that!");
        return false;
    }
    if (you.duration[DUR_BERSERKER])
    {
        stock_message(STOCK_TOO_BERSERK);
        return false;
    }
    const item_record& item = you.inv[slot];
    const int eq = get_armour_slot(item);
    // A melded piece still holds its equipment slot, so item_is_worn alone would let it through.
    if (!item_usable_in_form(item) && you.equip[eq] == slot)
    {
        mpr_literal(item_name(item, DESC_CAP_YOUR) + " is melded into your body!");
        return false;
    }
    if (!item_is_worn(slot))
    {
        // wear_or_refuse hands a worn piece to takeoff_armour and this hands an unworn one back.
        // Both ask item_is_worn, so a request cannot bounce between them.
        if (options.equip_unequip)
            return wear_armour(slot, true);
        mpr("You aren't wearing that object!");
        return false;
    }
    if (item_cursed(item))
    {
        mpr_literal(stuck_to_body(item));
        return false;
    }
    if (!equip_change_is_safe(item, true, false))
        return false;

    int cloak = -1;
    if (eq == EQ_BODY_ARMOUR)
    {
        // When wear_or_refuse has just queued the cloak's removal this is skipped, cloak stays -1,
        // and the wearing side puts the cloak back. On a plain removal the cloak comes off here
        // and goes on again after the armour.
        if (you.equip[EQ_CLOAK] != -1 && !cloak_removal_queued())
        {
            if (item_cursed(you.inv[you.equip[EQ_CLOAK]]))
            {
                mpr("Your cloak prevents you from removing the armour.");
                return false;
            }
            cloak = you.equip[EQ_CLOAK];
            if (!takeoff_armour(cloak))
                return false;
        }
    }
    else if (you.equip[eq] != slot)
    {
        mpr("You aren't wearing that!");
        return false;
    }

    you.turn_is_over = true;
    queue_delay(DELAY_ARMOUR_OFF, armour_equip_delay(item), slot);
    if (cloak != -1)
        queue_delay(DELAY_ARMOUR_ON, 1, cloak);
    return true;
}

// A refusal ends a repeated command.
static bool stop_repetition_unless(bool done)
{
    // A refusal after the turn was spent, as when the cloak's removal was queued before a later
    // step refused, leaves the repetition running.
    if (!done && !you.turn_is_over)
        yorel_state.stop_cmd_repetition();
    return done;
}

bool wear_armour(int slot, bool quiet)
{
    return stop_repetition_unless(wear_or_refuse(slot, quiet));
}

bool takeoff_armour(int slot) { return stop_repetition_unless(takeoff_or_refuse(slot)); }

// Reads the piece from the pack, so the slot must still hold it. The equipment slot itself is not
// cleared here.
void unwear_armour_effects(int slot)
{
    you.redraw_armour_class = true;
    you.redraw_evasion = true;
    const item_record& item = you.inv[slot];
    switch (get_armour_ego_type(item))
    {
    case SPARM_RUNNING:
        mpr("You feel rather sluggish.");
        break;
    case SPARM_FIRE_RESISTANCE:
        mpr("\"Was it this warm in here before?\"");
        break;
    case SPARM_COLD_RESISTANCE:
        mpr("You catch a bit of a chill.");
        break;
    case SPARM_POISON_RESISTANCE:
        // Another source may still give the resistance, so the loss is told just when none
        // remains. Seeing invisible is handled the same way.
        if (!player_res_poison())
            mpr("You feel less healthy.");
        break;
    case SPARM_SEE_INVISIBLE:
        if (!player_see_invisible())
            mpr("You feel less perceptive.");
        break;
    case SPARM_DARKNESS:
        // A running invisibility is cut to 1 rather than cleared, and the test keeps this from
        // starting one that was not running. Levitation below follows the same rule.
        if (you.duration[DUR_INVIS])
            you.duration[DUR_INVIS] = 1;
        break;
    case SPARM_STRENGTH:
        modify_stat_by_item(STAT_STR, -3, false, item, true);
        break;
    case SPARM_DEXTERITY:
        modify_stat_by_item(STAT_DEX, -3, false, item, true);
        break;
    case SPARM_INTELLIGENCE:
        modify_stat_by_item(STAT_INT, -3, false, item, true);
        break;
    case SPARM_PONDEROUSNESS:
        mpr("That put a bit of spring back into your step.");
        break;
    case SPARM_LEVITATION:
        if (you.duration[DUR_LEVITATION])
            you.duration[DUR_LEVITATION] = 1;
        break;
    case SPARM_MAGIC_RESISTANCE:
        mpr("You feel less resistant to magic.");
        break;
    case SPARM_PROTECTION:
        mpr("You feel less protected.");
        break;
    case SPARM_STEALTH:
        mpr("You feel less stealthy.");
        break;
    case SPARM_RESISTANCE:
        mpr("You feel hot and cold all over.");
        break;
    case SPARM_POSITIVE_ENERGY:
        mpr("You feel vulnerable.");
        break;
    case SPARM_ARCHMAGI:
        mpr("You feel strangely numb.");
        break;
    default:
        break;
    }
    // Stands outside the switch because a random artefact's properties end whichever ego case was
    // taken.
    if (is_random_artefact(item))
        artefact_property_loss_messages(item);
}

void armour_wear_effects(int slot) { finish_wearing_armour(slot); }
