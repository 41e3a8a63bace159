// A player for the doll tests: a fresh record on a floor cell, the doll's
// globals cleared, a seeded generator, and helpers that put items into the
// pack and wear them. The player, the level and the doll's globals are put
// back after each test.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "foundation/stuff.h"
#include "frontend/tiledoll.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "player/player.h"
#include "world/env.h"

class DollTest : public testing::Test
{
protected:
    void SetUp() override
    {
        saved_player = std::make_unique<player>(you);
        saved_env = std::make_unique<level_environment>(env);
        saved_doll = current_player_doll;
        saved_gender = player_doll_gender;

        reset_player();
        env = level_environment();
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                grd[x][y] = DNGN_FLOOR;
        you.move_to_pos(coord_def(40, 35));
        you.species = SP_HUMAN;
        current_player_doll = doll_record();
        player_doll_gender = -1;
        build_item_prop_index();
        seed_random(69);
    }

    void TearDown() override
    {
        you = *saved_player;
        env = *saved_env;
        current_player_doll = saved_doll;
        player_doll_gender = saved_gender;
    }

    // An item of the class and kind in the pack slot, worn in the
    // equipment slot.
    static item_record& wear(equipment_type eq, item_class_type cls, int sub_type, int slot,
                             int colour = 0)
    {
        item_record& item = you.inv[slot];
        item = item_record();
        item.base_type = cls;
        item.sub_type = static_cast<uint8_t>(sub_type);
        item.colour = static_cast<uint8_t>(colour);
        item.quantity = 1;
        item.pos = ITEM_IN_INVENTORY;
        item.link = static_cast<int16_t>(slot);
        you.equip[eq] = static_cast<int8_t>(slot);
        return item;
    }

    static doll_record all_parts(int value)
    {
        doll_record doll;
        for (int p = 0; p < TILEP_PART_MAX; ++p)
            doll[p] = value;
        return doll;
    }

private:
    std::unique_ptr<player> saved_player;
    std::unique_ptr<level_environment> saved_env;
    doll_record saved_doll;
    int saved_gender = -1;
};
