// What monster placement asks of monster behaviour: whether a monster would
// keep out of a cloud, and turning a monster into another type.
#pragma once

#include "monster_rules/mon_polymorph.h"

struct cloud_record;
struct monsters;

// The monster fears clouds of that type; a careful monster fears more
// (placement asks carefully).
bool monster_fears_cloud_type(const monsters& mon, int type, bool careful);
// The monster would not enter the cloud of that slot (NO_CLOUD for none:
// false, with type_out 0); type_out gets the cloud's type. A monster already
// standing in a cloud it fears does not refuse another one.
bool monster_avoids_cloud(const monsters& mon, int cloud_slot, int& type_out, bool careful);
// Polymorph is in mon_polymorph.h; clouds acting on a monster in
// mon_cloud.h.
// A monster able to submerge where it stands wants to now: it stands in a
// cloud it fears, is badly hurt (below a third of its hit points, on a coin
// flip), or, a lurker by nature (trapdoor spider, air elemental, the water
// and lava dwellers), has no foe next to it.
bool monster_wants_to_submerge(const monsters& mon);
