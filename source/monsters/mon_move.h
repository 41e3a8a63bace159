// How a monster moves on the grid with the monster grid kept in step, and
// the water, sight and attitude tests that movement asks.
#pragma once

#include "foundation/coord.h"
#include "monsters/monsters.h"
#include "world/terrain.h"

// False when an actor stands on the cell; otherwise moves the monster there.
// A record of menv takes the monster grid along: its old cell is cleared only
// while it still names this monster, and the new cell gets its index.
bool move_monster_to(monsters& mon, const coord_def& where);

// The looker notices the target: not submerged, and not invisible to a
// looker that cannot see invisible.
bool monster_perceives(const actor& looker, const actor& target);

// Every type passes a feature that is not solid; only a rock dweller passes
// the breakable walls, secret doors, idols and statues, and no one the
// permanent walls.
bool mons_type_can_pass_feat(int type, dungeon_feature_type feat);
// The same for a monster, by its base type when it is zombified.
bool monster_can_pass_feat(const monsters& mon, dungeon_feature_type feat);

// The patrol point is set.
bool monster_is_patrolling(const monsters& mon);

// Friendly while charmed, neutral while made neutral, else its attitude.
monster_attitude monster_effective_attitude(const monsters& mon);
