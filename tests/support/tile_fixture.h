// A level for the tile choice tests: every cell floor with no flavour, no
// monsters, traps or shops, the player on the first Dungeon level at (40, 35)
// with a 17 x 17 view, and a seeded generator. The level record, the player's
// place, the view geometry and the identification table are put back after
// each test.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "foundation/stuff.h"
#include "foundation/view_geometry.h"
#include "items/identify.h"
#include "player/player.h"
#include "view/view.h"
#include "view/viewport.h"
#include "world/env.h"

class TileLevelTest : public testing::Test
{
protected:
    void SetUp() override
    {
        saved_env = std::make_unique<level_environment>(env);
        saved_view = yorel_view;
        saved_typeid = get_typeid_array();
        saved_pos = you.pos();
        saved_branch = you.branch;
        saved_kind = you.level_type;

        env = level_environment();
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                grd[x][y] = DNGN_FLOOR;
        reset_type_id_table();
        you.branch = BRANCH_MAIN_DUNGEON;
        you.level_type = LEVEL_DUNGEON;
        you.move_to_pos(coord_def(40, 35));
        yorel_view.view_size = coord_def(17, 17);
        yorel_view.view_half = coord_def(8, 8);
        seed_random(67);
    }

    void TearDown() override
    {
        env = *saved_env;
        yorel_view = saved_view;
        get_typeid_array() = saved_typeid;
        you.move_to_pos(saved_pos);
        you.branch = saved_branch;
        you.level_type = saved_kind;
    }

    // Puts a monster of the type on the cell in the first slot.
    static monsters& put_monster(int type, const coord_def& where, int slot = 0)
    {
        monsters& mon = menv[slot];
        mon = monsters();
        mon.type = type;
        mon.position = where;
        mgrd(where) = slot;
        return mon;
    }

private:
    std::unique_ptr<level_environment> saved_env;
    view_geometry saved_view;
    type_id_array saved_typeid;
    coord_def saved_pos;
    branch_type saved_branch = BRANCH_MAIN_DUNGEON;
    level_kind_type saved_kind = LEVEL_DUNGEON;
};
