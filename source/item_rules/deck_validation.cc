/*
 * Acts on what repair_deck reports about a deck: a lost deck is taken from the pack or the floor,
 * a repaired one is offered to the player, and otherwise the deck may be used. The result runs
 * against what the name suggests, true meaning stop, and after a loss the caller's reference must
 * no longer be used as a deck.
 */
#include "item_rules/deck_validation.h"

#include <ostream>

#include "foundation/message_channel.h"
#include "foundation/message_stream.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "item_rules/pack_quantity.h"
#include "item_rules/wield.h"
#include "items/decks.h"
#include "items/item_record.h"
#include "items/items.h"
#include "player/player.h"
#include "religion/conduct.h"
#include "world/env.h"

REVISION("$Rev: 10819 $");

// A broken deck leaves the game: the wielded one is unwielded first.
static void lose_deck(item_record& deck)
{
    std::ostream& diag = channel_stream(MSGCH_DIAGNOSTICS);
    diag << std::endl
         << "A swarm of software bugs snatches the deck from you and whisks it away." << std::endl;

    if (&deck >= &you.inv[0] && &deck < &you.inv[0] + ENDOFPACK)
    {
        const int slot = static_cast<int>(&deck - &you.inv[0]);
        if (you.equip[EQ_WEAPON] == slot)
            unwield_effects(true);
        reduce_inventory_quantity(slot, 1);
    }
    else if (&deck >= &mitm[0] && &deck < &mitm[0] + MAX_ITEMS)
        destroy_item(static_cast<int>(&deck - &mitm[0]));
    apply_god_conduct(CONDUCT_CARDS, 1, true);
}

bool validate_deck(item_record& deck)
{
    switch (repair_deck(deck))
    {
    case DECK_NOT_A_DECK:
        return true;
    case DECK_LOST:
        lose_deck(deck);
        return true;
    case DECK_REPAIRED:
        // No is the default answer, and declining also ends a repeated command, so the repetition
        // does not run on without a deck.
        if (!yesno("Problems might not have been completely fixed; still use deck?", true, 'n',
                   true, true, false))
        {
            stop_repetition_no_turn(yorel_state);
            return true;
        }
        return false;
    default:
        return false;
    }
}
