// A blank level for the level-builder tests: fresh level and player records
// with the player on the first Dungeon level, the builder's state reset, a
// seeded generator, and a text picture of the feature grid for dumps and
// failure messages. The builder's globals are reset again afterwards.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "foundation/stuff.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "levelgen/dgn_grid.h"
#include "levelgen/dungeon.h"
#include "monsters/species.h"
#include "player/player.h"
#include "world/env.h"
#include "world/terrain.h"

// One character per feature: rock '#', other walls 'X', floor '.', doors
// '+' and '=', stairs '>' and '<' (hatches 'v' and '^'), water '~' and 'w',
// lava 'l', undiscovered traps 't', the builder's placeholders 'S' and
// 's', anything else '?'.
inline char feature_char(int feat)
{
    switch (feat)
    {
    case DNGN_ROCK_WALL:
        return '#';
    case DNGN_FLOOR:
        return '.';
    case DNGN_CLOSED_DOOR:
        return '+';
    case DNGN_SECRET_DOOR:
        return '=';
    case DNGN_DEEP_WATER:
        return 'w';
    case DNGN_SHALLOW_WATER:
        return '~';
    case DNGN_LAVA:
        return 'l';
    case DNGN_UNDISCOVERED_TRAP:
        return 't';
    case DNGN_ESCAPE_HATCH_DOWN:
        return 'v';
    case DNGN_ESCAPE_HATCH_UP:
        return '^';
    case DNGN_BUILDER_SPECIAL_WALL:
        return 'S';
    case DNGN_BUILDER_SPECIAL_FLOOR:
        return 's';
    default:
        break;
    }
    if (feat >= DNGN_STONE_STAIRS_DOWN_I && feat <= DNGN_STONE_STAIRS_DOWN_III)
        return '>';
    if (feat >= DNGN_STONE_STAIRS_UP_I && feat <= DNGN_STONE_STAIRS_UP_III)
        return '<';
    if (is_wall_feature(feat))
        return 'X';
    return '?';
}

// The rows y0..y1 of columns x0..x1, one line a row.
inline std::string grid_picture(int x0 = 0, int y0 = 0, int x1 = GXM - 1, int y1 = GYM - 1)
{
    std::string out;
    for (int y = y0; y <= y1; ++y)
    {
        for (int x = x0; x <= x1; ++x)
            out += feature_char(grd[x][y]);
        out += '\n';
    }
    return out;
}

inline void reset_builder_state()
{
    reset_level_state();
    generating_level = false;
    level_attempt_hook = nullptr;
    map_colour_grid.reset();
    special_room_info = special_room_info_record();
}

class LevelgenTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Whole levels get monsters and items, as after start-up.
        init_monster_table();
        build_item_prop_index();
        reset_level();
        reset_player();
        you.branch = BRANCH_MAIN_DUNGEON;
        you.level_type = LEVEL_DUNGEON;
        you.your_level = 0;
        reset_builder_state();
        seed_random(84);
    }

    void TearDown() override
    {
        reset_builder_state();
        reset_level();
    }

    // Every cell rock, as an attempt starts.
    static void solid_rock() { grd.init(DNGN_ROCK_WALL); }
    // A floor rectangle, inclusive.
    static void floor_box(int x1, int y1, int x2, int y2, int feat = DNGN_FLOOR)
    {
        for (int x = x1; x <= x2; ++x)
            for (int y = y1; y <= y2; ++y)
                grd[x][y] = static_cast<dungeon_feature_type>(feat);
    }
};
