/*
 * Keeps one travel value per real feature in a global table. init_travel_terrain has to run before
 * forbid_travel_feature, since it rewrites the whole table, while set_travel_terrain leaves
 * forbidden entries alone. Feature numbers outside the table are ignored by the setter and read as
 * impassable.
 */
#include "world/travel_terrain_table.h"

#include "foundation/version.h"
#include "world/terrain.h"

REVISION("$Rev: 10590 $");

std::array<uint8_t, NUM_REAL_FEATURES> travel_terrain;

static bool real_feature(int feat) { return feat >= 0 && feat < NUM_REAL_FEATURES; }

void init_travel_terrain()
{
    for (int feat = 0; feat < NUM_REAL_FEATURES; ++feat)
        travel_terrain[feat] =
            feat >= DNGN_FLOOR && !is_trap_feature(feat) ? TRAVEL_TRAVERSABLE : TRAVEL_IMPASSABLE;
    // The undiscovered trap keeps its 1: it looks like floor.
    travel_terrain[DNGN_SHALLOW_WATER] = TRAVEL_TRAVERSABLE;
    travel_terrain[DNGN_CLOSED_DOOR] = TRAVEL_TRAVERSABLE;
}

int forbid_travel_feature(const std::string& name)
{
    int feat = -1;
    // Deep water is tested first, so an entry naming both waters forbids only the deep one.
    if (name.find("deep water") != std::string::npos)
        feat = DNGN_DEEP_WATER;
    else if (name.find("shallow water") != std::string::npos)
        feat = DNGN_SHALLOW_WATER;
    if (feat != -1)
        travel_terrain[feat] = TRAVEL_FORBIDDEN;
    return feat;
}

void set_travel_terrain(int feat, uint8_t value)
{
    if (!real_feature(feat) || travel_terrain[feat] == TRAVEL_FORBIDDEN)
        return;
    travel_terrain[feat] = value;
}

uint8_t travel_terrain_at(int feat)
{
    return real_feature(feat) ? travel_terrain[feat] : TRAVEL_IMPASSABLE;
}
