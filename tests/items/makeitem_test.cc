// Free slots of the level item array: the reserve, the reset of the slot
// handed out, and the cull of old, far items on a full level with its
// exemptions, its rate and the arena's own way.
#include <gtest/gtest.h>

#include <map>

#include "../world/world_fixture.h"
#include "foundation/state.h"
#include "item_consistency.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "items/makeitem.h"
#include "test_items.h"
#include "wizard/arena.h"

namespace
{
class ItemSlots : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        yorel_state.arena = false;
        arena_cull_calls = 0;
    }
    void TearDown() override
    {
        yorel_state.arena = false;
        arena_cull_calls = 0;
        WorldTest::TearDown();
    }

    // Puts a new item into slot `index` on top of the cell's stack.
    static void put(int index, const item_record& item, const coord_def& where)
    {
        mitm[index] = item;
        mitm[index].pos = where;
        mitm[index].link = static_cast<int16_t>(igrd(where));
        igrd(where) = index;
    }

    // Slots 0..count-1 hold one dart each, one to a cell, in the top rows of
    // the map (far from the player at (40, 35)).
    static void fill_far(int count, const item_record& item = make_item(OBJ_MISSILES, MI_DART))
    {
        for (int i = 0; i < count; ++i)
            put(i, item, coord_def(1 + i % 78, 1 + i / 78));
    }

    static int valid_items()
    {
        int n = 0;
        for (int i = 0; i < MAX_ITEMS; ++i)
            n += is_valid_item(mitm[i]);
        return n;
    }
};
} // namespace

TEST_F(ItemSlots, ReserveKeepsTheTopSlotsAndTheSlotComesBackEmpty)
{
    fill_far(495);
    // A left-over record that is no item any more.
    mitm[495].base_type = OBJ_POTIONS;
    mitm[495].inscription = "old";

    const struct
    {
        int reserve;
        int expected;
    } cases[] = {{0, 495}, {4, 495}, {11, NON_ITEM}, {20, NON_ITEM}, {50, NON_ITEM}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(get_item_slot(c.reserve), c.expected) << "reserve " << c.reserve;
        EXPECT_EQ(valid_items(), 495);
    }
    EXPECT_EQ(mitm[495].base_type, OBJ_UNASSIGNED);
    EXPECT_EQ(mitm[495].inscription, "");
    EXPECT_EQ(stored_texts(), "");

    reset_item_slot(NON_ITEM); // ignored
    reset_item_slot(3);
    EXPECT_FALSE(is_valid_item(mitm[3]));
    EXPECT_DEATH(get_item_slot(-1), "reserve >= 0");
}

TEST_F(ItemSlots, FullLevelCullsOldFarItemsButNeverTheExemptOnes)
{
    // 400 fixed artefact weapons far away, 40 items near the player, and far
    // food, Orbs and runes.
    item_record fixed = make_item(OBJ_WEAPONS, 0);
    fixed.special = 183;
    you.fixed_artefact_states[183 - 181] = 1;
    fill_far(400, fixed);
    std::map<int, bool> exempt;
    for (int i = 400; i < 440; ++i)
    {
        const coord_def near = you.pos() + coord_def(i % 19 - 9, (i / 19) % 19 - 9);
        put(i, make_item(OBJ_MISSILES, MI_ARROW), near);
        exempt[i] = true;
    }
    item_record rune = make_item(OBJ_MISCELLANY, MISC_RUNE_OF_ZOT);
    for (int i = 440; i < MAX_ITEMS; ++i)
    {
        const item_record item = i < 470   ? make_item(OBJ_FOOD, FOOD_CHUNK)
                                 : i < 480 ? make_item(OBJ_ORBS, 0)
                                           : rune;
        put(i, item, coord_def(1 + i % 78, 60));
        exempt[i] = true;
    }
    std::map<int, coord_def> where;
    for (int i = 0; i < MAX_ITEMS; ++i)
        where[i] = mitm[i].pos;

    EXPECT_EQ(get_item_slot(11), NON_ITEM);
    EXPECT_EQ(valid_items(), MAX_ITEMS);
    EXPECT_EQ(stored_texts(), "");

    const int slot = get_item_slot(10);
    EXPECT_EQ(stored_texts(), "Too many items on level, removing some.\n");
    ASSERT_NE(slot, NON_ITEM);
    EXPECT_FALSE(is_valid_item(mitm[slot]));
    EXPECT_TRUE(items_consistent());

    int removed = 0;
    int first = NON_ITEM;
    for (int i = 0; i < MAX_ITEMS; ++i)
    {
        if (is_valid_item(mitm[i]))
            continue;
        EXPECT_FALSE(exempt.count(i)) << "culled exempt item " << i;
        ++removed;
        const coord_def p = where[i];
        if (first == NON_ITEM || p.y < where[first].y
            || (p.y == where[first].y && p.x < where[first].x))
        {
            first = i;
        }
    }
    // About 15 in 100 of the 400 that may go.
    EXPECT_GT(removed, 30);
    EXPECT_LT(removed, 95);
    EXPECT_EQ(slot, first) << "the first item removed, row by row";
    EXPECT_EQ(you.fixed_artefact_states[183 - 181], 2) << "a culled fixed artefact is lost";
}

TEST_F(ItemSlots, CullRateOverSeededRuns)
{
    int removed = 0;
    const int runs = 20;
    for (int run = 0; run < runs; ++run)
    {
        reset_level();
        seed_random(100 + run);
        fill_far(MAX_ITEMS);
        get_item_slot(0);
        removed += MAX_ITEMS - valid_items();
    }
    stored_texts();
    const double rate = static_cast<double>(removed) / (runs * MAX_ITEMS);
    EXPECT_GT(rate, 0.13);
    EXPECT_LT(rate, 0.17);
}

TEST_F(ItemSlots, NothingToCullGivesNoSlot)
{
    fill_far(MAX_ITEMS, make_item(OBJ_FOOD, FOOD_CHUNK));
    EXPECT_EQ(get_item_slot(10), NON_ITEM);
    EXPECT_EQ(stored_texts(), "Too many items on level, removing some.\n");
    EXPECT_EQ(valid_items(), MAX_ITEMS);
}

TEST_F(ItemSlots, ArenaIgnoresTheReserveAndFreesItsOwnWay)
{
    yorel_state.arena = true;
    fill_far(499);
    EXPECT_EQ(get_item_slot(50), 499);
    fill_far(MAX_ITEMS);
    EXPECT_EQ(get_item_slot(0), NON_ITEM);
    EXPECT_EQ(arena_cull_calls, 1);
    EXPECT_EQ(valid_items(), MAX_ITEMS);
    EXPECT_EQ(stored_texts(), "");
}
