// A level for the tests of spell effects: the view tests' open floor with
// the player at (40, 35) and a seeded generator, an empty pack, and helpers
// for pack items, sturdy monsters and the player's hit-point loss.
#pragma once

#include <string>

#include "test_items.h"
#include "view_fixture.h"
#include "config/macro.h"
#include "world/cloud.h"

class SpellEffectTest : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        reset_key_buffer();
        empty_player_pack();
        you.hp = you.hp_max = 100;
    }
    void TearDown() override
    {
        empty_player_pack();
        reset_key_buffer();
        ViewTest::TearDown();
    }

    // Messages since the last call as "channel:text" lines.
    static std::string take() { return take_messages(); }
    static bool has(const std::string& all, const std::string& text)
    {
        return all.find(text) != std::string::npos;
    }

    // A pack item in the slot.
    static item_record& give(int slot, item_class_type cls, int sub, int quantity, int special = 0)
    {
        item_record& item = you.inv[slot];
        item = make_item(cls, sub, 0, special);
        item.quantity = static_cast<int16_t>(quantity);
        item.pos = coord_def(-1, -1);
        item.link = static_cast<int16_t>(slot);
        return item;
    }

    // A monster of the type with its species row and many hit points, so
    // that damage shows as lost hit points.
    static monsters& sturdy(int type, const coord_def& where, int ac = 0)
    {
        monsters& mon = put_filled(type, where);
        mon.hp = mon.max_hp = 1000;
        mon.ac = ac;
        return mon;
    }
};
