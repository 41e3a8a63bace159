/*
 * Works out how much the player can carry and refreshes the burden kept in `you`. The update
 * totals the pack anew, compares it with two limits from carrying_capacity, the lower first, and
 * stores the resulting state. It then reports what changed against the state and flight speed read
 * at the start.
 */
#include "player/burden.h"

#include "foundation/message.h"
#include "foundation/version.h"
#include "items/itemprop.h"
#include "player/activity_interrupts.h"
#include "player/hint_events.h"
#include "player/player.h"
#include "player/player_queries.h"

REVISION("$Rev: 10590 $");

// Bit of you.redraw_status_bits for the burden light.
constexpr int STATUS_BIT_BURDEN = 2;
// Stonemail weighs this much while it lasts.
constexpr int STONEMAIL_WEIGHT = 800;

int carrying_capacity(int burden_state)
{
    // At strength 10 on the ground this is 4500, giving limits of 3750 unencumbered and 4125
    // burdened; fractions are dropped.
    const int capacity = 100 * you.stat_str + (you.airborne() ? 4500 : 3500);
    if (burden_state == BURDEN_UNENCUMBERED)
        return capacity * 5 / 6;
    if (burden_state == BURDEN_BURDENED)
        return capacity * 11 / 12;
    return capacity;
}

int update_burden_state()
{
    const int old_state = you.burden_state;
    // Read before the burden is touched, so that the comparison at the end can notice a change.
    const bool was_light = player_flies_fast(you);

    you.burden = you.duration[DUR_STONEMAIL] ? STONEMAIL_WEIGHT : 0;
    for (const item_record& item : you.inv)
        if (item.quantity > 0)
            you.burden += item_mass(item) * item.quantity;
    you.redraw_status_bits |= STATUS_BIT_BURDEN;
    you.redraw_evasion = true;

    // A total equal to a limit already falls into the next state.
    if (you.burden < carrying_capacity(BURDEN_UNENCUMBERED))
    {
        you.burden_state = BURDEN_UNENCUMBERED;
        if (old_state != BURDEN_UNENCUMBERED)
            mpr("Your possessions no longer seem quite so burdensome.");
    }
    else if (you.burden < carrying_capacity(BURDEN_BURDENED))
    {
        you.burden_state = BURDEN_BURDENED;
        if (old_state != BURDEN_BURDENED)
        {
            mpr("You are being weighed down by all of your possessions.");
            tutorial_hint(TEV_OVERLOADED);
        }
    }
    else
    {
        you.burden_state = BURDEN_OVERLOADED;
        if (old_state != BURDEN_OVERLOADED)
        {
            mpr("You are being crushed by all of your possessions.");
            tutorial_hint(TEV_OVERLOADED);
        }
    }

    // The states' numbers rise with weight, so going from 0 to 2 interrupts and going from 5 to 2
    // does not.
    if (you.burden_state > old_state)
        offer_activity_interrupt(AI_BURDEN_CHANGE);

    const bool is_light = player_flies_fast(you);
    if (is_light != was_light)
        mpr(is_light ? "You feel quicker in the air." : "You feel heavier in the air.");

    return you.burden;
}
