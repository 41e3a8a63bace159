// What the records ask of the player's multi-turn actions and of the safety
// check that stops them: an interrupt offered (hit points or magic restored,
// hunger, a stat changed), the current action aborted (a form taken), the
// weapon switched back when a form ends, and whether monsters in view make
// the player unsafe. The actions and the safety check are rules, above the
// records, and answer (actions/interrupts.h); start-up installs the answer
// (see foundation/installed_interface.h).
#pragma once

#include "foundation/installed_interface.h"
#include "player/delay_record.h"

class activity_interrupts_interface
{
public:
    virtual bool interrupt(interrupt_kind kind) = 0;
    virtual void abort_current() = 0;
    virtual bool switch_back_weapon(bool swap_if_safe, bool force_unsafe, bool transform,
                                    const char* question) = 0;
    virtual bool monsters_in_view(bool dangerous_only, bool require_visible,
                                  bool consider_user_options) = 0;
    virtual bool monsters_threaten_player() = 0;

protected:
    ~activity_interrupts_interface() = default;
};

extern installed_interface<activity_interrupts_interface> activity_interrupts;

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
