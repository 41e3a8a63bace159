// The spell-effect level for the spells on creatures and places: monsters
// in view from the start, the level's item array emptied, and the monster
// array and grid cleared between the cases of a table.
#pragma once

#include "effect_fixture.h"
#include "world/los.h"

class PlacesSpellTest : public SpellEffectTest
{
protected:
    void SetUp() override
    {
        SpellEffectTest::SetUp();
        for (item_record& item : mitm)
            item.clear();
        update_player_los();
        take();
    }
    void TearDown() override
    {
        you.equip[EQ_WEAPON] = -1;
        for (item_record& item : mitm)
            item.clear();
        clear_monsters();
        SpellEffectTest::TearDown();
    }

    static void clear_monsters()
    {
        for (monsters& mon : menv)
            mon = monsters();
        mgrd.init(NON_MONSTER);
    }

    // A monster put where the player sees it.
    static monsters& seen_monster(int type, const coord_def& where, int hp = 1000)
    {
        monsters& mon = put_filled(type, where);
        mon.hp = mon.max_hp = hp;
        update_player_los();
        return mon;
    }
};
