// Effects shared by spells, gods and items: shouting orders to allies and
// the like.
#pragma once

#include "magic/holy_word_torment.h"
#include "magic/raise_dead.h"
#include "magic/spl-extension.h"
#include "magic/spl-identify.h"

// The shout command: orders to allies, or a shout to attract attention.
// Interim: the orders are still to come; the call is only noted in the
// interim call log.
void shout_orders(int monster_index);

// The cold and poison clouds that the player's spells (and a weapon brand
// made lasting) spread around him.
// Interim: both are still to come; the calls are only noted as
// "cast_refrigeration(power)" and "cast_toxic_radiance()".
void cast_refrigeration(int power);
void cast_toxic_radiance();

