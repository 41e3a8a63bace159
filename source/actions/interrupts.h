// Activity interrupts: the events that may stop the player's multi-turn
// actions, what each one carries, and the announcement of monsters that
// come into view while the player is busy.
#pragma once

#include <string>

#include "player/activity_interrupts.h"

// The records' activity interrupts (player/activity_interrupts.h), answered
// by the queue and the safety check; start-up installs it.
class queue_activity_interrupts : public activity_interrupts_interface
{
public:
    bool interrupt(interrupt_kind kind) override;
    void abort_current() override;
    bool switch_back_weapon(bool swap_if_safe, bool force_unsafe, bool transform,
                            const char* question) override;
    bool monsters_in_view(bool dangerous_only, bool require_visible,
                          bool consider_user_options) override;
    bool monsters_threaten_player() override;
};

// Whether the interrupt stops this one queued action: the user's Lua hooks
// first, then the option matrix.
bool interrupt_stops_entry(const delay_queue_entry& entry, interrupt_kind kind,
                           const interrupt_argument& arg);

// Announces a monster that came into view while the player runs or works on
// a corpse; true when it was announced (or counts as announced).
bool warn_of_sighted_monster(interrupt_kind kind, const interrupt_argument& arg, int delay);

// Switches automatic pick-up off while an unseen monster attacks (off), or
// back on when it was switched off so.
void pause_autopickup(bool off);

struct monsters;
struct run_state;

// Whether an interrupt of a multi-turn action also ends the command
// repetition under way in the run state; true when it did.
bool interrupt_cmd_repeat(run_state& state, interrupt_kind kind, const interrupt_argument& arg);

// Whether a monster the safety check counts stands in view.
bool monsters_in_view_exist(bool dangerous_only, bool require_visible, bool consider_user_options);

// The monsters that see the player, as a whole or the strongest alone,
// outclass the player; any_unseen (may be null) tells whether one of them
// is unseen.
bool monsters_threaten_player(bool* any_unseen = nullptr);

// The monster need not stop the player: peaceful, harmless by kind,
// pacified and not adjacent, or unable to reach the player unseen. With
// consider_user_options the user's "ch_mon_is_safe" hook has the last word.
bool monster_poses_no_threat(const monsters& mon, bool want_move, bool consider_user_options);
