// Travel between cells and levels, and the level knowledge it keeps.
#pragma once

#include "world/terrain.h"

// Interim: answers from the feature numbers alone (the stone stairs and
// hatches, branch and hell entrances and returns, the Hell, Abyss,
// Pandemonium, Labyrinth and portal-vault gates); the travel cache is still
// to come.
bool is_stair_or_gate(dungeon_feature_type feat);

#include "foundation/coord.h"

// Interim: the level identifier and level position with only the fields that
// the tag encoding writes; their queries, packing and the travel cache are
// still to come.
struct level_id
{
    int branch = 0;
    int depth = -1;
    int level_type = 0;

    bool operator==(const level_id& o) const
    {
        return branch == o.branch && depth == o.depth && level_type == o.level_type;
    }
    bool operator<(const level_id& o) const
    {
        if (branch != o.branch)
            return branch < o.branch;
        if (depth != o.depth)
            return depth < o.depth;
        return level_type < o.level_type;
    }
};

struct level_pos
{
    level_id id;
    coord_def pos = coord_def(-1, -1);

    bool operator==(const level_pos& o) const
    {
        return id == o.id && pos == o.pos;
    }
    bool operator<(const level_pos& o) const
    {
        if (!(id == o.id))
            return id < o.id;
        return pos < o.pos;
    }
};
