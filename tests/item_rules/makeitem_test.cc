// Free slots of the level item array: the reserve, the reset of the slot
// handed out, and the cull of old, far items on a full level with its
// exemptions, its rate and the arena's own way.
#include <gtest/gtest.h>

#include <map>

#include "foundation/state.h"
#include "item_consistency.h"
#include "item_rules/makeitem.h"
#include "items/item_slots.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "test_items.h"
#include "wizard/arena.h"
#include "world_fixture.h"

namespace
{
// Sets up the item array by hand, with put() and fill_far(), so that a test knows which slots are
// taken and where each item lies before get_item_slot() is asked for one.
class ItemSlots : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // The arena takes another way to free slots, so the flag is off unless a test sets it, and
        // TearDown() drops it again for the tests that follow.
        yorel_state.arena = false;
    }
    void TearDown() override
    {
        yorel_state.arena = false;
        WorldTest::TearDown();
    }

    // Puts a new item into slot `index` on top of the cell's stack.
    static void put(int index, const item_record& item, const coord_def& where)
    {
        // The order matters. Copying the item overwrites pos and link, so they are set afterwards,
        // and link must read the old top of the stack before igrd is pointed at the new one.
        mitm[index] = item;
        mitm[index].pos = where;
        mitm[index].link = static_cast<int16_t>(igrd(where));
        igrd(where) = index;
    }

    // Slots 0..count-1 hold one dart each, one to a cell, in the top rows of
    // the map (far from the player at (40, 35)).
    static void fill_far(int count, const item_record& item = make_item(OBJ_MISSILES, MI_DART))
    {
        // Rows are 78 cells wide: slot 77 lies at (78, 1) and slot 78 starts the next row at (1,
        // 2). Slot order is therefore also row-by-row map order.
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
        // A reserve of 4 still reaches slot 495, and one of 11 does not. The first two cases get
        // the same slot, because handing it out does not take it: that happens only when the
        // caller fills it in.
        EXPECT_EQ(get_item_slot(c.reserve), c.expected) << "reserve " << c.reserve;
        EXPECT_EQ(valid_items(), 495);
    }
    // The left-over type and inscription must be gone, or they would show up in the next item made
    // in this slot.
    EXPECT_EQ(mitm[495].base_type, OBJ_UNASSIGNED);
    EXPECT_EQ(mitm[495].inscription, "");
    EXPECT_EQ(stored_texts(), "");

    reset_item_slot(NON_ITEM); // ignored
    reset_item_slot(3);
    EXPECT_FALSE(is_valid_item(mitm[3]));
    // A negative reserve is a caller's mistake and stops the program on an assertion.
    EXPECT_DEATH(get_item_slot(-1), "reserve >= 0");
}

TEST_F(ItemSlots, FullLevelCullsOldFarItemsButNeverTheExemptOnes)
{
    // 400 fixed artefact weapons far away, 40 items near the player, and far
    // food, Orbs and runes.
    item_record fixed = make_item(OBJ_WEAPONS, 0);
    fixed.special = 183;
    // The states are indexed from 181, so artefact 183 has entry 2. The value 1 marks it as
    // existing, and the cull must turn that into 2.
    you.fixed_artefact_states[183 - 181] = 1;
    fill_far(400, fixed);
    std::map<int, bool> exempt;
    for (int i = 400; i < 440; ++i)
    {
        // The offsets stay within 9 cells of the player on both axes. Slot 400 gives (1 - 9, 2 -
        // 9) = (-8, -7).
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
    // The places are noted before the cull, because a removed item no longer has its position.
    for (int i = 0; i < MAX_ITEMS; ++i)
        where[i] = mitm[i].pos;

    // A reserve above 10 never starts a cull: the call gives up quietly, with nothing removed and
    // no message.
    EXPECT_EQ(get_item_slot(11), NON_ITEM);
    EXPECT_EQ(valid_items(), MAX_ITEMS);
    EXPECT_EQ(stored_texts(), "");

    // A reserve of 10 is the highest that still culls.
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
        // Only slots 0 to 399 are missing from the map. Closeness to the player, or being food, an
        // Orb or a rune, protects the others.
        EXPECT_FALSE(exempt.count(i)) << "culled exempt item " << i;
        ++removed;
        const coord_def p = where[i];
        // Finds the removed item with the lowest row, then the lowest column, which is the order
        // in which the cull walks the map.
        if (first == NON_ITEM || p.y < where[first].y
            || (p.y == where[first].y && p.x < where[first].x))
        {
            first = i;
        }
    }
    // About 15 in 100 of the 400 that may go.
    EXPECT_GT(removed, 30);
    // The mean is 60 with a standard deviation of about 7, so both limits lie at least four
    // deviations away.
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
        // Each run has its own seed and starts from an emptied level, so the 20 culls are separate
        // samples that repeat exactly from one test run to the next.
        seed_random(100 + run);
        fill_far(MAX_ITEMS);
        get_item_slot(0);
        removed += MAX_ITEMS - valid_items();
    }
    stored_texts();
    const double rate = static_cast<double>(removed) / (runs * MAX_ITEMS);
    // Darts are not exempt and lie far from the player, so the whole array takes part and the rate
    // must be close to the plain 15 in 100.
    EXPECT_GT(rate, 0.13);
    EXPECT_LT(rate, 0.17);
}

TEST_F(ItemSlots, NothingToCullGivesNoSlot)
{
    fill_far(MAX_ITEMS, make_item(OBJ_FOOD, FOOD_CHUNK));
    // Chunks are exempt even far away, so the cull announces itself, removes nothing and leaves
    // the caller without a slot. Callers must be ready for NON_ITEM at any reserve.
    EXPECT_EQ(get_item_slot(10), NON_ITEM);
    EXPECT_EQ(stored_texts(), "Too many items on level, removing some.\n");
    EXPECT_EQ(valid_items(), MAX_ITEMS);
}

TEST_F(ItemSlots, ArenaIgnoresTheReserveAndFreesItsOwnWay)
{
    yorel_state.arena = true;
    fill_far(499);
    // Outside the arena a reserve of 11 already refused slot 495. Here even 50 does not keep back
    // slot 499.
    EXPECT_EQ(get_item_slot(50), 499);
    fill_far(MAX_ITEMS);
    // The arena frees half the floor (darts first) and hands out the first.
    EXPECT_EQ(get_item_slot(0), 0);
    EXPECT_EQ(valid_items(), MAX_ITEMS / 2);
    EXPECT_EQ(stored_texts().find("Too many items"), std::string::npos);
}

// ---------------------------------------------------------------------------
// create_item: the slot, the class, the quality arguments and the placing.

#include "item_rules/makeitem_weapons.h"
#include "items/itemprop_tables.h"
#include "items/randart.h"
#include "levelgen/dgn_grid.h"

namespace
{
// Gives create_item() a known level: floor from (2, 2) to (77, 67) inside rock, no items and no
// mask. It also saves which artefacts have been made, since making items changes that and the
// record must not leak into other tests.
class CreateItem : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        build_item_prop_index();
        // Taken before any item is made. TearDown() writes the same rows and the same eleven fixed
        // artefacts, 181 to 191, back again.
        for (int row = 0; row < NO_UNRANDARTS; ++row)
            unrandarts_made[row] = get_unrandart_exist(row);
        for (int fa = 181; fa <= 191; ++fa)
            fixed_states[fa - 181] = get_fixed_artefact_state(OBJ_WEAPONS, fa);
        yorel_state.arena = false;
        map_mask.init(0);
        grd.init(DNGN_ROCK_WALL);
        for (int x = 2; x < 78; ++x)
            for (int y = 2; y < 68; ++y)
                grd[x][y] = DNGN_FLOOR;
        for (int i = 0; i < MAX_ITEMS; ++i)
            mitm[i].clear();
        igrd.init(NON_ITEM);
    }
    void TearDown() override
    {
        map_mask.init(0);
        for (int i = 0; i < MAX_ITEMS; ++i)
            mitm[i].clear();
        igrd.init(NON_ITEM);
        for (int fa = 181; fa <= 191; ++fa)
            set_fixed_artefact_state(OBJ_WEAPONS, fa, fixed_states[fa - 181]);
        for (int row = 0; row < NO_UNRANDARTS; ++row)
            set_unrandart_exist(row, unrandarts_made[row]);
        WorldTest::TearDown();
    }

    bool unrandarts_made[NO_UNRANDARTS] = {};
    int fixed_states[11] = {};
};
} // namespace

TEST_F(CreateItem, SameSeedSameItem)
{
    seed_random(5);
    const int a = create_item(1, OBJ_RANDOM, OBJ_RANDOM, true, 20, ITEM_RACE_RANDOM);
    const item_record first = mitm[a];
    // Freeing the slot lets the second call find the same one, so that even the index can be
    // compared. The copy above is needed for the same reason.
    mitm[a].clear();
    seed_random(5);
    const int b = create_item(1, OBJ_RANDOM, OBJ_RANDOM, true, 20, ITEM_RACE_RANDOM);
    EXPECT_EQ(a, b);
    EXPECT_EQ(first.base_type, mitm[b].base_type);
    EXPECT_EQ(first.sub_type, mitm[b].sub_type);
    EXPECT_EQ(first.plus, mitm[b].plus);
    EXPECT_EQ(first.special, mitm[b].special);
    EXPECT_EQ(first.quantity, mitm[b].quantity);
}

TEST_F(CreateItem, EveryClassIsMadeUnplacedAndValid)
{
    for (int cls :
         {OBJ_WEAPONS, OBJ_MISSILES, OBJ_ARMOUR, OBJ_WANDS, OBJ_FOOD, OBJ_SCROLLS, OBJ_JEWELLERY,
          OBJ_POTIONS, OBJ_BOOKS, OBJ_STAVES, OBJ_ORBS, OBJ_MISCELLANY, OBJ_GOLD})
        for (int run = 0; run < 20; ++run)
        {
            const int p = create_item(1, cls, OBJ_RANDOM, true, 10, ITEM_RACE_RANDOM);
            ASSERT_NE(p, NON_ITEM) << cls;
            EXPECT_EQ(mitm[p].base_type, cls);
            EXPECT_TRUE(is_valid_item(mitm[p]));
            // An item that is not placed keeps the position (0, 0) and links to nothing, and it
            // appears in no cell's stack.
            EXPECT_EQ(mitm[p].pos, coord_def(0, 0));
            EXPECT_EQ(mitm[p].link, NON_ITEM);
            EXPECT_GE(mitm[p].quantity, 1);
            mitm[p].clear();
        }
    // Class numbers that name no class make gold.
    const int p = create_item(0, OBJ_CORPSES, 0, true, 1, 0);
    EXPECT_EQ(mitm[p].base_type, OBJ_GOLD);
}

TEST_F(CreateItem, PlacedOnFloorOnlyAndOutsideTheMask)
{
    // Only the left half of the level is floor; the top rows are masked.
    for (int x = 40; x < 78; ++x)
        for (int y = 2; y < 68; ++y)
            grd[x][y] = DNGN_ROCK_WALL;
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < 30; ++y)
            map_mask[x][y] = MMT_NO_ITEM;
    for (int run = 0; run < 200; ++run)
    {
        // The last argument names the mask bit to avoid. Walls and mask together leave x from 2 to
        // 39 and y from 30 to 67.
        const int p = create_item(0, OBJ_SCROLLS, OBJ_RANDOM, false, 5, 0, MMT_NO_ITEM);
        ASSERT_NE(p, NON_ITEM);
        const coord_def c = mitm[p].pos;
        EXPECT_EQ(grd(c), DNGN_FLOOR);
        EXPECT_GE(c.y, 30);
        EXPECT_EQ(igrd(c) != NON_ITEM, true);
        // A placed item is part of its cell's stack, so it goes through destroy_item() and not
        // through a bare clear() as the unplaced ones do.
        destroy_item(p);
    }
}

TEST_F(CreateItem, FullyMaskedLevelGivesNoItemAndFreesTheSlot)
{
    map_mask.init(MMT_NO_ITEM);
    EXPECT_EQ(create_item(0, OBJ_POTIONS, 0, false, 5, 0, MMT_NO_ITEM), NON_ITEM);
    EXPECT_FALSE(is_valid_item(mitm[0]));
    // The slot had been taken before the search for a cell failed. Getting slot 0 again shows that
    // it was given back.
    EXPECT_EQ(get_item_slot(), 0);
}

TEST_F(CreateItem, NewPotionMergesIntoTheStackLyingThere)
{
    // A 10 by 10 floor: 150 equal potions must share cells, and each new one
    // that lands on a stack gives back that stack's index.
    grd.init(DNGN_ROCK_WALL);
    for (int x = 10; x < 20; ++x)
        for (int y = 10; y < 20; ++y)
            grd[x][y] = DNGN_FLOOR;
    int merged = 0;
    for (int run = 0; run < 150; ++run)
    {
        const int p = create_item(0, OBJ_POTIONS, 0, false, 5, 0);
        ASSERT_NE(p, NON_ITEM);
        // The index returned must be that of the record on the floor. After a merge this is the
        // older stack, and a caller that kept the new slot's index would hold an empty record.
        EXPECT_EQ(igrd(mitm[p].pos), p);
        EXPECT_EQ(mitm[p].link, NON_ITEM);
        merged += mitm[p].quantity > 1;
    }
    int stacks = 0, total = 0;
    for (int i = 0; i < MAX_ITEMS; ++i)
        if (is_valid_item(mitm[i]))
        {
            ++stacks;
            total += mitm[i].quantity;
        }
    // A new potion stack holds one to three potions.
    EXPECT_GE(total, 150);
    EXPECT_LE(total, 450);
    // 150 potions were made on 100 cells, so at most 100 stacks means that at least 50 calls ended
    // in a merge.
    EXPECT_LE(stacks, 100);
    EXPECT_GT(merged, 0);
}

TEST_F(CreateItem, LevelCapAndClassChoiceAtLowLevels)
{
    // At level 0 books, staves and wands never appear.
    std::map<int, int> counts;
    for (int run = 0; run < 3000; ++run)
    {
        const int p = create_item(0, OBJ_RANDOM, OBJ_RANDOM, true, 0, 0);
        ++counts[mitm[p].base_type];
        mitm[p].clear();
    }
    EXPECT_EQ(counts[OBJ_BOOKS] + counts[OBJ_STAVES] + counts[OBJ_WANDS], 0);
    EXPECT_EQ(counts[OBJ_MISCELLANY], 0);
    // Class weights at a middle level, out of their sum of 1000.
    counts.clear();
    for (int run = 0; run < 11000; ++run)
    {
        const int p = create_item(0, OBJ_RANDOM, OBJ_RANDOM, true, 7, 0);
        ++counts[mitm[p].base_type];
        mitm[p].clear();
    }
    // The expected counts are weight x 11: a weight of 200 gives 2200 of 11000 draws, and the 5
    // for staves gives 55. The bands are about four standard deviations or wider.
    EXPECT_NEAR(counts[OBJ_GOLD], 2200, 200);
    EXPECT_NEAR(counts[OBJ_SCROLLS], 2200, 200);
    EXPECT_NEAR(counts[OBJ_MISSILES], 1650, 170);
    EXPECT_NEAR(counts[OBJ_WEAPONS], 1100, 130);
    EXPECT_NEAR(counts[OBJ_FOOD], 770, 110);
    EXPECT_NEAR(counts[OBJ_STAVES], 55, 30);
    EXPECT_NEAR(counts[OBJ_JEWELLERY], 275, 60);
}

TEST_F(CreateItem, BadCursedAndGoodWeapons)
{
    int cursed = 0, runs = 300;
    for (int run = 0; run < runs; ++run)
    {
        const int p = create_item(0, OBJ_WEAPONS, WPN_LONG_SWORD, true, -5, 0);
        // The level -5 asks for a bad weapon: both pluses below zero and, as counted here, a curse
        // each time.
        EXPECT_LT(mitm[p].plus, 0);
        EXPECT_LT(mitm[p].plus2, 0);
        cursed += (mitm[p].flags & ISFLAG_CURSED) != 0;
        mitm[p].clear();
    }
    EXPECT_EQ(cursed, runs);
    for (int run = 0; run < runs; ++run)
    {
        const int p = create_item(0, OBJ_WEAPONS, OBJ_RANDOM, true, ITEM_LEVEL_GOOD, 0);
        // Clubs and slings are ruled out only when the type is left to chance. The forced club at
        // the end of the test has to stay.
        EXPECT_NE(mitm[p].sub_type, WPN_CLUB);
        EXPECT_NE(mitm[p].sub_type, WPN_SLING);
        // Crude weapons are never enchanted, however good.
        if (!is_crude_weapon(mitm[p]))
        {
            EXPECT_FALSE(mitm[p].flags & ISFLAG_CURSED);
        }
        if (!is_crude_weapon(mitm[p]) && mitm[p].special == SPWPN_NORMAL)
        {
            // Only weapons without an ego are held to at least +2 on both values.
            EXPECT_GE(mitm[p].plus, 2);
            EXPECT_GE(mitm[p].plus2, 2);
        }
        mitm[p].clear();
    }
    // A forced club stays one.
    const int club = create_item(0, OBJ_WEAPONS, WPN_CLUB, true, ITEM_LEVEL_GOOD, 0);
    EXPECT_EQ(mitm[club].sub_type, WPN_CLUB);
}

TEST_F(CreateItem, ForcedEgosAndNoEgo)
{
    for (int run = 0; run < 50; ++run)
    {
        // Artefacts are allowed here and the race is orcish, yet the ego asked for must win over
        // both.
        int p = create_item(1, OBJ_WEAPONS, WPN_LONG_SWORD, true, 30, ITEM_RACE_ORCISH, 0,
                            SPWPN_ORC_SLAYING);
        EXPECT_EQ(mitm[p].special, SPWPN_ORC_SLAYING);
        EXPECT_FALSE(is_random_artefact(mitm[p]));
        mitm[p].clear();
        // An ego of -1 means none at all, even on a good item, while 0 in the other tests leaves
        // it to the generator.
        p = create_item(0, OBJ_WEAPONS, WPN_LONG_SWORD, true, ITEM_LEVEL_GOOD, 0, 0, -1);
        EXPECT_EQ(mitm[p].special, SPWPN_NORMAL);
        mitm[p].clear();
        p = create_item(1, OBJ_MISSILES, MI_ARROW, true, ITEM_LEVEL_GOOD, 0, 0, -1);
        EXPECT_EQ(mitm[p].special, SPMSL_NORMAL);
        mitm[p].clear();
        p = create_item(1, OBJ_MISSILES, MI_ARROW, true, 5, 0, 0, SPMSL_FROST);
        EXPECT_EQ(mitm[p].special, SPMSL_FROST);
        mitm[p].clear();
    }
}

TEST_F(CreateItem, ForcedFixedArtefactStates)
{
    // Not made yet: made, and placed on the level like any other item.
    set_fixed_artefact_state(OBJ_WEAPONS, 181, FIXED_ART_NONE);
    int p = create_item(0, OBJ_WEAPONS, WPN_LONG_SWORD, false, 10, 0, 0, 181);
    ASSERT_NE(p, NON_ITEM);
    EXPECT_TRUE(is_fixed_artefact(mitm[p]));
    EXPECT_NE(mitm[p].pos, coord_def(0, 0));
    EXPECT_EQ(igrd(mitm[p].pos), p);
    EXPECT_EQ(get_fixed_artefact_state(OBJ_WEAPONS, 181), FIXED_ART_EXISTS);
    // Made already, or lost: an ordinary weapon of the forced type, no ego.
    for (int state : {FIXED_ART_EXISTS, FIXED_ART_LOST})
    {
        set_fixed_artefact_state(OBJ_WEAPONS, 182, state);
        p = create_item(0, OBJ_WEAPONS, WPN_MACE, true, 10, 0, 0, 182);
        EXPECT_FALSE(is_fixed_artefact(mitm[p]));
        // The mace shows that the type asked for survives when the artefact cannot be made, and
        // the state must stay as it was.
        EXPECT_EQ(mitm[p].sub_type, WPN_MACE);
        EXPECT_EQ(get_fixed_artefact_state(OBJ_WEAPONS, 182), state);
        mitm[p].clear();
    }
    // One that finds no cell never existed: it may be made again.
    set_fixed_artefact_state(OBJ_WEAPONS, 183, FIXED_ART_NONE);
    map_mask.init(MMT_NO_ITEM);
    EXPECT_EQ(create_item(0, OBJ_WEAPONS, WPN_LONG_SWORD, false, 10, 0, MMT_NO_ITEM, 183),
              NON_ITEM);
    // Making the artefact marks it as existing, so the failed placing has to take that mark back.
    // Otherwise it could never turn up in the game.
    EXPECT_EQ(get_fixed_artefact_state(OBJ_WEAPONS, 183), FIXED_ART_NONE);
}

// A random fixed artefact in the Abyss (items asked for at its depth, 51,
// which the cap makes 50 for their quality) is only one that was lost;
// anywhere else only one never made.
TEST_F(CreateItem, RandomFixedArtefactsComeBackFromLossOnlyInTheAbyss)
{
    const struct
    {
        int level;
        int state;
        bool made;
    } cases[] = {{51, FIXED_ART_LOST, true},
                 {51, FIXED_ART_NONE, false},
                 {30, FIXED_ART_LOST, false},
                 {30, FIXED_ART_NONE, true}};
    for (const auto& c : cases)
    {
        seed_random(4242);
        int fixed = 0;
        for (int run = 0; run < 4000; ++run)
        {
            // The states are set again before each item, because one that is made becomes
            // FIXED_ART_EXISTS and would drop out of the remaining draws.
            for (int fa = 181; fa <= 191; ++fa)
                set_fixed_artefact_state(OBJ_WEAPONS, fa, c.state);
            const int p = create_item(1, OBJ_WEAPONS, OBJ_RANDOM, true, c.level, 0);
            ASSERT_NE(p, NON_ITEM);
            fixed += is_fixed_artefact(mitm[p]);
            mitm[p].clear();
        }
        // Only zero or more than zero counts here: one artefact in 4000 weapons is enough where
        // they are possible, and not one may appear where they are not.
        EXPECT_EQ(fixed > 0, c.made)
            << "level " << c.level << " state " << c.state << ": " << fixed;
    }
}

TEST_F(CreateItem, GiftOriginIsRecorded)
{
    const int p = create_item(0, OBJ_POTIONS, 0, true, 5, 0, 0, 0, 3);
    // The giver is stored negated, so 3 becomes -3 and cannot be taken for a monster number.
    EXPECT_EQ(mitm[p].orig_monnum, -3);
}

TEST_F(CreateItem, LevelAboveFiftyIsCappedButGoodIsNot)
{
    // Reseeds on each call, so two calls go through the same random numbers and can differ only
    // through the level. Clearing the slot keeps the starting state alike.
    auto made = [](int level)
    {
        seed_random(77);
        const int p = create_item(1, OBJ_RANDOM, OBJ_RANDOM, true, level, ITEM_RACE_RANDOM);
        const item_record item = mitm[p];
        mitm[p].clear();
        return item;
    };
    for (int run = 0; run < 3; ++run)
    {
        const item_record capped = made(60), fifty = made(50);
        EXPECT_EQ(capped.base_type, fifty.base_type);
        EXPECT_EQ(capped.sub_type, fifty.sub_type);
        EXPECT_EQ(capped.plus, fifty.plus);
        EXPECT_EQ(capped.special, fifty.special);
        EXPECT_EQ(capped.quantity, fifty.quantity);
    }
}

TEST_F(CreateItem, ArtefactsOnlyWhenAllowedAndNeverWithAForcedEgo)
{
    int artefacts = 0;
    for (int run = 0; run < 2000; ++run)
    {
        int p = create_item(1, OBJ_WEAPONS, OBJ_RANDOM, true, 50, 0);
        artefacts += is_artefact(mitm[p]);
        mitm[p].clear();
        // With the first argument 0, neither random nor fixed artefacts may come out, even at
        // level 50.
        p = create_item(0, OBJ_WEAPONS, OBJ_RANDOM, true, 50, 0);
        EXPECT_FALSE(is_artefact(mitm[p]));
        mitm[p].clear();
        // Here artefacts are allowed, but a forced ego rules them out.
        p = create_item(1, OBJ_WEAPONS, WPN_DAGGER, true, 50, 0, 0, SPWPN_VENOM);
        EXPECT_FALSE(is_artefact(mitm[p]));
        mitm[p].clear();
    }
    // About (3 x 50 + 101) / 4000 of them, a few more from fixed artefacts.
    EXPECT_GT(artefacts, 60);
    EXPECT_LT(artefacts, 250);
}
