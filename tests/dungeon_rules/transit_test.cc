/*
 * Checks how monsters and items wait in per-level lists while the player is elsewhere, and how
 * they are put into play on arrival. Tests either fill transit_followers by hand or go through the
 * add functions, then run the placing functions and inspect the world arrays menv, mitm, mgrd and
 * igrd. The lists are globals shared by the tests, so the fixture empties them before and after
 * each one. Two further tests check which entries are given up when a list is full.
 */
#include "dungeon_rules/transit.h"

#include <gtest/gtest.h>

#include "test_items.h"
#include "monster_fixture.h"

namespace
{

class TransitTest : public MonsterWorldTest
{
protected:
    void SetUp() override
    {
        MonsterWorldTest::SetUp();
        // Creatures and items falling in land on the floor nearest where
        // they fell among the cells a staircase reaches.
        grd[1][1] = DNGN_STONE_STAIRS_UP_I;
        transit_followers.clear();
        transit_items.clear();
        // Read only after the base SetUp has run, because the id describes the current level.
        here = current_level_id();
    }
    void TearDown() override
    {
        transit_followers.clear();
        transit_items.clear();
        MonsterWorldTest::TearDown();
    }

    // A record for the current level of a goblin that stood at `from`.
    follower waiting_goblin(const coord_def& from, bool took_stairs)
    {
        // The monster is a local that never enters menv, so the slots there stay free for
        // arrivals. The target is set to something other than (0, 0) so that a test can see it
        // being reset.
        monsters mon;
        mon.type = MONS_GOBLIN;
        mon.hp = 5;
        mon.position = from;
        mon.target = coord_def(3, 3);
        mon.flags = took_stairs ? MF_TAKING_STAIRS : 0;
        return make_follower_record(mon);
    }

    level_id here;
};

TEST_F(TransitTest, FollowerRecordCopiesCarriedItemsBySlot)
{
    monsters& mon = put_monster(MONS_GOBLIN, coord_def(10, 10));
    // The monster's inventory holds an index into mitm, while the record holds the item itself. An
    // empty slot is recorded as an unassigned item whose link is NON_ITEM.
    mitm[7] = make_item(OBJ_WEAPONS, 3);
    mon.inv[MSLOT_WEAPON] = 7;
    const follower f = make_follower_record(mon);
    EXPECT_EQ(OBJ_WEAPONS, f.items[MSLOT_WEAPON].base_type);
    EXPECT_EQ(3, f.items[MSLOT_WEAPON].sub_type);
    EXPECT_EQ(OBJ_UNASSIGNED, f.items[MSLOT_GOLD].base_type);
    EXPECT_EQ(NON_ITEM, f.items[MSLOT_GOLD].link);
}

TEST_F(TransitTest, PlaceFollowersTakesOnlyThoseWhoTookTheStairs)
{
    // Both goblins left from the same cell, so only the stairs flag can decide which one is
    // placed.
    transit_followers[here].push_back(waiting_goblin(coord_def(5, 5), true));
    transit_followers[here].push_back(waiting_goblin(coord_def(5, 5), false));
    place_followers();
    ASSERT_EQ(1u, get_level_followers(here)->size());
    const monsters& placed = menv[0];
    ASSERT_TRUE(placed.alive());
    EXPECT_EQ(1, grid_distance(placed.pos(), you.pos())); // next to the player
    EXPECT_EQ(0, mgrd(placed.pos()));
    // Equality, not a bit test: MF_TAKING_STAIRS must be gone after placing.
    EXPECT_EQ(MF_JUST_PLACED, placed.flags);
    EXPECT_EQ(coord_def(0, 0), placed.target);

    // The other one arrives with the rest; the emptied list goes away.
    place_transiting_monsters();
    EXPECT_EQ(nullptr, get_level_followers(here));
    EXPECT_TRUE(menv[1].alive());
}

TEST_F(TransitTest, FallingMonsterLandsNearWhereItFellOrNextToThePlayer)
{
    transit_followers[here].push_back(waiting_goblin(coord_def(10, 12), false));
    transit_followers[here].push_back(waiting_goblin(you.pos(), false));
    place_transiting_monsters();
    EXPECT_EQ(1, grid_distance(menv[0].pos(), coord_def(10, 12)));
    EXPECT_EQ(1, grid_distance(menv[1].pos(), you.pos()));
}

TEST_F(TransitTest, FullMonsterSlotsLeaveEveryRecordWaiting)
{
    // Setting the type is enough to make a slot count as taken.
    for (int i = 0; i < MAX_TRANSIT_MONSTER_SLOT; ++i)
        menv[i].type = MONS_GOBLIN;
    transit_followers[here].push_back(waiting_goblin(coord_def(5, 5), true));
    place_followers();
    place_transiting_monsters();
    EXPECT_EQ(1u, get_level_followers(here)->size());
    EXPECT_FALSE(menv[MAX_TRANSIT_MONSTER_SLOT].alive()); // the last five stay free
}

TEST_F(TransitTest, ArrivingMonsterGetsItsItemsBack)
{
    follower f = waiting_goblin(coord_def(5, 5), true);
    f.items[MSLOT_MISSILE] = make_item(OBJ_MISSILES, 2);
    f.items[MSLOT_MISSILE].quantity = 4;
    transit_followers[here].push_back(f);
    place_followers();
    const int item = menv[0].inv[MSLOT_MISSILE];
    ASSERT_NE(NON_ITEM, item);
    EXPECT_EQ(4, mitm[item].quantity);
    EXPECT_EQ(ITEM_IN_MONSTER, mitm[item].pos);
    // The link of a carried item encodes its holder as NON_ITEM + 1 + monster index; the 0 is the
    // index of menv[0].
    EXPECT_EQ(NON_ITEM + 1 + 0, mitm[item].link);
    EXPECT_EQ(NON_ITEM, menv[0].inv[MSLOT_WEAPON]);
}

TEST_F(TransitTest, ItemsArriveWhereTheyFellAndTheEntryStays)
{
    item_record dart = make_item(OBJ_MISSILES, 3);
    dart.pos = coord_def(20, 20);
    add_item_to_transit(here, dart);
    item_record lost = make_item(OBJ_MISSILES, 4);
    lost.pos = coord_def(0, 0); // lands relative to a random inner square
    add_item_to_transit(here, lost);
    place_transiting_items();
    EXPECT_NE(NON_ITEM, igrd(coord_def(20, 20)));
    // The second item's cell is random, so the whole item array is counted instead of looking at
    // one cell.
    int on_floor = 0;
    for (int i = 0; i < MAX_ITEMS; ++i)
        on_floor += is_valid_item(mitm[i]) && in_bounds(mitm[i].pos);
    EXPECT_EQ(2, on_floor);
    // count() comes first because operator[] would itself create a missing entry. Unlike an
    // emptied follower list, this one stays in the map.
    ASSERT_EQ(1u, transit_items.count(here));
    EXPECT_TRUE(transit_items[here].empty());
}

TEST_F(TransitTest, TransitLimitDropsOrdinaryItemsFirstThenRandomArtefacts)
{
    const level_id below = {here.branch, here.depth + 1, here.level_type};
    item_record art = make_item(OBJ_WEAPONS, 1, ISFLAG_RANDOM_ARTEFACT);
    for (int i = 0; i < MAX_TRANSIT_ITEMS; ++i)
    {
        // Numbers the artefacts by age, 0 being the oldest, so the front of the list shows which
        // one was dropped.
        art.special = i;
        add_item_to_transit(below, art);
    }
    add_item_to_transit(below, make_item(OBJ_MISSILES, 1)); // the newest, plain
    ASSERT_EQ(100u, transit_items[below].size());
    EXPECT_EQ(0, transit_items[below].front().special); // the plain one went

    art.special = 500;
    add_item_to_transit(below, art);
    ASSERT_EQ(100u, transit_items[below].size());
    EXPECT_EQ(1, transit_items[below].front().special); // the oldest artefact went
    EXPECT_EQ(500, transit_items[below].back().special);
}

} // namespace

TEST_F(TransitTest, AddingMonstersPastTheLimitDropsTheOldestNonUniquesFirst)
{
    level_id there = here;
    there.depth += 3;
    monsters orc;
    orc.type = MONS_ORC;
    monsters unique;
    unique.type = MONS_SIGMUND;

    // Oldest first: a unique, then non-uniques; the 101st pushes out the
    // oldest non-unique, not the older unique.
    unique.hp = 1;
    add_monster_to_transit(there, unique);
    for (int i = 0; i < MAX_TRANSIT_MONSTERS; ++i)
    {
        // Hit points serve as a serial number. The unique and 100 orcs make 101 entries, so the
        // orc with 100 goes and the one with 101 follows the unique.
        orc.hp = 100 + i;
        add_monster_to_transit(there, orc);
    }
    m_transit_list& list = transit_followers[there];
    ASSERT_EQ(static_cast<size_t>(MAX_TRANSIT_MONSTERS), list.size());
    EXPECT_EQ(MONS_SIGMUND, list.front().mons.type);
    EXPECT_EQ(101, std::next(list.begin())->mons.hp);

    // A list of uniques only loses its oldest.
    transit_followers.clear();
    // The <= adds one more than the limit: hit points 0 to 100, of which 0 is dropped and 1
    // becomes the front. The clear() above ended the life of the list that the reference named, so
    // the map is indexed afresh below.
    for (int i = 0; i <= MAX_TRANSIT_MONSTERS; ++i)
    {
        unique.hp = i;
        add_monster_to_transit(there, unique);
    }
    ASSERT_EQ(static_cast<size_t>(MAX_TRANSIT_MONSTERS), transit_followers[there].size());
    EXPECT_EQ(1, transit_followers[there].front().mons.hp);
}
