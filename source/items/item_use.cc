#include "items/item_use.h"

#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/store.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "game/delay.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "player/player.h"
#include "player/quiver.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10470 $");

bool can_wear_armour(const item_record& item, bool verbose, bool)
{
    if (item.base_type != OBJ_ARMOUR)
        return false;
    return armour_suits_body(item, !verbose);
}

void unwield_effects(bool)
{
    // Interim: see the header.
}

bool wield_command(bool, int slot, bool show_wield_msg, bool)
{
    // Interim: see the header.
    if (slot != SLOT_BARE_HANDS)
        return false;
    const int held = you.equip[EQ_WEAPON];
    if (held == -1)
        return true;
    if (item_cursed(you.inv[held]))
    {
        mpr("You can't let go of it!");
        return false;
    }
    unwield_effects(show_wield_msg);
    you.equip[EQ_WEAPON] = -1;
    you.redraw_weapon = true;
    if (show_wield_msg)
        stock_message(STOCK_EMPTY_HANDED);
    you.turn_is_over = true;
    return true;
}

bool remove_jewellery(int slot)
{
    // Interim: see the header.
    const item_record& item = you.inv[slot];
    if (item_cursed(item))
    {
        mpr("It's stuck to you!");
        return false;
    }
    for (int eq : {EQ_LEFT_RING, EQ_RIGHT_RING, EQ_AMULET})
        if (you.equip[eq] == slot)
            you.equip[eq] = -1;
    mpr_printf("You remove %s.", item_name(item, DESC_NOCAP_YOUR).c_str());
    you.turn_is_over = true;
    return true;
}

bool takeoff_armour(int slot)
{
    // Interim: see the header.
    const item_record& item = you.inv[slot];
    if (item_cursed(item))
    {
        mpr_printf("%s is stuck to your body!", item_name(item, DESC_CAP_YOUR).c_str());
        return false;
    }
    queue_delay(DELAY_ARMOUR_OFF, 1, slot);
    you.turn_is_over = true;
    return true;
}

void merge_blood_potion_timers(item_record&, item_record&, int)
{
    // Interim: see the header.
}

void init_blood_potion_timers(item_record& stack, int age)
{
    ASSERT(is_blood_potion(stack));
    if (age == -1)
        age = stack.sub_type == POT_BLOOD ? 2500 : 500;
    stack.props.erase("timer");
    StoreVector& timer = stack.props["timer"].new_vector(SV_LONG);
    for (int i = 0; i < stack.quantity && i < VEC_MAX_SIZE; ++i)
        timer.push_back(YorelStoreValue(static_cast<int32_t>(you.num_turns + age)));
    stack.special = 0;
    ASSERT(timer.size() == stack.quantity);
}

void merge_blood_potion_stacks(item_record&, int)
{
    // Interim: see the header.
}

int check_blood_potion_timers(item_record&)
{
    return 0; // Interim: see the header.
}

void splash_blood_at(const coord_def&, int, int, bool, bool)
{
    // Interim: see the header.
}

void merfolk_start_swimming()
{
    you.redraw_evasion = true; // Interim: see the header.
}

bool can_use_merfolk_tail(bool)
{
    if (!you.airborne() && is_water_feature(grd(you.pos())))
        return true;
    return true; // Interim: see the header.
}

bool is_next_quivered_item(const item_record& item)
{
    return item.pos == ITEM_IN_INVENTORY && item.link == quiver_next_item(you.quiver, nullptr);
}
