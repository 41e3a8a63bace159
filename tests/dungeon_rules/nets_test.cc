#include "dungeon_rules/nets.h"

#include <gtest/gtest.h>

#include "combat/beam.h"
#include "dungeon_rules/magic_mapping.h"
#include "dungeon_rules/transit.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "monster_fixture.h"
#include "monster_rules/ench_changes.h"
#include "monsters/mon_state.h"
#include "test_items.h"
#include "world/branch.h"

namespace
{

class NetsTest : public MonsterWorldTest
{
protected:
    void SetUp() override
    {
        MonsterWorldTest::SetUp();
        transit_items.clear();
        you.attribute[ATTR_HELD] = 0;
        you.attribute[ATTR_CURRENT_FORM] = 0;
        you.stat_str = 0;
        you.stat_dex = 0;
        you.equip[EQ_WEAPON] = -1;
        saved_branch = branches[BRANCH_LAIR];
    }
    void TearDown() override
    {
        branches[BRANCH_LAIR] = saved_branch;
        transit_items.clear();
        MonsterWorldTest::TearDown();
    }

    // A net of the quantity and wear on the cell; its index.
    static int put_net(const coord_def& where, int quantity = 1, int wear = 0)
    {
        item_record net = make_item(OBJ_MISSILES, MI_THROWING_NET);
        net.quantity = quantity;
        net.plus = wear;
        EXPECT_TRUE(move_item_to_cell(net, where));
        return igrd(where);
    }

    // The player held by a net on their cell with the counter given.
    int hold_player(int counter, int wear = 0)
    {
        const int net = put_net(you.pos(), 1, wear);
        set_net_holding_at(you.pos());
        you.attribute[ATTR_HELD] = counter;
        return net;
    }

    branch_info saved_branch;
};

TEST_F(NetsTest, OneNetOfAStackHolds)
{
    const coord_def c(20, 20);
    EXPECT_EQ(NON_ITEM, get_trapping_net(c, false));
    const int stack = put_net(c, 3, -2);
    EXPECT_EQ(NON_ITEM, get_trapping_net(c, true));
    set_net_holding_at(c);
    EXPECT_EQ(stack, get_trapping_net(c, true));
    EXPECT_EQ(1, mitm[stack].quantity);
    // The other two lie on the cell as a net that does not hold, worn alike.
    int others = 0;
    for (int link = igrd(c); link != NON_ITEM; link = mitm[link].link)
        if (link != stack)
        {
            EXPECT_FALSE(is_stationary_net(mitm[link]));
            EXPECT_EQ(-2, mitm[link].plus);
            others += mitm[link].quantity;
        }
    EXPECT_EQ(2, others);
    set_net_holding_at(c); // already held: nothing changes
    EXPECT_EQ(stack, get_trapping_net(c, true));
}

TEST_F(NetsTest, PlayerCaughtOnceAndTheCounterIsNotReset)
{
    EXPECT_TRUE(player_caught_in_net());
    EXPECT_EQ(NET_HOLD_START, you.attribute[ATTR_HELD]);
    EXPECT_TRUE(you.caught());
    EXPECT_EQ("You become entangled in the net!\n", stored_texts());
    you.attribute[ATTR_HELD] = 4;
    EXPECT_FALSE(player_caught_in_net());
    EXPECT_EQ(4, you.attribute[ATTR_HELD]);
}

// A confused flyer fails to dart away two times in three; the net then
// brings it down, and only a liquid below swallows it.
TEST_F(NetsTest, NettedFlyerFallsButOnlyLiquidsSwallowIt)
{
    struct
    {
        dungeon_feature_type below;
        const char* after;
    } cases[] = {
        {DNGN_FLOOR, "You become entangled in the net!\nYou fall like a stone!\n"},
        {DNGN_SHALLOW_WATER, "You become entangled in the net!\nYou fall like a stone!\n"},
        {DNGN_DEEP_WATER, "You become entangled in the net!\nYou fall like a stone!\n"
                          "You fall into the water!\n"},
    };
    for (const auto& c : cases)
    {
        grd(you.pos()) = c.below;
        you.duration[DUR_LEVITATION] = 20;
        you.duration[DUR_CONTROLLED_FLIGHT] = 20;
        you.duration[DUR_CONF] = 5;
        ASSERT_EQ(FL_FLY, you.flight_kind());
        bool caught = false;
        for (int tries = 0; tries < 50 && !caught; ++tries)
        {
            stored_texts();
            caught = player_caught_in_net();
        }
        ASSERT_TRUE(caught) << c.below;
        const std::string texts = stored_texts();
        if (c.below == DNGN_DEEP_WATER) // the fall goes on with its own messages
            EXPECT_EQ(0u, texts.find(c.after)) << texts;
        else
            EXPECT_EQ(c.after, texts);
        you.attribute[ATTR_HELD] = 0;
        you.hp = you.hp_max;
    }
    grd(you.pos()) = DNGN_FLOOR;
}

// A levitating player does not dart away and is simply held up there.
TEST_F(NetsTest, LevitatingPlayerIsHeldWithoutFalling)
{
    you.duration[DUR_LEVITATION] = 20;
    ASSERT_EQ(FL_LEVITATE, you.flight_kind());
    grd(you.pos()) = DNGN_LAVA;
    EXPECT_TRUE(player_caught_in_net());
    EXPECT_EQ("You become entangled in the net!\n", stored_texts());
    grd(you.pos()) = DNGN_FLOOR;
}

TEST_F(NetsTest, SlippingLowersTheCounterThenFrees)
{
    you.stat_dex = 12; // always slips a little
    const int net = hold_player(NET_HOLD_START);
    free_self_from_net();
    const int left = you.attribute[ATTR_HELD];
    EXPECT_GE(left, 7);
    EXPECT_LE(left, 9);
    EXPECT_EQ(left == 7 ? "You try to slip out of the net.\n" : "You struggle to escape the net.\n",
              stored_texts());

    you.attribute[ATTR_HELD] = 1;
    free_self_from_net();
    EXPECT_EQ(0, you.attribute[ATTR_HELD]);
    const std::string freed = stored_texts();
    EXPECT_TRUE(freed == "You break free from the net!\n" || freed == "You slip out of the net!\n")
        << freed;
    // The net stays on the cell but holds no longer.
    EXPECT_TRUE(is_valid_item(mitm[net]));
    EXPECT_EQ(NON_ITEM, get_trapping_net(you.pos(), true));
}

TEST_F(NetsTest, TearingWearsTheNetUntilItComesApart)
{
    you.duration[DUR_BERSERKER] = 10; // tears twice as hard
    const int net = hold_player(NET_HOLD_START);
    free_self_from_net();
    // Strength 4 or 5: a whole net survives it.
    EXPECT_LE(mitm[net].plus, -4);
    EXPECT_GE(mitm[net].plus, -5);
    EXPECT_EQ("You tear a large gash into the net.\n", stored_texts());
    EXPECT_TRUE(you.caught());

    mitm[net].plus = NET_WEAR_LIMIT;
    free_self_from_net();
    EXPECT_EQ("You shred the net and break free!\n", stored_texts());
    EXPECT_FALSE(is_valid_item(mitm[net]));
    EXPECT_EQ(0, you.attribute[ATTR_HELD]);
}

TEST_F(NetsTest, TheTearTextFollowsTheStrengthAndTheCut)
{
    const struct
    {
        bool blade_hands; // cuts
        bool berserk;     // strength 4 or more
        const char* text;
    } cases[] = {
        {true, true, "You slice into the net.\n"},
        {false, true, "You tear a large gash into the net.\n"},
        {true, false, "You struggle against the net.\n"},
    };
    for (const auto& c : cases)
    {
        you.attribute[ATTR_CURRENT_FORM] = c.blade_hands ? 2 : 0; // blade hands
        you.duration[DUR_BERSERKER] = c.berserk ? 10 : 0;
        const int net = hold_player(NET_HOLD_START);
        free_self_from_net();
        EXPECT_EQ(c.text, stored_texts()) << c.blade_hands << c.berserk;
        EXPECT_TRUE(you.caught());
        destroy_item(net);
    }
}

TEST_F(NetsTest, NoHoldingNetFreesThePlayerSilently)
{
    you.attribute[ATTR_HELD] = 6;
    free_self_from_net();
    EXPECT_EQ(0, you.attribute[ATTR_HELD]);
    EXPECT_EQ("", stored_texts());
}

TEST_F(NetsTest, LeavingTheCellReleasesTheNet)
{
    const int net = hold_player(5);
    clear_trapping_net();
    EXPECT_EQ(0, you.attribute[ATTR_HELD]);
    EXPECT_FALSE(is_stationary_net(mitm[net]));
}

TEST_F(NetsTest, MonstersInNets)
{
    const coord_def c = you.pos() + coord_def(1, 0);
    monsters& goblin = put_monster(MONS_GOBLIN, c);
    monster_caught_in_net(goblin);
    EXPECT_TRUE(monster_is_netted(goblin));

    const coord_def o = you.pos() + coord_def(0, 1);
    monsters& ooze = put_monster(MONS_OOZE, o);
    const int net = put_net(o);
    set_net_holding_at(o);
    monster_caught_in_net(ooze);
    EXPECT_FALSE(monster_is_netted(ooze));
    EXPECT_FALSE(is_stationary_net(mitm[net]));
    EXPECT_EQ("The ooze oozes right through the net!\n", stored_texts());
}

TEST_F(NetsTest, TakingTheNetOffAMonster)
{
    monsters& goblin = put_monster(MONS_GOBLIN, you.pos() + coord_def(1, 0), ATT_FRIENDLY);
    const int net = put_net(goblin.pos());
    set_net_holding_at(goblin.pos());
    add_enchantment(goblin, monster_enchantment(ENCH_HELD));
    you.skills[SK_TRAPS_DOORS] = 27;
    you.stat_dex = 10;
    std::string texts;
    for (int i = 0; i < 50 && goblin.caught(); ++i)
    {
        you.turn_is_over = false;
        untangle_monster(goblin);
        EXPECT_TRUE(you.turn_is_over);
        texts = stored_texts();
        if (goblin.caught())
        {
            EXPECT_NE(std::string::npos, texts.find("You fail to remove the net from your goblin."))
                << texts;
        }
    }
    ASSERT_FALSE(goblin.caught());
    // The net coming off runs the held end effect, with its message.
    EXPECT_EQ("Your goblin breaks free.\nYou free your goblin.\n", texts);
    EXPECT_FALSE(is_stationary_net(mitm[net]));

    // With no net left on its cell the monster is simply free (the held end
    // effect still says so).
    add_enchantment(goblin, monster_enchantment(ENCH_HELD));
    destroy_item(net);
    untangle_monster(goblin);
    EXPECT_FALSE(goblin.caught());
    EXPECT_EQ("Your goblin breaks free.\n", stored_texts());
}

TEST_F(NetsTest, NetTrapCatchesAMonsterOnce)
{
    monsters& goblin = put_monster(MONS_GOBLIN, you.pos() + coord_def(1, 0));
    const beam net;
    net_trap_catches_monster(goblin, net);
    EXPECT_TRUE(goblin.caught());
    EXPECT_EQ("The goblin is caught in the net!\n", stored_texts());
    net_trap_catches_monster(goblin, net);
    EXPECT_EQ("", stored_texts());
}

// The net passes through an insubstantial monster; the player is told only
// when they see the monster.
TEST_F(NetsTest, NetTrapPassesThroughTheInsubstantialAsThePlayerSeesIt)
{
    const struct
    {
        coord_def offset;
        const char* texts;
    } cases[] = {
        {coord_def(1, 0), "The net passes right through the insubstantial wisp!\n"},
        {coord_def(15, 0), ""}, // out of sight
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.offset.x);
        monsters& wisp = put_monster(MONS_INSUBSTANTIAL_WISP, you.pos() + c.offset);
        const beam net;
        net_trap_catches_monster(wisp, net);
        EXPECT_FALSE(wisp.caught());
        EXPECT_EQ(c.texts, stored_texts());
        mgrd(wisp.pos()) = NON_MONSTER;
        wisp = monsters();
    }
}

TEST_F(NetsTest, ShaftDepthFollowsTheCellAndStopsAtTheBottom)
{
    branch_info& lair = branches[BRANCH_LAIR];
    lair.depth = 8;
    lair.dangerous_bottom_level = false;
    struct
    {
        int depth;
        coord_def cell;
        bool dangerous;
        int expected;
    } cases[] = {
        {2, {11, 10}, false, 3}, // odd x, even y
        {2, {11, 11}, false, 4}, // odd, odd
        {2, {10, 10}, false, 4}, // even, even
        {2, {10, 11}, false, 5}, // even, odd
        {7, {10, 11}, false, 8}, // capped at the bottom
        {8, {10, 11}, false, 8}, // the bottom leads to itself
        {6, {10, 10}, true, 7},  // never two levels into a special bottom
        {7, {11, 10}, true, 8},  // one level into it is allowed
        {5, {10, 11}, true, 7},  // three levels down stop short of it
    };
    for (const auto& c : cases)
    {
        lair.dangerous_bottom_level = c.dangerous;
        const level_position from{{BRANCH_LAIR, c.depth, LEVEL_DUNGEON}, c.cell};
        EXPECT_EQ(c.expected, shaft_destination_of(from).depth)
            << c.depth << " at " << c.cell.x << "," << c.cell.y;
    }
    const level_position abyss{{0, 1, LEVEL_ABYSS}, {10, 11}};
    EXPECT_EQ(abyss.id, shaft_destination_of(abyss));
}

TEST_F(NetsTest, ItemsFallThroughAShaftIntoTransit)
{
    you.your_level = 4;                              // shafts open below the first two levels
    const coord_def c = you.pos() + coord_def(1, 0); // odd x, odd y: two down
    item_record dart = make_item(OBJ_MISSILES, 3);
    dart.quantity = 5;
    move_item_to_cell(dart, c);
    move_item_to_cell(make_item(OBJ_WEAPONS, 1), c);
    set_cell_seen(c); // the player knows the cell, so sees the shaft open
    stored_texts();

    handle_items_on_shaft(c, true);
    EXPECT_EQ(NON_ITEM, igrd(c));
    EXPECT_EQ(DNGN_TRAP_NATURAL, grd(c));
    const std::string texts = stored_texts();
    EXPECT_EQ(0u, texts.find("A shaft opens up in the floor!\n")) << texts;
    EXPECT_NE(std::string::npos, texts.find(" falls through the shaft.")) << texts;

    level_id below = current_level_id();
    below.depth += 2;
    ASSERT_EQ(1u, transit_items.count(below));
    ASSERT_EQ(2u, transit_items[below].size());
    for (int i = 0; i < MAX_ITEMS; ++i)
        EXPECT_FALSE(is_valid_item(mitm[i]));

    // On arrival below, both land where they fell: the level below has
    // floor there, which its staircase reaches.
    you.your_level += 2;
    grd(c) = DNGN_FLOOR;
    grd[1][1] = DNGN_STONE_STAIRS_UP_I;
    transit_items[current_level_id()] = transit_items[below];
    place_transiting_items();
    EXPECT_NE(NON_ITEM, igrd(c));
}

TEST_F(NetsTest, ShaftsTakeNothingOffAnEmptyCellOrALevelWithoutShafts)
{
    you.your_level = 4;
    const coord_def c = you.pos() + coord_def(1, 0);
    handle_items_on_shaft(c, true);
    EXPECT_EQ(DNGN_FLOOR, grd(c)); // no items: no shaft shows
    you.level_type = LEVEL_ABYSS;
    move_item_to_cell(make_item(OBJ_WEAPONS, 1), c);
    handle_items_on_shaft(c, true);
    EXPECT_NE(NON_ITEM, igrd(c));
    EXPECT_TRUE(transit_items.empty());
}

} // namespace
