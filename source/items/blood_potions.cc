/*
 * Keeps one rot turn for each potion of a blood stack in a vector in the item's property table,
 * freshest first. Taking, trimming and moving timers go through blood_potion_timers, which
 * rebuilds a record that fails its check, so the oldest can be taken from the back and the
 * freshest from the front. These calls leave the stack's quantity to the caller, who must bring
 * the two back in step. The vector handed out lies in the stack's own table, which
 * init_blood_potion_timers clears.
 */
#include "items/blood_potions.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/store.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "player/player.h"

REVISION("$Rev: 10470 $");

// Empties the vector but keeps its element type and flags, which clear()
// would reset.
static void empty_timers(StoreVector& timer)
{
    while (!timer.empty())
        timer.pop_back();
}

// A timer record fit to use: a vector of longs within the bound, in
// descending order, not empty while the stack holds potions. Anything else
// (a stack made without timers, or a record damaged in a file) is rebuilt.
static bool timer_record_is_sound(const item_record& stack)
{
    if (!stack.props.exists(BLOOD_TIMER_KEY))
        return false;
    const YorelStoreValue& value = stack.props[BLOOD_TIMER_KEY];
    if (value.get_type() != SV_VEC)
        return false;
    const StoreVector& timer = value.get_vector();
    // A bound below the usual one (which a damaged file may store) would
    // stop the game when a potion joins the stack.
    if (timer.get_type() != SV_LONG || timer.get_max_size() != VEC_MAX_SIZE
        || (timer.empty() && stack.quantity > 0))
    {
        return false;
    }
    for (int i = 0; i < timer.size(); ++i)
    {
        if (timer[i].get_type() != SV_LONG)
            return false;
        // Equal neighbours pass, as potions made together share one rot turn; only a rise from one
        // entry to the next fails, such as 900 before 950.
        if (i > 0 && timer[i - 1].get_long() < timer[i].get_long())
            return false;
    }
    return true;
}

StoreVector& blood_potion_timers(item_record& stack)
{
    // Building the timers sets `special` to 0, so a later rebuild that still finds 0 there makes
    // the whole stack rot at the current turn.
    if (!timer_record_is_sound(stack))
        init_blood_potion_timers(stack, stack.special);
    return stack.props[BLOOD_TIMER_KEY].get_vector();
}

void init_blood_potion_timers(item_record& stack, int age)
{
    ASSERT(is_blood_potion(stack));
    if (age == -1)
        age = stack.sub_type == POT_BLOOD ? FRESH_BLOOD_AGE : COAGULATED_BLOOD_AGE;
    // No stack of blood may outgrow its timers.
    if (stack.quantity > MAX_BLOOD_STACK)
        stack.quantity = MAX_BLOOD_STACK;

    stack.props.clear();
    stack.props.set_default_flags(SFLAG_CONST_TYPE);
    StoreVector& timer = stack.props[BLOOD_TIMER_KEY].new_vector(SV_LONG);
    // The age may come from a file (a stack's `special`): the turn it rots
    // at is clamped to the timer's range, never wrapped.
    const int64_t rots_at_wide = static_cast<int64_t>(you.num_turns) + age;
    const int32_t rots_at = static_cast<int32_t>(
        std::clamp<int64_t>(rots_at_wide, std::numeric_limits<int32_t>::min(),
                            std::numeric_limits<int32_t>::max()));
    // Potions made at once share one rot turn: three potions of fresh blood made at turn 1000 with
    // age -1 each get 3500.
    for (int i = 0; i < stack.quantity; ++i)
        timer.push_back(YorelStoreValue(rots_at));
    stack.special = 0;
    ASSERT(timer.size() == stack.quantity);
}

long check_blood_potion_timers(item_record& stack)
{
    ASSERT(is_valid_item(stack));
    ASSERT(is_blood_potion(stack));
    StoreVector& timer = blood_potion_timers(stack);
    ASSERT(!timer.empty());
    const long oldest = timer[timer.size() - 1].get_long();
    timer.pop_back();
    return oldest;
}

void merge_blood_potion_stacks(item_record& stack, int amount)
{
    ASSERT(is_valid_item(stack));
    ASSERT(is_blood_potion(stack));
    StoreVector& timer = blood_potion_timers(stack);
    ASSERT(!timer.empty());
    // With five timers 900, 800, 700, 600, 500 and two potions, -1 becomes 3; the first three go
    // and 600, 500 stay.
    if (amount == -1)
        amount = timer.size() - stack.quantity;
    if (amount <= 0)
        return;

    // The freshest lead the vector.
    std::vector<int32_t> kept;
    for (int i = std::min<int>(amount, timer.size()); i < timer.size(); ++i)
        kept.push_back(timer[i].get_long());
    empty_timers(timer);
    for (int32_t value : kept)
        timer.push_back(YorelStoreValue(value));
    sort_blood_potion_timers(timer);
}

void transfer_blood_potion_timers(item_record& source, item_record& dest, int quant)
{
    if (!is_valid_item(source) || !is_valid_item(dest))
        return;
    ASSERT(quant > 0 && quant <= source.quantity);
    ASSERT(is_blood_potion(source) && is_blood_potion(dest));
    StoreVector& from = blood_potion_timers(source);
    StoreVector& to = blood_potion_timers(dest);
    ASSERT(!from.empty());
    // Stops early when the source runs dry or the destination is full; timers that find no room
    // stay with the source.
    for (int i = 0; i < quant && !from.empty() && to.size() < MAX_BLOOD_STACK; ++i)
    {
        to.push_back(from[from.size() - 1]);
        from.pop_back();
    }
    // The moved timers went on the end whatever their age: 3000, 1000 joined by 2000 must become
    // 3000, 2000, 1000 before the oldest can be taken from the back again.
    sort_blood_potion_timers(to);
}

void sort_blood_potion_timers(StoreVector& timer)
{
    std::vector<int32_t> values;
    for (int i = 0; i < timer.size(); ++i)
        values.push_back(timer[i].get_long());
    std::sort(values.begin(), values.end());
    empty_timers(timer);
    for (auto it = values.rbegin(); it != values.rend(); ++it)
        timer.push_back(YorelStoreValue(*it));
}

void sync_blood_potion_quantity(item_record& stack, int count)
{
    if (stack.quantity == count)
        return;
    mprf_channel(MSGCH_WARN, "ERROR: blood potion quantity (%d) doesn't match timer (%d)",
                 stack.quantity, count);
    stack.quantity = static_cast<int16_t>(count);
}

bool blood_stack_has_room(const item_record& stack, int adding)
{
    return !is_blood_potion(stack) || stack.quantity + adding <= MAX_BLOOD_STACK;
}

void split_thrown_blood_potion(item_record& stack, item_record& thrown)
{
    const long rots_at = check_blood_potion_timers(stack);
    // The quantity is set first because the timers are made one per potion.
    thrown.quantity = 1;
    // init_blood_potion_timers adds the current turn again, so the rot turn survives: 1300 at turn
    // 1000 becomes age 300 and then 1300.
    init_blood_potion_timers(thrown, static_cast<int>(rots_at - you.num_turns));
}

void announce_potion_stack_change(const item_record& stack, int num_changed, std::string& verb)
{
    ASSERT(num_changed > 0);
    const std::string suffix = num_changed == 1 ? "s" : "";
    // The search resumes behind the inserted suffix; with an empty one it resumes where the mark
    // was cut out.
    for (size_t at = verb.find("%s"); at != std::string::npos; at = verb.find("%s", at))
    {
        verb.replace(at, 2, suffix);
        at += suffix.size();
    }

    // The first match wins, so a change to the whole stack reads "Your" even for a single potion.
    // The fraction is rounded down: for 10 potions it is 7, so 3 to 6 are "Some" and 7 to 9
    // "Most".
    const char* prefix = num_changed == stack.quantity          ? "Your"
                         : num_changed == 1                     ? "One of your"
                         : num_changed == 2                     ? "Two of your"
                         : num_changed < stack.quantity * 3 / 4 ? "Some of your"
                                                                : "Most of your";
    const std::string name = item_name(stack, DESC_PLAIN);
    mpr_literal(format_whole("%s %s %s.", prefix, name.c_str(), verb.c_str()), MSGCH_ROTTEN_MEAT);
}
