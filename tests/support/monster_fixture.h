// The world-model test level with monsters: the species table is loaded,
// every monster slot is empty, and monsters can be put on cells.
#pragma once

#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player_rules/experience.h"
#include "world_fixture.h"

class MonsterWorldTest : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        init_monster_table();
        build_item_prop_index();
        // Kills give experience: levels regained ask for no stat choice.
        you.max_experience_level = MAX_EXPERIENCE_LEVEL;
    }

    // Puts a monster of the type on the cell in the first free slot: awake,
    // seeking the player, with energy to act.
    static monsters& put_monster(int type, const coord_def& where,
                                 monster_attitude att = ATT_HOSTILE)
    {
        const int index = free_monster_slot(MAX_MONSTERS);
        monsters& mon = menv[index];
        mon = monsters();
        mon.type = type;
        mon.hp = 10;
        mon.position = where;
        mon.attitude = att;
        mon.behaviour = BEH_SEEK;
        mon.foe = MHITYOU;
        mon.energy = 80;
        mgrd(where) = index;
        return mon;
    }

    static int monster_index(const monsters& mon) { return static_cast<int>(&mon - &menv[0]); }
};
