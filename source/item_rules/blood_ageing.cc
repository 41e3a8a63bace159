// Fresh blood coagulates once its rot turn is near, and any blood rots away
// when its turn has come: in the pack, with messages and a search for a
// stack to take the coagulated potions, and on the level, silently.
#include "item_rules/blood_ageing.h"

#include <vector>

#include "foundation/debug.h"
#include "foundation/message_literal.h"
#include "foundation/store.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/pack_quantity.h"
#include "items/blood_potions.h"
#include "items/identify.h"
#include "items/item_colour.h"
#include "items/item_record.h"
#include "items/item_slots.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "player/player.h"
#include "world/env.h"

REVISION("$Rev: 10470 $");

namespace
{
// What one look at a stack found: how many potions rot away, and the timers
// of those that coagulate, oldest first.
struct blood_changes
{
    int rot = 0;
    std::vector<int32_t> coagulating;
    int coag() const { return static_cast<int>(coagulating.size()); }
};
} // namespace

// The stack's vector as the collection left it: it may be empty for a while,
// so it is not checked again.
static StoreVector& own_timers(item_record& stack)
{
    return stack.props[BLOOD_TIMER_KEY].get_vector();
}

// Takes the changing potions' timers off the back of the vector.
static blood_changes collect_changes(item_record& blood)
{
    StoreVector& timer = blood_potion_timers(blood);
    sync_blood_potion_quantity(blood, timer.size());

    blood_changes found;
    const long now = you.num_turns;
    const bool coagulated = blood.sub_type == POT_COAGULATED_BLOOD;
    while (!timer.empty())
    {
        const long oldest = timer[timer.size() - 1].get_long();
        if (oldest > now + BLOOD_COAGULATION_TURNS || (coagulated && oldest > now))
            break;
        timer.pop_back();
        if (oldest > now)
            found.coagulating.push_back(static_cast<int32_t>(oldest));
        else
            ++found.rot;
    }
    return found;
}

// Freshest first, so a vector that only receives these stays in order.
static void write_coagulating(StoreVector& timer, const blood_changes& changes)
{
    for (auto it = changes.coagulating.rbegin(); it != changes.coagulating.rend(); ++it)
        timer.push_back(YorelStoreValue(*it));
}

static bool is_coagulated_stack(const item_record& item)
{
    return is_valid_item(item) && item.base_type == OBJ_POTIONS
           && item.sub_type == POT_COAGULATED_BLOOD;
}

// A new stack of coagulated blood with the coagulating timers.
static void make_coagulated_stack(item_record& item, const blood_changes& changes)
{
    item.base_type = OBJ_POTIONS;
    item.sub_type = POT_COAGULATED_BLOOD;
    item.quantity = static_cast<int16_t>(changes.coag());
    item.plus = item.plus2 = 0;
    item.special = 0;
    item.flags = 0;
    item_colour(item);
    item.props.clear();
    item.props.set_default_flags(SFLAG_CONST_TYPE);
    StoreVector& timer = item.props[BLOOD_TIMER_KEY].new_vector(SV_LONG);
    write_coagulating(timer, changes);
    ASSERT(timer.size() == changes.coag());
}

// Adds the coagulating potions to a coagulated stack.
static void join_coagulated_stack(item_record& target, const blood_changes& changes)
{
    StoreVector& timer = blood_potion_timers(target);
    write_coagulating(timer, changes);
    sort_blood_potion_timers(timer);
}

static bool type_known(int sub_type)
{
    return get_type_id_state(OBJ_POTIONS, sub_type) == IDSTATE_KNOWN;
}

static void print_inventory_line(const item_record& item) { mpr_literal(item_name(item, DESC_INVENTORY)); }

static int pack_slot_of(const item_record& item)
{
    const int slot = static_cast<int>(&item - &you.inv[0]);
    ASSERT(slot >= 0 && slot < ENDOFPACK);
    return slot;
}

// The stack is used up: it leaves the hand without the unwield effects.
static void remove_emptied_stack(item_record& blood, int slot)
{
    if (you.equip[EQ_WEAPON] == slot)
        you.equip[EQ_WEAPON] = -1;
    reset_item_record(blood, false);
}

// Lowers a pack stack that keeps some potions, trusting its timers.
static void lower_pack_stack(item_record& blood, int amount, bool knew_type)
{
    blood.quantity = static_cast<int16_t>(blood.quantity - amount);
    sync_blood_potion_quantity(blood, own_timers(blood).size());
    if (!knew_type)
        print_inventory_line(blood);
}

// Rotting alone. This is the way of coagulated blood, but a fresh stack
// whose timers were rebuilt, or which was not looked at in time, rots the
// same way rather than stopping the game.
static bool rot_pack_stack(item_record& blood, int slot, int rot)
{
    std::string verb = "rot%s away";
    announce_potion_stack_change(blood, rot, verb);
    blood.quantity = static_cast<int16_t>(blood.quantity - rot);
    const bool knew = type_known(blood.sub_type);
    if (!knew)
        set_type_id_state(OBJ_POTIONS, blood.sub_type, IDSTATE_KNOWN);
    if (blood.quantity > 0)
    {
        if (!knew)
            print_inventory_line(blood);
        sync_blood_potion_quantity(blood, own_timers(blood).size());
    }
    else
        remove_emptied_stack(blood, slot);
    return true;
}

bool update_blood_potions_in_pack(item_record& blood)
{
    ASSERT(is_valid_item(blood));
    ASSERT(is_blood_potion(blood));
    const int slot = pack_slot_of(blood);

    const blood_changes changes = collect_changes(blood);
    const int rot = changes.rot;
    const int coag = changes.coag();
    if (!rot && !coag)
        return false;

    you.redraw_weapon = true;
    you.redraw_quiver = true;
    if (!coag)
        return rot_pack_stack(blood, slot, rot);

    ASSERT(blood.sub_type == POT_BLOOD);
    const bool knew_coag = type_known(POT_COAGULATED_BLOOD);
    const bool knew_blood = type_known(POT_BLOOD);

    // Where the coagulated potions go is settled before anything is said:
    // a coagulated pack stack, the stack itself, a free pack slot, a
    // coagulated stack underfoot, or a new floor stack.
    int target = -1;
    for (int m = 0; m < ENDOFPACK && target == -1; ++m)
        if (m != slot && is_coagulated_stack(you.inv[m]) && blood_stack_has_room(you.inv[m], coag))
        {
            target = m;
        }
    const bool whole = target == -1 && rot + coag == blood.quantity;
    int new_slot = -1;
    if (target == -1 && !whole)
    {
        new_slot = choose_inventory_slot(blood);
        if (new_slot < 0 || new_slot >= ENDOFPACK || is_valid_item(you.inv[new_slot]))
            new_slot = -1;
    }
    int floor_target = NON_ITEM;
    int new_floor = NON_ITEM;
    if (target == -1 && !whole && new_slot == -1)
    {
        for (item_stack_iter si(you.pos()); si; ++si)
            if (is_coagulated_stack(*si) && blood_stack_has_room(*si, coag))
            {
                floor_target = si.link();
                break;
            }
        if (floor_target == NON_ITEM)
            new_floor = get_item_slot(50);
        if (floor_target == NON_ITEM && new_floor == NON_ITEM)
        {
            // Nowhere to put them: the coagulating potions stay fresh in
            // their stack with their own timers, and only the rotted ones
            // go, so the count and the timers stay in step.
            StoreVector& timer = own_timers(blood);
            write_coagulating(timer, changes);
            sort_blood_potion_timers(timer);
            if (!rot)
                return false;
            blood.quantity = static_cast<int16_t>(blood.quantity - rot);
            sync_blood_potion_quantity(blood, timer.size());
            return true;
        }
    }

    std::string verb = "coagulate%s";
    announce_potion_stack_change(blood, coag, verb);
    set_type_id_state(OBJ_POTIONS, POT_BLOOD, IDSTATE_KNOWN);
    set_type_id_state(OBJ_POTIONS, POT_COAGULATED_BLOOD, IDSTATE_KNOWN);

    if (target != -1)
    {
        item_record& receiver = you.inv[target];
        blood_potion_timers(receiver);
        if (rot + coag == blood.quantity)
            remove_emptied_stack(blood, slot);
        else
            lower_pack_stack(blood, rot + coag, knew_blood);
        join_coagulated_stack(receiver, changes);
        receiver.quantity = static_cast<int16_t>(receiver.quantity + coag);
        ASSERT(own_timers(receiver).size() == receiver.quantity);
        if (!knew_coag)
            print_inventory_line(receiver);
        return rot > 0;
    }

    if (whole)
    {
        StoreVector& timer = own_timers(blood);
        ASSERT(timer.empty());
        blood.sub_type = POT_COAGULATED_BLOOD;
        item_colour(blood);
        write_coagulating(timer, changes);
        blood.quantity = static_cast<int16_t>(blood.quantity - rot);
        sync_blood_potion_quantity(blood, timer.size());
        if (!knew_coag)
            print_inventory_line(blood);
        return rot > 0;
    }

    if (new_slot != -1)
    {
        item_record& item = you.inv[new_slot];
        item.clear();
        make_coagulated_stack(item, changes);
        item.pos = coord_def(-1, -1);
        item.link = static_cast<int16_t>(new_slot);
        item.slot = index_to_letter(new_slot);
        lower_pack_stack(blood, rot + coag, knew_blood);
        if (!knew_coag)
            print_inventory_line(item);
        return rot > 0;
    }

    if (floor_target != NON_ITEM)
    {
        join_coagulated_stack(mitm[floor_target], changes);
        inc_mitm_item_quantity(floor_target, coag);
        reduce_inventory_quantity(slot, rot + coag);
        sync_blood_potion_quantity(blood, own_timers(blood).size());
        if (!knew_blood)
            print_inventory_line(blood);
        return true;
    }

    make_coagulated_stack(mitm[new_floor], changes);
    copy_item_to_cell(new_floor, you.pos());
    lower_pack_stack(blood, rot + coag, knew_blood);
    return true;
}

void update_blood_potions_on_floor(int obj)
{
    ASSERT(obj >= 0 && obj < MAX_ITEMS);
    item_record& blood = mitm[obj];
    ASSERT(is_valid_item(blood));
    ASSERT(is_blood_potion(blood));

    const blood_changes changes = collect_changes(blood);
    const int rot = changes.rot;
    const int coag = changes.coag();
    if (!rot && !coag)
        return;

    // Rotting alone, fresh blood too: a stack left long enough rots without
    // coagulating first.
    if (!coag)
    {
        dec_floor_item_quantity(obj, rot);
        return;
    }

    ASSERT(blood.sub_type == POT_BLOOD);
    const bool held = blood.held_by_monster();
    if (!held)
    {
        ASSERT(blood.pos.x >= 0 && blood.pos.y >= 0);
        for (item_stack_iter si(blood.pos); si; ++si)
        {
            if (si.link() == obj || !is_coagulated_stack(*si) || !blood_stack_has_room(*si, coag))
            {
                continue;
            }
            join_coagulated_stack(*si, changes);
            inc_mitm_item_quantity(si.link(), coag);
            dec_floor_item_quantity(obj, rot + coag);
            return;
        }
    }

    if (rot + coag == blood.quantity)
    {
        StoreVector& timer = own_timers(blood);
        ASSERT(timer.empty());
        blood.sub_type = POT_COAGULATED_BLOOD;
        item_colour(blood);
        write_coagulating(timer, changes);
        if (rot)
            dec_floor_item_quantity(obj, rot);
        sync_blood_potion_quantity(blood, timer.size());
        return;
    }

    const monsters* holder = held ? blood.holding_monster() : nullptr;
    const coord_def where = holder ? holder->pos() : blood.pos;
    // With this reserve no level item is given up to free a slot.
    const int index = in_bounds(where) ? get_item_slot(20) : NON_ITEM;
    if (index == NON_ITEM)
    {
        // No room for a new stack: the coagulating potions stay fresh with
        // their timers, and only the rotted ones go.
        StoreVector& timer = own_timers(blood);
        write_coagulating(timer, changes);
        sort_blood_potion_timers(timer);
        if (rot)
            dec_floor_item_quantity(obj, rot);
        return;
    }

    int placed = index;
    make_coagulated_stack(mitm[index], changes);
    copy_item_to_cell(placed, where);
    dec_floor_item_quantity(obj, rot + coag);
    sync_blood_potion_quantity(blood, own_timers(blood).size());
}

static bool is_decay_potion(const item_record& item)
{
    return is_valid_item(item) && item.base_type == OBJ_POTIONS && item.sub_type == POT_DECAY;
}

void remove_oldest_blood_potions(int slot, int amount, bool need_message)
{
    ASSERT(slot != -1);
    ASSERT(slot >= 0 && slot < ENDOFPACK);
    item_record& potion = you.inv[slot];
    ASSERT(is_valid_item(potion));
    ASSERT(potion.base_type == OBJ_POTIONS);
    ASSERT(amount > 0);
    ASSERT(amount <= potion.quantity);

    if (need_message && get_type_id_state(OBJ_POTIONS, POT_DECAY) == IDSTATE_KNOWN)
    {
        std::string verb = "decay%s";
        announce_potion_stack_change(potion, amount, verb);
    }
    if (you.equip[EQ_WEAPON] == slot)
        you.redraw_weapon = true;
    you.redraw_quiver = true;

    if (is_blood_potion(potion))
        for (int i = 0; i < amount; ++i)
            check_blood_potion_timers(potion);

    for (int i = 0; i < ENDOFPACK; ++i)
    {
        if (i == slot || !is_decay_potion(you.inv[i]))
            continue;
        if (amount == potion.quantity)
        {
            if (you.equip[EQ_WEAPON] == slot)
                you.equip[EQ_WEAPON] = -1;
            reset_item_record(potion, false);
        }
        else
            potion.quantity = static_cast<int16_t>(potion.quantity - amount);
        you.inv[i].quantity = static_cast<int16_t>(you.inv[i].quantity + amount);
        return;
    }

    if (amount == potion.quantity)
    {
        potion.sub_type = POT_DECAY;
        unset_ident_flags(potion, ISFLAG_IDENT_MASK);
        return;
    }

    const int free_slot = choose_inventory_slot(potion);
    if (free_slot >= 0 && free_slot < ENDOFPACK && !is_valid_item(you.inv[free_slot]))
    {
        item_record& decay = you.inv[free_slot];
        decay.clear();
        decay.link = static_cast<int16_t>(free_slot);
        decay.slot = index_to_letter(free_slot);
        decay.base_type = OBJ_POTIONS;
        decay.sub_type = POT_DECAY;
        decay.quantity = static_cast<int16_t>(amount);
        decay.plus = potion.plus;
        decay.colour = potion.colour;
        decay.pos = coord_def(-1, -1);
        potion.quantity = static_cast<int16_t>(potion.quantity - amount);
        return;
    }

    for (item_stack_iter si(you.pos()); si; ++si)
    {
        if (!is_decay_potion(*si))
            continue;
        reduce_inventory_quantity(slot, amount);
        inc_mitm_item_quantity(si.link(), amount);
        return;
    }

    if (!is_deep_liquid_feature(grd(you.pos())))
    {
        item_record decay;
        decay.base_type = OBJ_POTIONS;
        decay.sub_type = POT_DECAY;
        decay.plus = potion.plus;
        decay.colour = potion.colour;
        decay.quantity = static_cast<int16_t>(amount);
        move_item_to_cell(decay, you.pos());
    }
    reduce_inventory_quantity(slot, amount);
}
