#include "player/hint_events.h"

#include "config/options.h"
#include "foundation/debug.h"
#include "foundation/format.h"
#include "foundation/version.h"

REVISION("$Rev: 10802 $");

hint_event_table hint_events;

// Whether an empty entry may be passed over: outside the tutorial it would
// have shown nothing; inside, a program forgot to fill the table.
static bool skip_empty_entry(const char* entry)
{
    if (options.tutorial.events_left == 0)
        return true;
    fatal_internal_error("The tutorial's hint event \"%s\" has no answer.", entry);
}

void tutorial_hint(tutorial_event event, const coord_def& cell)
{
    if (hint_events.hint)
        hint_events.hint(event, cell);
    else
        skip_empty_entry("hint");
}

void tutorial_monster_first_seen(const monsters& mon)
{
    if (hint_events.monster_first_seen)
        hint_events.monster_first_seen(mon);
    else
        skip_empty_entry("monster_first_seen");
}

void tutorial_first_pickup(int item_class)
{
    if (hint_events.item_picked_up)
        hint_events.item_picked_up(item_class);
    else
        skip_empty_entry("item_picked_up");
}

void tutorial_item_first_seen(const item_record& item)
{
    if (hint_events.item_first_seen)
        hint_events.item_first_seen(item);
    else
        skip_empty_entry("item_first_seen");
}

void tutorial_corpse_hint(bool safe_to_eat)
{
    if (hint_events.corpse_seen)
        hint_events.corpse_seen(safe_to_eat);
    else
        skip_empty_entry("corpse_seen");
}

void tutorial_new_skill(int skill)
{
    if (hint_events.skill_gained)
        hint_events.skill_gained(skill);
    else
        skip_empty_entry("skill_gained");
}

void tutorial_completed()
{
    if (hint_events.tutorial_completed)
        hint_events.tutorial_completed();
    else
        skip_empty_entry("tutorial_completed");
}

void tutorial_death()
{
    if (hint_events.character_died)
        hint_events.character_died();
    else
        skip_empty_entry("character_died");
}

formatted_text tutorial_ability_menu_note()
{
    if (hint_events.ability_menu_note)
        return hint_events.ability_menu_note();
    skip_empty_entry("ability_menu_note");
    return formatted_text();
}
