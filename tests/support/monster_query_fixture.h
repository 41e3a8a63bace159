// Monsters made to measure for the query tests: a record of a type outside
// the level array, items handed into its inventory slots through the level's
// item array, and a seeded generator put back after each test.
#pragma once

#include <initializer_list>
#include <utility>

#include "test_items.h"
#include "items/randart.h"
#include "monster_level_fixture.h"

class MonsterQueryTest : public MonsterLevelTest
{
protected:
    static monsters make_monster(int type, int base = MONS_PROGRAM_BUG)
    {
        monsters mon;
        mon.type = type;
        mon.base_monster = base;
        mon.hp = mon.max_hp = 10;
        mon.hit_dice = 3;
        return mon;
    }

    // Puts the item into a free cell of the level's item array and the slot.
    static item_record& give(monsters& mon, int slot, const item_record& item)
    {
        mitm[next_item] = item;
        mon.inv[slot] = static_cast<short>(next_item);
        return mitm[next_item++];
    }

    static item_record armour(int sub, int ego = 0) { return make_item(OBJ_ARMOUR, sub, 0, ego); }

    // A random artefact whose stored properties are the given pairs.
    static item_record randart(item_class_type cls, int sub,
                               std::initializer_list<std::pair<int, int>> props)
    {
        item_record item = make_item(cls, sub, ISFLAG_RANDOM_ARTEFACT);
        make_artefact_vector(item, RANDART_PROPS_KEY, false);
        StoreVector& values = item.props[RANDART_PROPS_KEY].get_vector();
        for (const auto& [prop, value] : props)
            values[prop] = static_cast<int16_t>(value);
        return item;
    }

    void SetUp() override
    {
        MonsterLevelTest::SetUp();
        next_item = 0;
    }

private:
    static inline int next_item = 0;
};
