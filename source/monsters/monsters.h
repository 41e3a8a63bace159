// The monster record: one monster of the level's monster array `menv`.
#pragma once

#include "foundation/FixVec.h"
#include "foundation/coord.h"
#include "foundation/defines.h"

// Interim: only the kind and the cell, which the level record and the cell
// queries read; the whole record (hit points, enchantments, inventory, the
// actor operations) is still to come. A slot whose type is -1 is free.
// The inventory slots of a monster: 0 weapon, 1 alternative weapon,
// 2 missiles, 3 body armour, 4 shield, 5 miscellany, 6 potion, 7 wand,
// 8 scroll, 9 gold.
enum mon_inv_type
{
    MSLOT_WEAPON = 0,
    MSLOT_ALT_WEAPON = 1,
    MSLOT_MISSILE = 2,
    MSLOT_ARMOUR = 3,
    MSLOT_SHIELD = 4,
    MSLOT_MISCELLANY = 5,
    MSLOT_POTION = 6,
    MSLOT_WAND = 7,
    MSLOT_SCROLL = 8,
    MSLOT_GOLD = 9,
    NUM_MONSTER_SLOTS = 10
};

struct item_record;

// The slot an item naturally takes in a monster's inventory, or
// NUM_MONSTER_SLOTS for none.
mon_inv_type monster_slot_for_item(const item_record& item);

struct monsters
{
    int type = -1;
    coord_def position;
    // Interim: of the inventory only the item indices by slot (NON_ITEM for
    // an empty slot); the monsters' item use is still to come.
    FixedVector<short, NUM_MONSTER_SLOTS> inv{static_cast<short>(NON_ITEM)};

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
