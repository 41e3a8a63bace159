// The tutorial: its hints, its texts and its choice screen. Its start and end
// screens are in help/tutorial_start_end.h, the hints play sets off in
// help/tutorial_triggers.h.
#pragma once

#include "foundation/coord.h"
#include "player/hint_events.h"
#include "player/tutorial_state.h"

struct item_record;
struct monsters;

// The hint events (player/hint_events.h, each named there): the hint of an
// event is answered in help/tutorial.cc, what play sees, picks up and learns
// in help/tutorial_triggers.cc, the end of the tutorial and the character's
// death in help/tutorial_start_end.cc and the ability menu's note in
// help/tutorial_notes.cc; start-up installs it.
class tutorial_hints : public hint_events_interface
{
public:
    void hint(tutorial_event event, const coord_def& cell) override;
    void monster_first_seen(const monsters& mon) override;
    void item_first_seen(const item_record& item) override;
    void item_picked_up(int item_class) override;
    void corpse_seen(bool safe_to_eat) override;
    void skill_gained(int skill) override;
    void tutorial_completed() override;
    void character_died() override;
    formatted_text ability_menu_note() override;
};
// Whether the event may be shown after another hint of the same cycle.
bool is_burst_tutorial_event(int event);

struct monsters;
// The monster is drawn with one of the three highlight brands (friendly,
// asleep or paralysed, distracted), as the options ask.
bool monster_brand_highlighted(const monsters& mon);
// In the tutorial, a monster worth a closer look: the look messages offer
// the right-click for more information. Uniques, player ghosts, branded
// monsters and, on an ordinary dungeon level, monsters native at least
// eight levels deeper than the player.
bool tutorial_monster_notable(const monsters& mon);
// An unperceived, walking monster in visible shallow water at the cell.
bool unseen_submerged_monster_at(int x, int y);
// In the tutorial, a cell worth a closer look: a cloud, an unseen monster
// stirring shallow water, or an idol, statue, trap, staircase, hatch,
// branch entrance, portal or altar.
bool tutorial_cell_notable(int x, int y);
// The player wields a cursed weapon that cannot cut meat.
bool cursed_blunt_weapon_wielded();
// The weapons in the pack that can cut meat.
int count_cutting_weapons_in_pack();
// The width to which tutorial texts are wrapped: the message area's, 80
// until the screen layout has set it.
int tutorial_message_width();
// The species and job of a tutorial kind (0 to 2).
int tutorial_species(int kind);
int tutorial_job(int kind);

// The start of play, new or restored: while the tutorial runs, messages
// are not kept for a delayed clear, the item list shows itself and the map
// labels follow the tutorial's choice.
void tutorial_override_options();
// Turns the secret doors within ten cells (square radius) of the player
// into closed doors; the start of a new tutorial game calls it.
void reveal_nearby_secret_doors();

// The tutorial character screen of a new game: true when a tutorial
// character was chosen (species and job set, the tutorial's state started
// afresh with every event pending), false when the player went back (the
// species, the job and their preset options are cleared; `back_key`, when
// given, gets the key that went back: Space, Backspace (8) or Escape (27),
// for the calling menu to go where the screen's legend says). 'X' ends the
// program as the other new-game menus do.
bool choose_tutorial(int* back_key = nullptr);
// One line of the choice screen: the letter, species, job and what the
// tutorial character is good at.
void print_tutorial_choices(int type);
