// The level record `env`: the whole state of the one level held in memory
// (its items, monsters, grids, remembered map, tile memory, clouds, shops,
// traps, markers, properties and counters). There is one instance, in
// static storage; leaving a level writes it to the level file and the next
// level is read or built into the same record. The member order is the
// record's order: copying follows it.
#pragma once

#include <cstdint>

#include "foundation/FixVec.h"
#include "foundation/defines.h"
#include "foundation/store.h"
#include "foundation/stuff.h"
#include "items/item_record.h"
#include "monsters/monster_record.h"
#include "world/cloud.h"
#include "world/map_knowledge.h"
#include "world/mapmark.h"
#include "world/shop_record.h"
#include "world/terrain.h"
#include "world/traps.h"

// The front end's default or per-cell tile variants.
struct tile_flavour
{
    uint16_t floor = 0;
    uint16_t wall = 0;
    uint16_t special = 0;
};

constexpr int MAX_LEVEL_MONSTER_TYPES = 20;
// The view that the tiles front end draws, in cells.
constexpr int TILE_VIEW_DIAMETER = 17;
constexpr int TURNS_ON_LEVEL_MAX = 2147483647;

struct level_environment
{
    level_environment();

    uint8_t rock_colour = 0;
    uint8_t floor_colour = 0;
    FixedVector<item_record, MAX_ITEMS> mitm;
    FixedVector<monsters, MAX_MONSTERS> menv;
    feature_grid grd;
    // The grids start with their sentinels, not with zero.
    FixedArray<uint16_t, GXM, GYM> mgrd;
    FixedArray<int, GXM, GYM> igrd;
    FixedArray<uint16_t, GXM, GYM> cgrid;
    FixedArray<uint16_t, GXM, GYM> grid_colours;
    FixedArray<remembered_cell, GXM, GYM> remembered_map;
    env_show_grid player_los_grid;
    env_show_grid player_los_grid_no_trans;
    FixedArray<uint16_t, ENV_SHOW_DIAMETER, ENV_SHOW_DIAMETER> view_colours;
    // What a cloud or a monster in view covers, by show position; 0 = none.
    env_show_grid view_backgrounds;
    FixedArray<uint32_t, GXM, GYM> tile_fg_memory;
    FixedArray<uint32_t, GXM, GYM> tile_bg_memory;
    FixedArray<tile_flavour, GXM, GYM> tile_flavours;
    FixedArray<uint32_t, TILE_VIEW_DIAMETER, TILE_VIEW_DIAMETER> tile_view_fg;
    FixedArray<uint32_t, TILE_VIEW_DIAMETER, TILE_VIEW_DIAMETER> tile_view_bg;
    tile_flavour tile_default_flavour;
    FixedVector<cloud_record, MAX_LEVEL_CLOUDS> cloud;
    uint8_t cloud_no = 0;
    FixedVector<shop_record, MAX_SHOPS> shop;
    FixedVector<trap_record, MAX_TRAPS> trap;
    FixedVector<int, MAX_LEVEL_MONSTER_TYPES> level_monster_types;
    map_markers markers;
    StoreHashTable properties;
    int spawn_rate = 0;
    double elapsed_time = 0.0;
    int turns_on_level = 0;
    uint32_t level_flags = 0;
    coord_def sanctuary_pos;
    int sanctuary_time = 0;
};

extern level_environment env;

// The level's arrays and grids under their short names.
inline FixedVector<item_record, MAX_ITEMS>& mitm = env.mitm;
inline FixedVector<monsters, MAX_MONSTERS>& menv = env.menv;
inline feature_grid& grd = env.grd;
inline FixedArray<uint16_t, GXM, GYM>& mgrd = env.mgrd;
inline FixedArray<int, GXM, GYM>& igrd = env.igrd;
inline FixedArray<uint16_t, GXM, GYM>& cgrid = env.cgrid;

// Returns `env` to a fresh record, as the program starts with: empty item,
// monster, cloud, shop and trap slots, every grid at its sentinel (features
// unseen), no markers or properties, zero counters. Tests start from it.
void reset_level();

// One world turn on the level; the count stops at its largest value.
void count_turn_on_level();

// A random cell inside the map's border of two cells; in the arena, a cell
// of the part of the map its view shows.
coord_def random_inner_square();
