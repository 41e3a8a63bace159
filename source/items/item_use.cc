#include "items/item_use.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/debug.h"
#include "foundation/interim_log.h"
#include "foundation/message.h"
#include "foundation/store.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "game/bloodstains.h"
#include "game/delay.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "monsters/mon-util.h"
#include "monsters/species.h"
#include "player/player.h"
#include "player/quiver.h"
#include "player/transform.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10470 $");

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

bool can_bottle_blood_from_corpse(int monster_type)
{
    if (you.species != SP_VAMPIRE || you.experience_level <= 5
        || !mons_type_has_blood(monster_type))
    {
        return false;
    }
    const int kind = mons_type_corpse_kind(monster_type);
    return kind == CHUNK_CLEAN || kind == CHUNK_CONTAMINATED;
}

int num_blood_potions_from_corpse(int monster_type, int corpse_effect)
{
    const int weight_steps = mons_type_weight(monster_type) / 150 / 3;
    int potions = diminishing_value(weight_steps, 2, 2, 6, 6);
    const int kind = corpse_effect == -1 ? mons_type_corpse_kind(monster_type) : corpse_effect;
    if (kind == CHUNK_CONTAMINATED)
        potions /= 2;
    return std::max(potions, 1);
}

void splash_blood_at(const coord_def& where, int, int amount, bool spatter, bool smell_alert)
{
    // Interim: see the header.
    bloodify_cell(where, amount, spatter, smell_alert);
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

static void note_slot_call(const char* name, int slot)
{
    note_interim_call(std::string(name) + "(" + std::to_string(slot) + ")");
}

void examine_object() { note_interim_call("examine_object()"); }

bool evoke_command(int slot)
{
    note_slot_call("evoke_command", slot);
    return false;
}

void throw_command(int slot) { note_slot_call("throw_command", slot); }

void fire_command() { note_interim_call("fire_command()"); }

void zap_wand(int slot) { note_slot_call("zap_wand", slot); }

void drink_command(int slot) { note_slot_call("drink_command", slot); }

void read_scroll(int slot) { note_slot_call("read_scroll", slot); }

void inscribe_item() { note_interim_call("inscribe_item()"); }

int cycle_quiver_candidate(int slot, int step)
{
    std::vector<int> order;
    if (you.quiver)
        you.quiver->fire_order(order);
    if (order.empty())
        return -1;
    const auto here = std::find(order.begin(), order.end(), slot);
    if (here == order.end())
        return step > 0 ? order.front() : order.back();
    const int n = static_cast<int>(order.size());
    const int at = static_cast<int>(here - order.begin());
    return order[((at + step) % n + n) % n];
}

bool is_next_quivered_item(const item_record& item)
{
    return item.pos == ITEM_IN_INVENTORY && item.link == quiver_next_item(you.quiver, nullptr);
}

void turn_corpse_into_skeleton(item_record& corpse)
{
    // Interim: see the header.
    ASSERT(corpse.base_type == OBJ_CORPSES && corpse.sub_type == CORPSE_BODY);
    corpse.sub_type = CORPSE_SKELETON;
    corpse.colour = LIGHTGREY;
}

void noisy_weapon_speech()
{
    // Interim: see the header.
    note_interim_call("noisy_weapon_speech()");
}

static void use_up_corpse(item_record& corpse, bool leave_skeleton, const char* call)
{
    note_interim_call(call);
    if (leave_skeleton)
        turn_corpse_into_skeleton(corpse);
    else if (&corpse >= &mitm[0] && &corpse < &mitm[0] + MAX_ITEMS)
    {
        // A level corpse leaves its cell's chain; an emptied record left in
        // the chain would break every walk of that stack.
        destroy_item(static_cast<int>(&corpse - &mitm[0]));
    }
    else
        corpse.quantity = 0;
}

void butcher_corpse_to_chunks(item_record& corpse)
{
    // Interim: see the header.
    use_up_corpse(corpse, false, "butcher_corpse_to_chunks");
}

void butcher_corpse_to_skeleton(item_record& corpse)
{
    // Interim: see the header.
    use_up_corpse(corpse, true, "butcher_corpse_to_skeleton");
}

void bottle_corpse_blood(item_record& corpse)
{
    // Interim: see the header.
    use_up_corpse(corpse, false, "bottle_corpse_blood");
}

void bottle_corpse_blood_to_skeleton(item_record& corpse)
{
    // Interim: see the header.
    use_up_corpse(corpse, true, "bottle_corpse_blood_to_skeleton");
}

void remove_oldest_blood_potions(int slot, int amount, bool)
{
    // Interim: see the header.
    ASSERT(slot >= 0 && slot < ENDOFPACK);
    item_record& potion = you.inv[slot];
    ASSERT(is_valid_item(potion));
    ASSERT(potion.base_type == OBJ_POTIONS);
    ASSERT(amount > 0);
    ASSERT(amount <= potion.quantity);
    note_interim_call("remove_oldest_blood_potions(" + std::to_string(slot) + ","
                      + std::to_string(amount) + ")");

    for (int i = 0; i < ENDOFPACK; ++i)
    {
        item_record& decay = you.inv[i];
        if (i == slot || !is_valid_item(decay) || decay.base_type != OBJ_POTIONS
            || decay.sub_type != POT_DECAY)
            continue;
        if (amount == potion.quantity)
        {
            if (you.equip[EQ_WEAPON] == slot)
                you.equip[EQ_WEAPON] = -1;
            potion.clear();
        }
        else
            potion.quantity = static_cast<int16_t>(potion.quantity - amount);
        decay.quantity = static_cast<int16_t>(decay.quantity + amount);
        return;
    }
    if (amount == potion.quantity)
    {
        potion.sub_type = POT_DECAY;
        potion.flags &= ~0xFu;
        potion.props.erase("timer");
        return;
    }
    potion.quantity = static_cast<int16_t>(potion.quantity - amount);
    for (int i = 0; i < ENDOFPACK; ++i)
    {
        item_record& fresh = you.inv[i];
        if (is_valid_item(fresh))
            continue;
        fresh.clear();
        fresh.base_type = OBJ_POTIONS;
        fresh.sub_type = POT_DECAY;
        fresh.quantity = static_cast<int16_t>(amount);
        fresh.plus = potion.plus;
        fresh.colour = potion.colour;
        fresh.link = static_cast<int16_t>(i);
        fresh.pos = coord_def(-1, -1);
        return;
    }
}
