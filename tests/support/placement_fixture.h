// An open level for the monster placement tests: every cell floor, the
// player at (40, 35) on the first Dungeon level with nothing in view but the
// open floor, the species table loaded, no monsters, no portal vault list,
// and a seeded generator. Walls, water, traps and sanctuaries are added by
// each test; the portal vault list is emptied again afterwards.
#pragma once

#include "monster_fixture.h"
#include "levelgen/mon_create.h"
#include "levelgen/mon_pick.h"
#include "levelgen/mon_place.h"
#include "world/traps.h"

class PlacementTest : public MonsterWorldTest
{
protected:
    void SetUp() override
    {
        MonsterWorldTest::SetUp();
        yorel_state.arena = false;
        clear_vault_lists();
    }

    void TearDown() override
    {
        clear_vault_lists();
        MonsterWorldTest::TearDown();
    }

    static void clear_vault_lists()
    {
        vault_monster_types.clear();
        vault_monster_bases.clear();
        vault_monster_weights.clear();
    }

    // A request for the type at the cell, awake and hostile.
    static placement_request request_for(int type, const coord_def& where = coord_def(-1, -1),
                                         int behaviour = BEH_HOSTILE)
    {
        placement_request r;
        r.type = type;
        r.pos = where;
        r.behaviour = behaviour;
        r.power = you.your_level;
        return r;
    }

    static void put_trap(const coord_def& where, trap_type type)
    {
        for (trap_record& trap : env.trap)
            if (trap.type == TRAP_NONE)
            {
                trap.type = type;
                trap.pos = where;
                return;
            }
    }

    static void mark_sanctuary(const coord_def& where)
    {
        env.remembered_map(where).flags |= MAP_SANCTUARY_1;
    }

    // Every slot free again and the monster grid empty.
    static void reset_level_monsters()
    {
        for (monsters& mon : menv)
            mon = monsters();
        mgrd.init(NON_MONSTER);
    }

    static int monsters_on_level()
    {
        int n = 0;
        for (const monsters& mon : menv)
            if (mon.type != -1)
                ++n;
        return n;
    }

    // Fills slots with placeholder monsters far from the player until the
    // level holds `count`.
    static void fill_slots(int count)
    {
        for (int i = 0; monsters_on_level() < count; ++i)
        {
            const coord_def where(1 + i % 78, 1 + (i / 78) % 5);
            put_monster(MONS_RAT, where);
        }
    }
};
