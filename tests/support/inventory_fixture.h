// The inventory panel tests' world: the tile level of TileLevelTest with an
// empty pack, the headless front end open, the main loop's mouse mode, and
// helpers that put items into pack slots and onto the player's cell.
#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "config/macro.h"
#include "frontend/tilesdl.h"
#include "items/item_record.h"
#include "player/player.h"
#include "tile_fixture.h"
#include "world/env.h"

class InventoryTest : public TileLevelTest
{
protected:
    void SetUp() override
    {
        TileLevelTest::SetUp();
        for (int eq = 0; eq < NUM_EQUIP; ++eq)
            you.equip[eq] = -1;
        for (int i = 0; i < ENDOFPACK; ++i)
            you.inv[i].clear();
        mouse_mode = MOUSE_COMMAND;
    }

    static item_record make(item_class_type cls, int sub, int quantity = 1)
    {
        item_record item;
        item.base_type = cls;
        item.sub_type = static_cast<uint8_t>(sub);
        item.quantity = static_cast<int16_t>(quantity);
        return item;
    }

    static item_record& put_in_pack(int slot, const item_record& item)
    {
        item_record& it = you.inv[slot];
        it = item;
        it.pos = ITEM_IN_INVENTORY;
        it.link = static_cast<int16_t>(slot);
        it.slot = static_cast<int16_t>(slot);
        return it;
    }

    // Lays the items onto the player's cell at the given mitm indexes, the
    // first of them at the head of the stack.
    static void put_on_floor(const std::vector<std::pair<int, item_record>>& items)
    {
        int next = NON_ITEM;
        for (auto it = items.rbegin(); it != items.rend(); ++it)
        {
            item_record& rec = mitm[it->first];
            rec = it->second;
            rec.pos = you.pos();
            rec.link = static_cast<int16_t>(next);
            next = it->first;
        }
        igrd(you.pos()) = next;
    }
};
