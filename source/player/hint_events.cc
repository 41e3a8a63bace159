#include "player/hint_events.h"

#include "config/options.h"
#include "foundation/format.h"
#include "foundation/version.h"

REVISION("$Rev: 10802 $");

installed_interface<hint_events_interface> hint_events("hint_events");

// Whether an event goes unanswered: outside the tutorial it would have shown
// nothing, so a program without the tutorial's answer passes over it; inside
// the tutorial the call goes on and stops the program naming the interface.
static bool passed_over() { return !hint_events.installed() && options.tutorial.events_left == 0; }

void tutorial_hint(tutorial_event event, const coord_def& cell)
{
    if (!passed_over())
        hint_events->hint(event, cell);
}

void tutorial_monster_first_seen(const monsters& mon)
{
    if (!passed_over())
        hint_events->monster_first_seen(mon);
}

void tutorial_first_pickup(int item_class)
{
    if (!passed_over())
        hint_events->item_picked_up(item_class);
}

void tutorial_item_first_seen(const item_record& item)
{
    if (!passed_over())
        hint_events->item_first_seen(item);
}

void tutorial_corpse_hint(bool safe_to_eat)
{
    if (!passed_over())
        hint_events->corpse_seen(safe_to_eat);
}

void tutorial_new_skill(int skill)
{
    if (!passed_over())
        hint_events->skill_gained(skill);
}

void tutorial_completed()
{
    if (!passed_over())
        hint_events->tutorial_completed();
}

void tutorial_death()
{
    if (!passed_over())
        hint_events->character_died();
}

formatted_text tutorial_ability_menu_note()
{
    if (passed_over())
        return formatted_text();
    return hint_events->ability_menu_note();
}
