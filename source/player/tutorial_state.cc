/*
 * Counts the player's actions during a tutorial and switches all hint flags together, both in the
 * shared options record.
 */
#include "player/tutorial_state.h"

#include "config/options.h"
#include "foundation/version.h"

REVISION("$Rev: 10802 $");

void count_tutorial_action(uint32_t& counter)
{
    if (options.tutorial.events_left != 0)
        ++counter;
}

void init_tutorial_event_flags(bool value)
{
    for (int event = 0; event < TUTORIAL_EVENT_SLOTS; ++event)
        options.tutorial.event_pending[event] = value;
}
