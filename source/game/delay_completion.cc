/*
 * Applies the results of a finished multi-turn action to the player, the pack and the floor.
 * apply_delay_completion picks a handler by the entry's type, and that type also decides what
 * parm1 and parm2 mean: a pack slot for armour, a place and an index for blood drinking. The
 * armour and feeding handlers check the index and the item again before changing anything, and
 * return early if they no longer fit. Their changes go straight into the shared you and mitm
 * records.
 */
#include "game/delay_completion.h"

#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "game/delay.h"
#include "game/stairs.h"
#include "items/drop.h"
#include "items/item_record.h"
#include "items/item_use.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "monsters/mon-util.h"
#include "monsters/monster_type.h"
#include "player/butcher.h"
#include "player/eating.h"
#include "player/player.h"
#include "player/vampire_feed.h"
#include "religion/religion.h"
#include "world/env.h"

REVISION("$Rev: 10560 $");

// The last drink of a corpse, and what is left of it.
static void finish_vampire_feeding(const delay_queue_entry& entry)
{
    // The message and the conduct come before the checks below, so they happen even when the
    // corpse is no longer there.
    mpr("You finish drinking.");
    apply_god_conduct(DID_DRINK_BLOOD, 8, true);
    const bool in_pack = entry.parm1 == 1;
    const int index = entry.parm2;
    // The limit follows the array that will be indexed: ENDOFPACK for you.inv when parm1 is 1,
    // MAX_ITEMS for mitm otherwise.
    if (in_pack ? index < 0 || index >= ENDOFPACK : index < 0 || index >= MAX_ITEMS)
        return;
    item_record& corpse = in_pack ? you.inv[index] : mitm[index];
    if (!is_valid_item(corpse) || corpse.base_type != OBJ_CORPSES)
        return;
    // Copied now because corpse is a reference to a record that the steps below alter or use up,
    // and the orc test at the end still needs the kind.
    const int type = corpse.plus;
    vampire_blood_effect(corpse, 1);
    // The one in three roll is made only for kinds that leave a skeleton; in all other cases one
    // corpse is taken from the pack or floor stack.
    if (mons_type_leaves_skeleton(type) && one_chance_in(3))
        turn_corpse_into_skeleton(corpse);
    else if (in_pack)
        reduce_inventory_quantity(index, 1);
    else
        dec_floor_item_quantity(index, 1);
    if (type == MONS_ORC)
        apply_god_conduct(DID_DESECRATE_ORCISH_REMAINS, 2, true);
}

void finish_wearing_armour(int slot)
{
    // Interim: see the header.
    if (slot < 0 || slot >= ENDOFPACK || !is_valid_item(you.inv[slot]))
        return;
    const item_record& armour = you.inv[slot];
    if (armour.base_type != OBJ_ARMOUR)
        return;
    const int eq = get_armour_slot(armour);
    // A negative result means no equipment slot, and using it would index before the start of
    // you.equip.
    if (eq < 0)
        return;
    you.equip[eq] = slot;
    armour_wear_effects(slot);
    you.redraw_armour_class = true;
    you.redraw_evasion = true;
}

// The armour in the pack slot is off: its equipment slot empties (body
// armour always; the other armour slots only while they hold this item).
static void finish_taking_off_armour(int slot)
{
    if (slot < 0 || slot >= ENDOFPACK || !is_valid_item(you.inv[slot]))
        return;
    mpr_printf("You finish taking off %s.", item_name(you.inv[slot], DESC_NOCAP_YOUR).c_str());
    // Slots hold pack indices, so -1 marks an empty one; 0 is a valid pack slot.
    if (you.equip[EQ_BODY_ARMOUR] == slot)
        you.equip[EQ_BODY_ARMOUR] = -1;
    for (int eq = EQ_CLOAK; eq <= EQ_SHIELD; ++eq)
        if (you.equip[eq] == slot)
            you.equip[eq] = -1;
    // Runs after the equipment slots are emptied, so the effects see the armour as no longer worn.
    unwear_armour_effects(slot);
    you.redraw_armour_class = true;
    you.redraw_evasion = true;
}

bool apply_delay_completion(const delay_queue_entry& entry)
{
    // Interim: see the header.
    switch (entry.type)
    {
    case DELAY_EAT:
        finish_eating_messages(entry.parm1, entry.parm2);
        break;
    case DELAY_VAMPIRE_FEED:
        finish_vampire_feeding(entry);
        break;
    case DELAY_ARMOUR_ON:
        finish_wearing_armour(entry.parm1);
        break;
    case DELAY_ARMOUR_OFF:
        finish_taking_off_armour(entry.parm1);
        break;
    case DELAY_WEAPON_SWAP:
        restore_weapon_after_butchering(entry.parm1);
        break;
    case DELAY_DROP_ITEM:
        drop_item(entry.parm1, entry.parm2);
        break;
    case DELAY_ASCENDING_STAIRS:
        go_upstairs(0, 0);
        break;
    case DELAY_DESCENDING_STAIRS:
        go_downstairs(entry.parm1, 0, 0);
        break;
    // Kinds without a case change nothing, yet still return true like the rest.
    default:
        break;
    }
    return true;
}

void handle_interrupted_swap(bool, bool, bool)
{
    // Interim: see the header.
}
