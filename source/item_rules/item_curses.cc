/*
 * Puts a curse on an item and then passes on its side effects: the message, the known-curse flag,
 * the chaos god's interest and the weapon display. An item that is already cursed causes none of
 * them.
 */
#include "item_rules/item_curses.h"

#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "player/player.h"
#include "religion/xom.h"

REVISION("$Rev: 10470 $");

static bool in_player_pack(const item_record& item) { return item.pos == ITEM_IN_INVENTORY; }

static bool is_wielded_by_player(const item_record& item)
{
    return in_player_pack(item) && item.link == you.equip[EQ_WEAPON];
}

void do_curse_item(item_record& item, bool quiet)
{
    if (item_cursed(item))
        return;

    if (!quiet)
    {
        mpr_literal(format_whole("Your %s glows black for a moment.",
                                 item_name(item, DESC_PLAIN, false, false, true).c_str()));
        // Only an announced curse is marked as known; a quiet one leaves this flag as it was.
        item.flags |= ISFLAG_CURSE_KNOWN;
    }
    set_item_cursed(item);

    // Items outside the pack are cursed as well, but stir no interest.
    if (!in_player_pack(item))
        return;
    // The chaos god enjoys a curse most on what the player has on.
    if (!item_is_equipped(item))
        raise_xom_interest(64, 0, false);
    else if (item.base_type == OBJ_ARMOUR
             && (get_armour_slot(item) == EQ_CLOAK || get_armour_slot(item) == EQ_GLOVES))
        raise_xom_interest(256, 0, false);
    else
    {
        // Other equipment lands here, between the 64 of an item merely carried and the 256 of a
        // cloak or gloves.
        raise_xom_interest(128, 0, false);
        if (is_wielded_by_player(item))
            you.redraw_weapon = true;
    }
}
