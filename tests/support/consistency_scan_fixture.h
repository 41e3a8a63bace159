// A small sound level for the consistency scans: a floor stack of two items
// at (10, 10), a goblin at (12, 10) carrying a third, and a pack item that
// the item array never holds; the messages the scans print are read back
// with their channels.
#pragma once

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "items/item_record.h"
#include "items/itemname.h"
#include "levelgen/dungeon.h"
#include "levelgen/maps.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "world_fixture.h"

// One stored message: its channel and text.
struct scan_line
{
    int channel;
    std::string text;
    bool operator==(const scan_line& o) const { return channel == o.channel && text == o.text; }
};

inline std::ostream& operator<<(std::ostream& os, const scan_line& l)
{
    return os << l.channel << ":" << l.text;
}

class ConsistencyScanTest : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        generating_level = false;
        clear_placed_maps();
        init_monster_table(); // the kinds' names
        make_item(0, coord_def(10, 10), 1);
        make_item(1, coord_def(10, 10), NON_ITEM);
        igrd[10][10] = 0;
        make_goblin(0, coord_def(12, 10));
        make_item(2, ITEM_IN_MONSTER, NON_ITEM);
        mitm[2].set_holding_monster(0);
        menv[0].inv[0] = 2;
        you.inv[3].base_type = OBJ_WEAPONS;
        you.inv[3].quantity = 1;
        you.inv[3].pos = ITEM_IN_INVENTORY;
        you.inv[3].link = 3;
        stored_texts();
    }

    void TearDown() override
    {
        generating_level = false;
        clear_placed_maps();
        WorldTest::TearDown();
    }

    static void make_item(int idx, coord_def pos, int link)
    {
        mitm[idx].base_type = OBJ_WEAPONS;
        mitm[idx].quantity = 1;
        mitm[idx].pos = pos;
        mitm[idx].link = static_cast<int16_t>(link);
    }

    static void make_goblin(int idx, coord_def pos, bool in_grid = true)
    {
        menv[idx].type = MONS_GOBLIN;
        menv[idx].hp = menv[idx].max_hp = 5;
        menv[idx].position = pos;
        if (in_grid)
            mgrd(pos) = static_cast<uint16_t>(idx);
    }

    // Every message since the last call, with its channel.
    static std::vector<scan_line> lines()
    {
        flush_pending_message();
        std::vector<scan_line> all;
        for (int slot = 0; slot < next_message_slot(); ++slot)
            for (int r = 0; r < std::max(1, stored_message(slot).repeats); ++r)
                all.push_back({stored_message(slot).channel, std::string(stored_message(slot).text)});
        clear_message_history();
        return all;
    }

    // The lines of one channel only.
    static std::vector<scan_line> on(int channel, const std::vector<scan_line>& all)
    {
        std::vector<scan_line> out;
        for (const scan_line& l : all)
            if (l.channel == channel)
                out.push_back(l);
        return out;
    }

    static std::string name(int idx) { return item_name(mitm[idx], DESC_PLAIN); }
};
