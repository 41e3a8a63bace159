// Item names at every description level, and the description levels that
// monsters, traps and features are named with too.
#pragma once

// Interim: only the description levels; item naming itself is still to come.
enum name_detail_level
{
    DESC_CAP_THE = 0,
    DESC_NOCAP_THE = 1,
    DESC_CAP_A = 2,
    DESC_NOCAP_A = 3,
    DESC_CAP_YOUR = 4,
    DESC_NOCAP_YOUR = 5,
    DESC_PLAIN = 6,
    DESC_NOCAP_ITS = 7,
    DESC_INVENTORY_EQUIP = 8,
    DESC_INVENTORY = 9,
    DESC_BASE_NAME = 10,
    DESC_KIND_NAME = 11,
    DESC_DATABASE_NAME = 12,
    DESC_EMPTY = 13
};
