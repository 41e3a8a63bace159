/*
 * Translates delay and interrupt kinds to and from option names, answers questions about the
 * player's delay queue, and forwards other requests to the activity rules. Each name table expands
 * from the same list as its enum, so a kind's number indexes its own name. The forwarding
 * functions at the end go through activity_interrupts, so its implementation must be installed
 * before they are called.
 */
#include "player/delay_record.h"

#include "foundation/version.h"
#include "player/activity_interrupts.h"
#include "player/player.h"

REVISION("$Rev: 10802 $");

// Keeps the name column of the list, as the header's macro keeps the enumerator column: row 7
// yields both DELAY_BUTCHER and "butcher".
#define DELAY_KIND_NAME(enumerator, name) name,
static const char* const delay_names[] = {DELAY_KIND_LIST(DELAY_KIND_NAME)};
#undef DELAY_KIND_NAME

#define INTERRUPT_KIND_NAME(enumerator, name) name,
static const char* const interrupt_names[] = {INTERRUPT_KIND_LIST(INTERRUPT_KIND_NAME)};
#undef INTERRUPT_KIND_NAME

delay_type delay_type_by_name(const std::string& name)
{
    for (int i = 0; i < NUM_DELAYS; ++i)
        if (name == delay_names[i])
            return static_cast<delay_type>(i);
    // The other spellings are accepted as input only: "armor_on" gives DELAY_ARMOUR_ON, which
    // delay_name turns back into "armour_on".
    if (name == "armor_on")
        return DELAY_ARMOUR_ON;
    if (name == "armor_off")
        return DELAY_ARMOUR_OFF;
    if (name == "memorize")
        return DELAY_MEMORISE;
    if (name == "jewelry_on")
        return DELAY_JEWELLERY_ON;
    return NUM_DELAYS;
}

std::string delay_name(int delay)
{
    return delay >= 0 && delay < NUM_DELAYS ? delay_names[delay] : "";
}

interrupt_kind interrupt_kind_by_name(const std::string& name)
{
    for (int i = 0; i < NUM_AINTERRUPTS; ++i)
        if (name == interrupt_names[i])
            return static_cast<interrupt_kind>(i);
    return NUM_AINTERRUPTS;
}

std::string interrupt_kind_name(int kind)
{
    return kind >= 0 && kind < NUM_AINTERRUPTS ? interrupt_names[kind] : "";
}

// The queries of the queue.

bool is_running_delay(int type)
{
    return type == DELAY_RUN || type == DELAY_REST || type == DELAY_TRAVEL;
}

bool is_corpse_delay(int type)
{
    return type == DELAY_BUTCHER || type == DELAY_BOTTLE_BLOOD || type == DELAY_OFFER_CORPSE;
}

bool delay_queue_nonempty() { return !you.delay_queue.empty(); }

delay_type current_delay_type()
{
    // The empty test must come first, since front() on an empty queue is undefined.
    return you.delay_queue.empty() ? DELAY_NOT_DELAYED
                                   : static_cast<delay_type>(you.delay_queue.front().type);
}

bool delay_is_stair_climb()
{
    // Looks at the front entry alone: a climb queued behind another action does not count yet.
    const delay_type type = current_delay_type();
    return type == DELAY_ASCENDING_STAIRS || type == DELAY_DESCENDING_STAIRS;
}

bool delay_is_blood_drinking() { return current_delay_type() == DELAY_VAMPIRE_FEED; }

// The multi-turn actions' answer, which start-up installs.

installed_interface<activity_interrupts_interface> activity_interrupts("activity_interrupts");

bool offer_activity_interrupt(interrupt_kind kind) { return activity_interrupts->interrupt(kind); }

void abort_current_activity() { activity_interrupts->abort_current(); }

bool switch_back_weapon(bool swap_if_safe, bool force_unsafe, bool transform, const char* question)
{
    return activity_interrupts->switch_back_weapon(swap_if_safe, force_unsafe, transform, question);
}

bool activity_monsters_in_view(bool dangerous_only, bool require_visible,
                               bool consider_user_options)
{
    return activity_interrupts->monsters_in_view(dangerous_only, require_visible,
                                                 consider_user_options);
}

bool activity_monsters_threaten_player() { return activity_interrupts->monsters_threaten_player(); }
