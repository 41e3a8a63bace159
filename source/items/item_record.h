// The item record: one item of the level, the pack or a monster's inventory.
#pragma once

#include "foundation/coord.h"
#include "foundation/defines.h"
#include "foundation/store.h"

enum item_class_type
{
    OBJ_UNASSIGNED = 100
};

// Interim: only the fields that the stack iterator walks; the full record
// with its enchantments, flags, inscription and properties is still to come.
struct item_record
{
    int base_type = OBJ_UNASSIGNED;
    short quantity = 0;
    coord_def pos;
    short link = NON_ITEM;
    StoreHashTable props;
};
