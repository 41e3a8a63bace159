// The player's standing with the gods: piety with the current god, the
// penance owed to each god, the gift timeout and the small bank that softens
// piety loss. Every change of them goes through gain_piety, lose_piety,
// increase_penance and reduce_penance, which also announce the powers gained
// and lost and the one-time blessings, and apply the side effects of penance.
// The main loop calls religion_turn_end before each command.
#pragma once

#include "player/gods.h"

// Piety with the current god rises by the amount (never past 200). A god
// owed penance takes the amount off the penance instead; a running gift
// timeout swallows most gains; high piety turns gains into a chance of a gift.
void gain_piety(int amount);
// Piety falls by the amount (never below 0); the first point lost after the
// bank emptied is held back in the bank, and gain_piety repays it first.
void lose_piety(int amount);
// The god's penance rises by the amount (never past 200); a god newly owed
// penance withdraws its favours.
void increase_penance(god_type god, int amount);
// The god's penance falls by the amount; a god whose penance is paid off
// "seems mollified".
void reduce_penance(god_type god, int amount);
// reduce_penance for the player's current god.
void reduce_current_penance(int amount);
// The gift timeout rises by the amount, to 200 at most.
void add_gift_timeout(int amount);
// The god would give piety for nothing: piety below 150, a gift timeout
// running, or penance with the current god.
bool needs_free_piety();
// The player stands in deep water, neither airborne nor a merfolk.
bool player_in_deep_water();

// Before each command: places the god monsters of a finished turn, and
// closes the turn's god actions (none may be left open).
void religion_turn_end();
