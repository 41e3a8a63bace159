// A player for the query tests: a new-game record of a level 1 Human with
// middling stats on a floor cell of the first Dungeon level, an empty pack,
// the item property index and the monster species index built. The whole
// record, the level's features and the identification table are put back
// afterwards.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "foundation/state.h"
#include "items/identify.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "monsters/species.h"
#include "player/player.h"
#include "test_items.h"
#include "world/env.h"

class PlayerQueryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        saved_player = std::make_unique<player>(you);
        saved_ids = get_typeid_array();
        saved_grid = env.grd;
        build_item_prop_index();
        init_monster_table();
        reset_player_record(you);
        you.species = SP_HUMAN;
        you.is_undead = US_LIVING; // the species decides it, not the reset
        you.delay_queue.clear();
        you.stat_str = you.stat_int = you.stat_dex = 10;
        you.position = coord_def(10, 10);
        grd(you.position) = DNGN_FLOOR;
        saved_io = yorel_state.io_inited;
        yorel_state.io_inited = true; // messages reach the history
    }
    void TearDown() override
    {
        you = *saved_player;
        get_typeid_array() = saved_ids;
        env.grd = saved_grid;
        yorel_state.io_inited = saved_io;
    }

    // Puts the item in the pack slot and wears or wields it in `eq`.
    static item_record& wear(equipment_type eq, const item_record& item, int slot)
    {
        you.inv[slot] = item;
        you.inv[slot].link = slot;
        you.inv[slot].pos = coord_def(-1, -1);
        you.equip[eq] = slot;
        return you.inv[slot];
    }
    static item_record& wear_armour(equipment_type eq, int sub, int plus = 0, int slot = -1)
    {
        item_record item = make_item(OBJ_ARMOUR, sub);
        item.plus = plus;
        return wear(eq, item, slot < 0 ? eq : slot);
    }
    static item_record& wear_ring(equipment_type eq, int sub, int plus = 0, int plus2 = 0)
    {
        item_record item = make_item(OBJ_JEWELLERY, sub);
        item.plus = plus;
        item.plus2 = plus2;
        return wear(eq, item, eq);
    }
    static void set_form(int form) { you.attribute[ATTR_CURRENT_FORM] = form; }

    std::unique_ptr<player> saved_player;
    type_id_array saved_ids;
    feature_grid saved_grid;
    bool saved_io = false;
};
