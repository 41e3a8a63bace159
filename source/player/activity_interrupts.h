// What the records ask of the player's multi-turn actions and of the safety
// check that stops them: an interrupt offered (hit points or magic restored,
// hunger, a stat changed), the current action aborted (a form taken), the
// weapon switched back when a form ends, and whether monsters in view make
// the player unsafe. The actions and the safety check are rules, above the
// records, and fill the table at start-up.
#pragma once

#include "player/delay_record.h"

// The answers. Every program that plays the game fills all of them before
// the first turn; an empty entry is an internal error that names it.
struct activity_interrupt_table
{
    bool (*interrupt)(interrupt_kind kind) = nullptr;
    void (*abort_current)() = nullptr;
    bool (*switch_back_weapon)(bool swap_if_safe, bool force_unsafe, bool transform,
                               const char* question) = nullptr;
    bool (*monsters_in_view)(bool dangerous_only, bool require_visible,
                             bool consider_user_options) = nullptr;
    bool (*monsters_threaten_player)() = nullptr;
};

extern activity_interrupt_table activity_interrupts;

// Offers an interrupt without payload to the queued actions; true when an
// action was stopped or pending ones were dropped.
bool offer_activity_interrupt(interrupt_kind kind);
// Stops the current action and drops the pending ones (stairs run on).
void abort_current_activity();
// Switches back to the main weapon after a form or an activity took it out
// of the hand, asking the question where the swap is not safe; true when the
// weapon slot changed.
bool switch_back_weapon(bool swap_if_safe, bool force_unsafe, bool transform, const char* question);
// Whether a monster the safety check counts stands in view.
bool activity_monsters_in_view(bool dangerous_only, bool require_visible,
                               bool consider_user_options);
// Whether the monsters that see the player outclass the player.
bool activity_monsters_threaten_player();
