// Effects shared by spells, gods and items: shouting orders to allies and
// the like.
#pragma once

#include "magic/holy_word_torment.h"
#include "magic/raise_dead.h"

// The shout command: orders to allies, or a shout to attract attention.
// Interim: the orders are still to come; the call is only noted in the
// interim call log.
void shout_orders(int monster_index);

// Identify (power -1: the scroll's): the item in the pack slot, -1 asking
// for one, becomes fully known.
// Interim: identifying is still to come; the call is only noted as
// "cast_identify(power,slot)".
void cast_identify(int power, int slot);

// The player's magical durations run down to their last turn.
// Interim: the list of durations is still to come; the call is only noted
// as "dispel_timed_effects()".
void dispel_timed_effects();

