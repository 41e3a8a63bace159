// What passes between the player and the monsters that see or smell one
// another: the stealth roll of a sleeping or wandering monster in view, the
// announcement of a monster that comes into view (to the player's
// multi-turn actions), the per-pass in-view bookkeeping, the smell of fresh
// blood, and the two religious reactions of monsters that see the player.
// The view redraw, the main loop, the message printer, the blood code and
// combat call it.
#pragma once

#include <cstdint>

#include "foundation/coord.h"

struct monsters;

// The monster flag bit of one attitude-change attempt (holy monsters and
// orcs each get a single roll); never cleared.
constexpr uint32_t MF_ATT_CHANGE_ATTEMPT = 0x400;

// The stealth roll: whether the monster notices the player now. A roll
// that fails may train the player's Stealth.
bool monster_notices_player(monsters& mon);
// Tells the player's multi-turn actions that the monster came into view,
// then does the monster's first-sight bookkeeping.
void notice_monster_in_view(monsters& mon);
// Once per pass of the main loop: sets or clears every monster's in-view
// flag, announces those the player perceives and empties their seen
// contexts; in the Abyss a crowd of hostiles interests the chaos god.
void update_monsters_in_view();
// Before each message while the player's turn is over and an action is
// queued or repeated: the acting monster is announced before it speaks.
void flush_monster_in_view();
// Fresh blood of the strength at the cell: a vampire player may smell it,
// and monsters with a nose for blood are disturbed or alerted; sharks that
// can reach it go into a frenzy.
void blood_smell(int strength, const coord_def& where);
// A holy monster that sees a worshipper of a good god may turn
// good-neutral; one attempt per monster.
void holy_attitude_check(monsters& mon);
// An orc that sees an orcish worshipper of Beogh may join the player; one
// attempt per monster. orc_hit: the player's attack brought it round.
void orc_conversion_check(monsters& mon, bool orc_hit);
