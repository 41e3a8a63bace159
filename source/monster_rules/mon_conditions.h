// The conditions the monster record puts a monster into (sickness, rot,
// berserk rage, the marks of a summoned creature) and the damage through
// which every hurt reaches a monster, with the royal jelly's split.
#pragma once

#include "world/beam_flavours.h"

class actor;
struct monsters;

// Lowers the hit points by the damage (-9999: all of them; a monster of
// less than 1 hit die loses all); a healing "damage" above the maximum is
// cut back. With cleanup_dead a monster at 0 hit points or less dies,
// credited to the agent. A royal jelly may spit out smaller jellies. Gives
// the damage done.
int monster_hurt(monsters& mon, const actor* agent, int amount, beam_type flavour,
                 bool cleanup_dead);

// mark_monster_summoned is in mon_setup.h.
