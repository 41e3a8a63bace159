// What monster placement asks of monster behaviour: whether a monster wants
// to submerge, and turning a monster into another type. Which clouds a
// monster keeps out of is in monster_rules/mon_move_checks.h.
#pragma once

#include "monster_rules/mon_polymorph.h"

struct cloud_record;
struct monsters;

// Polymorph is in mon_polymorph.h; clouds acting on a monster in
// mon_cloud.h.
// A monster able to submerge where it stands wants to now: it stands in a
// cloud it fears, is badly hurt (below a third of its hit points, on a coin
// flip), or, a lurker by nature (trapdoor spider, air elemental, the water
// and lava dwellers), has no foe next to it.
bool monster_wants_to_submerge(const monsters& mon);
