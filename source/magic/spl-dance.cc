#include "magic/spl-dance.h"

#include <algorithm>
#include <string>

#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/item_use.h"
#include "items/item_slots.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "items/randart.h"
#include "magic/spl-summon.h"
#include "monsters/monster_type.h"
#include "monsters/monsters.h"
#include "player/burden.h"
#include "player/player.h"
#include "player/player_words.h"
#include "world/env.h"

REVISION("$Rev: 10531 $");

static bool weapon_can_dance(int slot)
{
    if (slot == -1)
        return false;
    const item_record& item = you.inv[slot];
    return item.base_type == OBJ_WEAPONS && !is_range_weapon(item) && !is_fixed_artefact(item);
}

// The dancing item: a full copy of the wielded one, one of it, held by the
// monster and marked as thrown by the player.
static void hand_over(int dest, const item_record& wielded, int midx)
{
    item_record& item = mitm[dest];
    item = wielded;
    item.quantity = 1;
    item.set_holding_monster(midx);
    item.flags |= ISFLAG_THROWN;
}

bool cast_weapon_dance(int power, bool force_hostile, int god)
{
    const int abj = std::min(6, 2 + random2(power) / 5);
    const int slot = you.equip[EQ_WEAPON];
    const bool can_dance = weapon_can_dance(slot);

    // The slot is reserved whether or not the weapon can dance.
    const int dest = get_item_slot(50);
    bool danced = false;
    if (can_dance && dest != NON_ITEM)
    {
        mitm[dest] = you.inv[slot];
        const bool hostile = force_hostile || item_cursed(you.inv[slot]);
        const placement_request request =
            summon_request(MONS_DANCING_WEAPON, hostile ? BEH_HOSTILE : BEH_FRIENDLY, abj,
                           SPELL_TUKIMAS_DANCE, 0, god);
        const int midx = place_summon(request, true);
        if (midx != -1)
        {
            unwield_effects(true);
            // The hand is empty even when unwielding refused its own part
            // (a berserk player): the weapon is gone from it.
            you.equip[EQ_WEAPON] = -1;
            you.redraw_weapon = true;

            // Copied again, so that what unwielding changed is carried over.
            hand_over(dest, you.inv[slot], midx);
            mpr_literal(format_whole("%s dances into the air!",
                                     item_name(you.inv[slot], DESC_CAP_YOUR).c_str()));
            you.inv[slot].quantity = 0;

            monsters& mon = menv[midx];
            const int given = mon.inv[MSLOT_WEAPON];
            if (given != NON_ITEM && given != dest)
                destroy_item(given);
            mon.inv[MSLOT_WEAPON] = static_cast<short>(dest);
            mon.colour = mitm[dest].colour;
            update_burden_state();
            danced = true;
        }
    }

    if (!danced)
    {
        if (dest != NON_ITEM)
            destroy_item(dest);
        if (slot == -1)
            mpr_printf("Your %s twitch.", your_hand(true).c_str());
        else
            mpr_literal(format_whole("%s vibrates crazily for a second.",
                                     item_name(you.inv[slot], DESC_CAP_YOUR).c_str()));
    }
    return danced;
}
