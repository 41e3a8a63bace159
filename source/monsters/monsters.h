// The monster record: one monster of the level's monster array `menv`.
#pragma once

#include "foundation/coord.h"

// Interim: only the kind and the cell, which the level record and the cell
// queries read; the whole record (hit points, enchantments, inventory, the
// actor operations) is still to come. A slot whose type is -1 is free.
struct monsters
{
    int type = -1;
    coord_def position;

    bool alive() const
    {
        return type != -1;
    }
    coord_def pos() const
    {
        return position;
    }
};

// The monster on a cell, from the monster grid; none for an empty cell or a
// cell outside the map.
monsters* monster_at(const coord_def& pos);
