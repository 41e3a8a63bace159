// A hash of the level now built: its features, its monsters with their
// places and its items with their kinds, pluses, quantities and places. Two
// builds of the same level from the same seed hash the same.
#pragma once

#include <cstdint>

#include "items/item_record.h"
#include "monsters/monster_record.h"
#include "world/env.h"

struct level_hash
{
    uint64_t h = 1469598103934665603ULL;
    void add(int64_t v)
    {
        for (int b = 0; b < 8; ++b)
        {
            h ^= static_cast<uint64_t>(v >> (8 * b)) & 0xff;
            h *= 1099511628211ULL;
        }
    }
};

inline uint64_t hash_level()
{
    level_hash hash;
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            hash.add(grd[x][y]);
    for (const monsters& mon : menv)
        if (mon.type != -1)
        {
            hash.add(mon.type);
            hash.add(mon.pos().x);
            hash.add(mon.pos().y);
        }
    for (const item_record& item : mitm)
        if (item.quantity > 0)
        {
            hash.add(item.base_type);
            hash.add(item.sub_type);
            hash.add(item.plus);
            hash.add(item.quantity);
            hash.add(item.pos.x);
            hash.add(item.pos.y);
        }
    return hash.h;
}
