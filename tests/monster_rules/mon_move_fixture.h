// Monsters moving over the open test level: monsters with their species'
// values placed through the item-test fixture, walls, water, doors, traps,
// clouds and sanctuary cells drawn on it, and the moved-this-turn marks and
// the shared move cleared around each test.
#pragma once

#include <algorithm>
#include <iterator>

#include "combat/beam.h"
#include "mon_inventory_fixture.h"
#include "monster_rules/mon_behaviour.h"
#include "monsters/mon_statics.h"
#include "world/cloud.h"
#include "world/map_knowledge.h"
#include "world/traps.h"

class MonsterMoveTest : public MonsterItemsTest
{
protected:
    void SetUp() override
    {
        MonsterItemsTest::SetUp();
        init_monstuff_statics();
        clear_marks();
        messages();
    }
    void TearDown() override
    {
        clear_marks();
        for (trap_record& trap : env.trap)
            trap = trap_record();
        MonsterItemsTest::TearDown();
    }

    static void clear_marks()
    {
        std::fill(std::begin(monstuff::moved_this_turn), std::end(monstuff::moved_this_turn), false);
        monstuff::chosen_move = coord_def(0, 0);
    }

    // A monster with its species' values at the cell, awake, hunting the
    // player with the player's cell as its target.
    static monsters& mover(int type, const coord_def& where, monster_attitude att = ATT_HOSTILE)
    {
        monsters& mon = monster_at(type, where, att);
        mon.target = you.pos();
        return mon;
    }

    // A record of the type outside the level array.
    static monsters make_monster(int type, int base = MONS_PROGRAM_BUG)
    {
        monsters mon;
        mon.type = type;
        mon.base_monster = base;
        mon.hp = mon.max_hp = 10;
        mon.hit_dice = 3;
        return mon;
    }

    static void sanctuary(const coord_def& cell) { env.remembered_map(cell).flags |= MAP_SANCTUARY_1; }

    // A trap of the kind, known to the player unless hidden.
    static trap_record& trap(const coord_def& cell, trap_type kind, bool hidden = false)
    {
        trap_record& t = env.trap[0];
        t.pos = cell;
        t.type = kind;
        grd(cell) = hidden ? DNGN_UNDISCOVERED_TRAP : t.category();
        return t;
    }

    static void cloud(const coord_def& cell, cloud_type kind)
    {
        place_cloud(kind, cell, 20, KC_OTHER, KILL_MISC);
    }

    // Every live monster stands where the monster grid names it, and the grid
    // names no one else.
    static void expect_grid_in_step()
    {
        int named = 0;
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                if (mgrd[x][y] != NON_MONSTER)
                {
                    ++named;
                    ASSERT_LT(mgrd[x][y], MAX_MONSTERS);
                    EXPECT_EQ(menv[mgrd[x][y]].pos(), coord_def(x, y));
                }
        int alive = 0;
        for (const monsters& mon : menv)
            if (mon.alive())
            {
                ++alive;
                EXPECT_EQ(mgrd(mon.pos()), &mon - &menv[0]);
            }
        EXPECT_EQ(named, alive);
    }
};
