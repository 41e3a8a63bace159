// Activity interrupts: the events that may stop the player's multi-turn
// actions, and what each one carries.
#pragma once

#include <string>

// What an interrupt's payload points to.
enum interrupt_data_kind
{
    INTERRUPT_DATA_NONE = 0,
    INTERRUPT_DATA_INT = 1,     // an int
    INTERRUPT_DATA_STRING = 2,  // a NUL-terminated text
    INTERRUPT_DATA_MONSTER = 3, // a monster
    INTERRUPT_DATA_COORD = 4    // a coord_def
};

// Offers the force interrupt to the queued multi-turn actions.
// Interim: there is no action queue yet, so nothing is stopped.
void interrupt_delays(bool force = true);

// Interim: only the record that Lua hooks receive; the interrupt kinds and
// interrupt_delays come with the multi-turn action queue.
struct interrupt_argument
{
    int kind = INTERRUPT_DATA_NONE;
    const void* data = nullptr;
    // For monsters: how it came into view; otherwise empty.
    std::string context;
};

// Whether a monster stands in view within 8 cells; with the flags, only one
// the player perceives, only one that is not harmless, only one that is not
// a mimic.
// Interim: every living monster on a cell in view counts; perception, harm
// and mimics are still to come.
bool monsters_in_view_exist(bool perceived_only, bool harmful_only, bool mimics_too);

// Monsters around put the player in danger.
// Interim: the threat estimate is still to come; a monster in view that the
// player perceives and that is not harmless counts.
bool monsters_threaten_player();

struct monsters;
// The monster need not interrupt the player: it is peaceful, gives no
// experience, or cannot reach the player. involve_immobile: a monster that
// never moves counts as a threat; check_melee_only: only melee reach counts.
// Interim: the reach and danger estimates are still to come; a peaceful
// monster or one of a type that gives no experience poses no threat.
bool monster_poses_no_threat(const monsters& mon, bool involve_immobile, bool check_melee_only);
