// Monsters with items for the inventory and pickup tests: a monster on a
// cell the player sees (or one far out of view), items put on the floor or
// into slots through the item model, the messages read back with their
// channels, and a walk over every item link. The level's items are cleared
// after each test.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "foundation/message_history.h"
#include "items/items.h"
#include "monster_level_fixture.h"
#include "monsters/mon_equip.h"
#include "monsters/monster_queries.h"
#include "test_items.h"

class MonsterItemsTest : public MonsterLevelTest
{
protected:
    static inline const coord_def near_cell{42, 35};
    static inline const coord_def far_cell{5, 5};

    void SetUp() override
    {
        MonsterLevelTest::SetUp();
        clear_items();
        saved_friendly_pickup = you.friendly_pickup;
    }
    void TearDown() override
    {
        clear_items();
        you.friendly_pickup = saved_friendly_pickup;
        MonsterLevelTest::TearDown();
    }

    static void clear_items()
    {
        for (int i = 0; i < MAX_ITEMS; ++i)
            mitm[i].clear();
        igrd.init(NON_ITEM);
    }

    // A monster with its species' hit dice, defences and speed.
    static monsters& monster_at(int type, const coord_def& where, monster_attitude att = ATT_HOSTILE)
    {
        monsters& mon = put_monster(type, where, att);
        const int index = monster_index(mon);
        define_monster_at(index);
        mon.attitude = att;
        mon.behaviour = BEH_SEEK;
        mon.foe = MHITYOU;
        mon.hp = mon.max_hp = 50;
        mon.energy = 80;
        update_player_los();
        return mon;
    }

    // Places the item on the cell through the item model; its index.
    static int on_floor(const item_record& item, const coord_def& where)
    {
        EXPECT_TRUE(move_item_to_cell(item, where));
        return igrd(where);
    }
    // The item in a monster's slot, bound to the monster.
    static item_record& held(monsters& mon, int slot, const item_record& item)
    {
        int index = 0;
        while (is_valid_item(mitm[index]))
            ++index;
        mitm[index] = item;
        mitm[index].set_holding_monster(monster_index(mon));
        mon.inv[slot] = static_cast<short>(index);
        return mitm[index];
    }

    // The messages since the last call, "text@channel" a line.
    static std::vector<std::pair<std::string, int>> messages()
    {
        flush_pending_message();
        std::vector<std::pair<std::string, int>> all;
        for (int slot = 0; slot < next_message_slot(); ++slot)
            all.emplace_back(stored_message(slot).text, stored_message(slot).channel);
        clear_message_history();
        return all;
    }
    static std::string texts()
    {
        std::string all;
        for (const auto& [text, channel] : messages())
            all += text + "\n";
        return all;
    }

    // Every held item is listed by exactly the monster it names, every
    // listed item names its lister, and every floor item lies in the chain
    // of its cell exactly once.
    static void check_item_links()
    {
        for (int i = 0; i < MAX_ITEMS; ++i)
        {
            const item_record& item = mitm[i];
            if (!is_valid_item(item))
                continue;
            if (item.held_by_monster())
            {
                const monsters* holder = item.holding_monster();
                ASSERT_NE(holder, nullptr) << i;
                int listed = 0;
                for (int s = 0; s < NUM_MONSTER_SLOTS; ++s)
                    listed += holder->inv[s] == i;
                EXPECT_EQ(listed, 1) << "item " << i;
            }
            else if (in_bounds(item.pos))
            {
                int found = 0;
                for (int o = igrd(item.pos); o != NON_ITEM; o = mitm[o].link)
                    found += o == i;
                EXPECT_EQ(found, 1) << "floor item " << i;
            }
        }
        for (const monsters& mon : menv)
            for (int s = 0; s < NUM_MONSTER_SLOTS; ++s)
                if (mon.inv[s] != NON_ITEM && mon.type != -1)
                {
                    ASSERT_TRUE(is_valid_item(mitm[mon.inv[s]]));
                    EXPECT_EQ(mitm[mon.inv[s]].holding_monster(), &mon);
                }
    }

private:
    int saved_friendly_pickup = 0;
};
