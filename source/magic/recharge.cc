/*
 * Recharges one pack item, given by slot or chosen at a prompt. The entry function loops until the
 * slot holds something rechargeable, then passes the item by its base type to a helper for
 * weapons, wands or rods, which changes it in place and reports the outcome.
 */
#include "magic/recharge.h"
#include "items/item_choice.h"

#include <algorithm>
#include <cstdio>

#include "config/options.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/enchant.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "player/player.h"
#include "player/stock_messages.h"

REVISION("$Rev: 10531 $");

// A rod's charge capacity never rises above this (in hundredths).
static const int MAX_ROD_CHARGE = 1700;

static bool recharge_weapon(item_record& weapon)
{
    if (weapon_brand_of(weapon) != SPWPN_ELECTROCUTION)
    {
        stock_message(STOCK_NOTHING_HAPPENS);
        return false;
    }
    if (!enchant_weapon_effect(1, false, weapon))
        return false;
    you.redraw_weapon = true;
    if (!has_ident_flags(weapon, ISFLAG_TYPE_KNOWN))
        set_item_ident_flags(weapon, ISFLAG_TYPE_KNOWN);
    return true;
}

static bool recharge_wand(item_record& wand)
{
    // The cap is three times the kind's charge value. With a value of 8 the cap is 24: a wand at 3
    // reaches 14 on a roll of 10, and a roll of 21 gives 25, cut to 24.
    const int most = 3 * wand_charge_value(wand.sub_type);
    int charges = std::min(wand.plus + 1 + random2avg(most - 2, 3), most);
    // A wand already above the cap keeps its charges instead of being cut down to it. It merely
    // flickers, but the function still returns true.
    if (charges <= wand.plus)
        charges = wand.plus;
    const bool charged = charges > wand.plus;

    char suffix[200] = "";
    if (charged && has_ident_flags(wand, ISFLAG_PLUSES_KNOWN))
        std::snprintf(suffix, sizeof(suffix), " and now has %d charge%s", charges,
                      charges == 1 ? "" : "s");
    mpr_literal(format_whole("%s %s for a moment%s.", item_name(wand, DESC_CAP_YOUR).c_str(),
                             charged ? "glows" : "flickers", suffix));

    wand.plus = static_cast<int16_t>(charges);
    wand.plus2 = charged ? -3 : -4;
    you.redraw_weapon = true;
    return true;
}

static bool recharge_rod(item_record& rod)
{
    bool changed = false;
    if (rod.plus2 < MAX_ROD_CHARGE)
    {
        // Capacity grows by 100 up to the cap, so 1650 becomes 1700. A rod at full capacity can
        // still be refilled below; only one that is also fully charged returns false.
        rod.plus2 = static_cast<int16_t>(std::min(rod.plus2 + 100, MAX_ROD_CHARGE));
        changed = true;
    }
    if (rod.plus < rod.plus2)
    {
        rod.plus = rod.plus2;
        changed = true;
    }
    if (!changed)
        return false;
    mpr_literal(format_whole("%s glows for a moment.", item_name(rod, DESC_CAP_YOUR).c_str()));
    you.redraw_weapon = true;
    return true;
}

bool recharge_item(int slot)
{
    for (;;)
    {
        if (slot == -1)
            slot = choose_inventory_item("Charge which item?", 0, SELECT_RECHARGEABLE);
        if (report_prompt_cancel(slot) || slot < 0)
            return false;
        ASSERT(slot < ENDOFPACK);
        if (item_is_rechargeable(you.inv[slot], true, true))
            break;
        mpr("Choose an item to recharge, or Esc to abort.");
        if (options.auto_list)
            more_prompt();
        // Forces the prompt on the next pass, even when the unsuitable slot came from the caller.
        slot = -1;
    }

    item_record& item = you.inv[slot];
    if (item.base_type == OBJ_WEAPONS)
        return recharge_weapon(item);
    if (item.base_type == OBJ_WANDS)
        return recharge_wand(item);
    // Relies on the check in the loop having let through nothing but weapons, wands and rods.
    return recharge_rod(item);
}
