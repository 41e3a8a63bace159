/*
 * Identifies pack items one at a time until the allowance is used up or the player cancels. The
 * spell and the scroll share the loop; the power value tells them apart, and a given slot serves
 * only the first round.
 */
#include "foundation/string_utils.h"
#include "items/item_choice.h"
#include "magic/spl-identify.h"

#include "config/options.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/item_knowledge.h"
#include "items/artefact_inscription.h"
#include "items/identify.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/randart.h"
#include "player/player.h"

REVISION("$Rev: 10660 $");

// The scroll's own kind becomes known with its first success.
static void learn_identify_scroll()
{
    if (get_type_id_state(OBJ_SCROLLS, SCR_IDENTIFY) == IDSTATE_KNOWN)
        return;
    set_type_id_state(OBJ_SCROLLS, SCR_IDENTIFY, IDSTATE_KNOWN);
    // A wielded scroll of this kind changes its displayed name too.
    const int wielded = wielded_item_slot();
    if (wielded != -1 && you.inv[wielded].base_type == OBJ_SCROLLS
        && you.inv[wielded].sub_type == SCR_IDENTIFY)
    {
        you.redraw_weapon = true;
    }
}

void cast_identify(int power, int slot)
{
    const bool scroll = power == IDENTIFY_SCROLL_POWER;
    int count = 1;
    // Four scrolls in five identify one item; the rest split evenly between two and three.
    if (scroll && one_chance_in(5))
        count = coinflip() ? 2 : 3;

    while (count > 0)
    {
        if (slot == -1)
        {
            // Cancelling gives up whatever allowance is left.
            slot = choose_inventory_item("Identify which item?", 0, SELECT_UNIDENTIFIED);
            if (report_prompt_cancel(slot) || slot < 0)
                return;
        }
        ASSERT(slot < ENDOFPACK);
        item_record& item = you.inv[slot];
        // A known item costs nothing: the slot is cleared and the player asked again with the
        // count unchanged.
        if (item_fully_identified(item))
        {
            mpr("Choose an unidentified item, or Esc to abort.");
            if (options.auto_list)
                more_prompt();
            slot = -1;
            continue;
        }

        set_item_id_state(item, IDSTATE_KNOWN);
        set_item_ident_flags(item, ISFLAG_IDENT_MASK);
        // Done after the flags are set, so the inscription is made from a fully known item.
        if (options.autoinscribe_randarts && is_random_artefact(item))
            add_artefact_inscription(item, artefact_inscription(item));

        if (scroll)
            learn_identify_scroll();

        mpr_literal(item_name(item, DESC_INVENTORY_EQUIP));
        if (slot == wielded_item_slot())
            you.redraw_weapon = true;

        if (options.auto_list && count > 1)
            more_prompt();

        --count;
        // Makes the next round prompt instead of reusing this item.
        slot = -1;
    }
}
