// Keeping the stash tracker in step with what the player sees and does:
// the per-turn scan of the squares in view, the refresh of one record, the
// commands that mark or ignore a square, the ageing and naming of what
// rots, and the answers for look and the level map.
// Used by 14 files of actions, fuzz, game, main.cc, menus, religion, travel, view and wizard.
#pragma once

#include "world/terrain.h"

struct item_record;

// The name of a remembered item, with "(rotten by now)" and the like for
// what rots.
std::string remembered_item_name(const item_record& item);

// The square's feature is not worth a record of its own (water, lava,
// doors, stairs, shop entrances, walls, hidden traps ...).
bool stash_ignores_feature(dungeon_feature_type feat);

// The stash tracker (travel/stash_update.cc) knows a tracked stash at the
// cell of the current level ((-1, -1): the player's).
bool stash_known_at(int x, int y);
// Prints "[Stash: ...]" on the "examine_filter" channel when the stash
// tracker describes a stash at the cell of the current level.
void stash_description_at(int x, int y);

// The stash tracker's look at the squares in view, by the "stash_tracking"
// option; after every action that took time, at start and on arrival.
void update_stash_tracking();
