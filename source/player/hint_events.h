// What play tells the tutorial: an event of one of its hints, a monster or an
// item that came into view, an item picked up, a corpse left, a skill gained,
// the end of the tutorial, the character's death, and the note the ability
// menu shows. The records and the rules raise these where they happen; the
// tutorial's hints and texts, which draw and wait for keys, lie above them
// and answer (help/tutorial.h); start-up installs the answer (see
// foundation/installed_interface.h).
#pragma once

#include "foundation/coord.h"
#include "foundation/installed_interface.h"
#include "player/tutorial_state.h"

struct formatted_text;
struct item_record;
struct monsters;

// The answers to the events. Outside the tutorial none of the events shows
// anything, so the calls below pass over them while no answer is installed;
// while the tutorial runs they stop the program naming the interface.
class hint_events_interface
{
public:
    virtual void hint(tutorial_event event, const coord_def& cell) = 0;
    virtual void monster_first_seen(const monsters& mon) = 0;
    virtual void item_first_seen(const item_record& item) = 0;
    virtual void item_picked_up(int item_class) = 0;
    virtual void corpse_seen(bool safe_to_eat) = 0;
    virtual void skill_gained(int skill) = 0;
    virtual void tutorial_completed() = 0;
    virtual void character_died() = 0;
    virtual formatted_text ability_menu_note() = 0;

protected:
    ~hint_events_interface() = default;
};

extern installed_interface<hint_events_interface> hint_events;

// Shows the one-time hint of a tutorial event, callable from anywhere; it
// does nothing unless the event's flag is set (never outside tutorial mode).
// After a hint in this input cycle only the burst events are still shown;
// the others keep their flags for a later call. A shown hint is printed on
// the tutorial channel and stops running and travel. The cell is the place
// the event points at, (0, 0) for none; the leaving of a god passes the new
// god as x and the piety before the change as y. An event past the flag
// vector is an internal error.
void tutorial_hint(tutorial_event event, const coord_def& cell = coord_def());

// A monster the player sees: the first one gets the tutorial's monster
// hint at once, pointed at on the map, with a word for the ranged and
// magic tutorials; later ones may raise the hints on highlighted and
// friendly monsters and on going berserk.
void tutorial_monster_first_seen(const monsters& mon);

// The hint for the first item of a class the player picks up (pick-up calls
// it for every item moved into the pack); and an item lying in view, as the
// stash tracker records it: the first one gets the tutorial's item hint,
// pointed at on the map, later corpses the corpse hint, and nothing for an
// item under a monster.
void tutorial_first_pickup(int item_class);
void tutorial_item_first_seen(const item_record& item);

// A monster's corpse left where the player sees it, told whether it is safe
// to eat: the hint on eating it when hungry, else, for a god who takes
// butchered corpses, the hint on sacrifice and now and then a reminder.
void tutorial_corpse_hint(bool safe_to_eat);

// A skill that has just reached level 1: the skill hint, and the skill's
// own description or the hint on its kind of skill.
void tutorial_new_skill(int skill);

// Ends the tutorial at experience level 7, with a last playing hint.
void tutorial_completed();

// The tutorial's advice after the character died, chosen from how it
// played; the tutorial ends.
void tutorial_death();

// The ability menu's explanation, for the menu to show below its entries.
formatted_text tutorial_ability_menu_note();
