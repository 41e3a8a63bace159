// Levels for the world tests: a dungeon level's id, and putting the player
// on a level.
#pragma once

#include "player/player.h"
#include "travel/travel.h"
#include "world/branch.h"
#include "world/place.h"

inline level_id dungeon_level(int depth, int branch = BRANCH_MAIN_DUNGEON)
{
    level_id id;
    id.branch = branch;
    id.depth = depth;
    id.level_type = LEVEL_DUNGEON;
    return id;
}

// The player's depth is kept 0-based across the whole dungeon; depth is the
// 1-based depth within the branch.
inline void go_to(int branch, int depth, level_kind_type kind = LEVEL_DUNGEON)
{
    you.branch = static_cast<branch_type>(branch);
    you.your_level = branch_absolute_depth(branch, depth);
    you.level_type = kind;
}
