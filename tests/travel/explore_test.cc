// Auto-explore and the per-turn travel step: the found messages for items,
// stairs, gates, shops and altars with their stop decision, starting and
// ending exploring, the zig-zag rule, greedy explore at piles and shops,
// the reactions to autopickup, and travel's halts, arrivals and the stair
// repeat guard.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "actions/delay.h"
#include "config/command.h"
#include "foundation/command_type.h"
#include "foundation/message_history.h"
#include "frontend/libgui.h"
#include "frontend/tilesdl.h"
#include "item_rules/shopping.h"
#include "items/itemprop.h"
#include "player/run_state.h"
#include "test_items.h"
#include "travel/explore.h"
#include "travel/explore_finds.h"
#include "travel/running.h"
#include "travel/stash.h"
#include "travel/travel_step.h"
#include "travel/travel_terrain.h"
#include "travel_cache_fixture.h"
#include "world/branch.h"
#include "world/globals.h"

namespace
{
class ExploreTest : public TravelCacheTest
{
protected:
    void SetUp() override
    {
        TravelCacheTest::SetUp();
        stash_tracker = StashRegistry();
        last_greedy_stop = coord_def(0, 0);
        last_stair_level = level_id();
        forget_recent_moves();
        options.travel_delay = 0;
        options.msg_condense_repeats = false;
        said();
        clear_message_history();
        heard_from = next_message_slot();
    }
    void TearDown() override
    {
        halt_running();
        you.delay_queue.clear();
        stash_tracker = StashRegistry();
        last_greedy_stop = coord_def(0, 0);
        last_stair_level = level_id();
        forget_recent_moves();
        for (int i = 0; i < MAX_ITEMS; ++i)
            mitm[i] = item_record();
        TravelCacheTest::TearDown();
    }

    // Travel of the mode towards the square, with its action queued.
    static void travelling(int mode, const coord_def& target = coord_def(0, 0))
    {
        set_run_mode(mode);
        set_run_target(target);
        explore_shadow_map = env.remembered_map;
        queue_delay(DELAY_TRAVEL, 1, 0, 0);
    }

    // The step of a movement command, (0, 0) for any other.
    static coord_def step_of(int cmd)
    {
        for (int dir = 0; dir < 8; ++dir)
        {
            const coord_def d = compass_directions[dir];
            if (direction_to_command(d.x, d.y) == cmd)
                return d;
        }
        return coord_def(0, 0);
    }

    // Cells within the radius of the player become seen, as in a dark
    // place where only the nearest squares show.
    static void look_around(int radius)
    {
        for (int dx = -radius; dx <= radius; ++dx)
            for (int dy = -radius; dy <= radius; ++dy)
            {
                const coord_def c = you.pos() + coord_def(dx, dy);
                if (in_bounds(c))
                    remember(c);
            }
    }

    // Turns of travel, each step taken as the command asks, until travel
    // ends; the commands that were no step are kept in `others`.
    int walk(int sight = 1, int limit = 500)
    {
        int turns = 0;
        others.clear();
        while (running_mode() < 0 && turns++ < limit)
        {
            const int cmd = travel_step();
            const coord_def d = step_of(cmd);
            if (d.origin())
                others.push_back(cmd);
            else
                you.move_to_pos(you.pos() + d);
            look_around(sight);
        }
        return turns;
    }

    // A pile at the square whose contents the tracker does not know.
    static void unknown_pile(const coord_def& c)
    {
        StashRecord pile;
        pile.x = static_cast<uint8_t>(c.x);
        pile.y = static_cast<uint8_t>(c.y);
        pile.square_index = c.x + GXM * c.y;
        stash_tracker.get_current_level().stashes[pile.square_index] = pile;
    }

    // The messages stored since the last call, joined by "|" (colour
    // mark-up gone).
    std::string heard()
    {
        flush_pending_message();
        std::string all;
        for (const std::string& text : get_recent_messages(heard_from, false, nullptr))
            all += (all.empty() ? "" : "|") + text;
        return all;
    }

    std::vector<int> others;
    int heard_from = 0;
};
} // namespace

TEST_F(ExploreTest, FoundMessagesForEachKindOfFind)
{
    draw({"#########", "#.......#", "#.......#", "#########"}, coord_def(30, 30));
    const coord_def a(31, 31), b(32, 31), c(33, 31);
    const int wide = screen_columns();

    struct
    {
        const char* what;
        std::vector<std::pair<coord_def, dungeon_feature_type>> features;
        std::string expected;
    } cases[] = {
        {"one stair", {{a, DNGN_STONE_STAIRS_DOWN_I}}, "Found a stone staircase leading down."},
        {"two alike",
         {{a, DNGN_STONE_STAIRS_DOWN_I}, {b, DNGN_STONE_STAIRS_DOWN_II}},
         "Found two stone staircases leading down."},
        {"a stair and a gate",
         {{a, DNGN_STONE_STAIRS_DOWN_I}, {b, DNGN_ENTER_HELL}},
         "Found a gateway to Hell.|Found a stone staircase leading down."},
        {"a branch staircase is a stair",
         {{a, DNGN_ENTER_ORCISH_MINES}, {b, DNGN_ENTER_LAIR}},
         "Found a staircase to the Orcish Mines and a staircase to the Lair."},
        {"two gates listed",
         {{a, DNGN_ENTER_HELL}, {b, DNGN_ENTER_LABYRINTH}},
         "Found a gateway to Hell and a labyrinth entrance."},
        {"two altars alike",
         {{a, DNGN_ALTAR_ZIN}, {b, DNGN_ALTAR_ZIN}},
         "Found two glowing white marble altars of Zin."},
        {"three altars", {{a, DNGN_ALTAR_ZIN}, {b, DNGN_ALTAR_XOM}, {c, DNGN_ALTAR_ZIN}}, ""},
    };
    for (const auto& t : cases)
    {
        explore_finds finds;
        for (const auto& f : t.features)
        {
            grd(f.first) = f.second;
            finds.note_feature(f.first, f.second);
        }
        EXPECT_TRUE(explore_found_message(finds)) << t.what;
        const std::string text = heard();
        if (!t.expected.empty())
            EXPECT_EQ(text, t.expected) << t.what;
        else
            EXPECT_EQ(text.compare(0, 6, "Found "), 0) << text;
        for (const auto& f : t.features)
            grd(f.first) = DNGN_FLOOR;
    }
    ASSERT_GT(wide, 10);

    // A gate whose label lacks "stair" is a portal, counted apart.
    explore_finds finds;
    grd(a) = DNGN_ENTER_HELL;
    finds.note_feature(a, DNGN_ENTER_HELL);
    finds.note_feature(a, DNGN_ENTER_HELL);
    ASSERT_EQ(finds.portals.size(), 1u);
    EXPECT_EQ(finds.portals[0].count, 2);
    EXPECT_TRUE(finds.stairs.empty());

    // Nothing found: no message and no stop.
    EXPECT_FALSE(explore_found_message(explore_finds()));
    EXPECT_EQ(heard(), "");
}

TEST_F(ExploreTest, ListsThatDoNotFitAreCounted)
{
    // Labels too long for the message window together.
    const std::string longer(static_cast<size_t>(screen_columns()), 'x');
    say_any({"a " + longer, "a y"}, "Found %s gates.");
    EXPECT_EQ(heard(), "Found two gates.");
    say_any({"a stair", "a stair", "a stair"}, "Found %s stairs.");
    EXPECT_EQ(heard(), "Found three stairs.");
    say_any(std::vector<std::string>(), "Found %s stairs.");
    EXPECT_EQ(heard(), "");
    // A name's "<" cannot open a colour.
    explore_finds odd;
    odd.altars.push_back({"<red>x", 1});
    odd.stop_bits = ES_ALTAR;
    EXPECT_TRUE(explore_found_message(odd));
    EXPECT_EQ(heard(), "Found a <red>x.");

    EXPECT_EQ(describe_counted_labels({{"fountain", 1}, {"fountain", 3}}),
              (std::vector<std::string>{"a fountain", "three fountains"}));
    // The noun before a qualifier takes the plural.
    EXPECT_EQ(describe_counted_labels({{"gateway to Hell", 2}, {"altar of Zin", 2}}),
              (std::vector<std::string>{"two gateways to Hell", "two altars of Zin"}));
}

TEST_F(ExploreTest, ItemAndShopFindsAndTheTemple)
{
    draw({"#######", "#.....#", "#######"}, coord_def(30, 30));
    set_run_mode(RMODE_EXPLORE);

    // Two identical potions on two squares: one find with the sum.
    explore_finds finds;
    item_record potion = make_item(OBJ_POTIONS, POT_HEALING);
    potion.flags |= ISFLAG_TYPE_KNOWN;
    finds.note_item(coord_def(31, 31), potion);
    potion.quantity = 2;
    finds.note_item(coord_def(32, 31), potion);
    ASSERT_EQ(finds.items.size(), 1u);
    EXPECT_EQ(finds.items[0].item.quantity, 3);
    EXPECT_NE(finds.items[0].label.find("3 potions"), std::string::npos) << finds.items[0].label;
    EXPECT_EQ(finds.stop_bits, ES_PICKUP);

    // A shop by its name.
    const coord_def shop(33, 31);
    grd(shop) = DNGN_ENTER_SHOP;
    env.shop[0].pos = shop;
    env.shop[0].type = SHOP_WEAPON;
    explore_finds shops;
    shops.note_feature(shop, DNGN_ENTER_SHOP);
    EXPECT_TRUE(explore_found_message(shops));
    EXPECT_EQ(heard(), "Found " + shop_name(shop, false) + ".");

    // Altars are no news in the Temple.
    you.branch = BRANCH_ECUMENICAL_TEMPLE;
    explore_finds temple;
    grd(coord_def(31, 31)) = DNGN_ALTAR_ZIN;
    temple.note_feature(coord_def(31, 31), DNGN_ALTAR_ZIN);
    EXPECT_EQ(temple.stop_bits, 0);
    you.branch = BRANCH_MAIN_DUNGEON;
}

TEST_F(ExploreTest, PortalVaultEntriesAreFoundUnderEitherBit)
{
    // A portal-vault entry is a gate, so the stairs bit takes it first;
    // without that bit the portal bit still reports it.
    draw({"#####", "#...#", "#####"}, coord_def(30, 30));
    const coord_def portal(31, 31);
    grd(portal) = DNGN_ENTER_PORTAL_VAULT;
    const struct
    {
        int stop;
        int bits;
    } cases[] = {
        {ES_STAIR | ES_PORTAL, ES_STAIR},
        {ES_STAIR, ES_STAIR},
        {ES_PORTAL, ES_PORTAL},
        {ES_ITEM, 0},
    };
    for (const auto& t : cases)
    {
        options.explore_stop = t.stop;
        explore_finds finds;
        finds.note_feature(portal, DNGN_ENTER_PORTAL_VAULT);
        EXPECT_EQ(finds.stop_bits, t.bits) << t.stop;
        EXPECT_EQ(finds.portals.size() + finds.stairs.size(), t.bits ? 1u : 0u) << t.stop;
    }
}

TEST_F(ExploreTest, StopPromptAsksOnlyForTheBitsItNames)
{
    draw({"#####", "#...#", "#####"}, coord_def(30, 30));
    options.explore_stop_prompt = ES_STAIR;
    grd(coord_def(31, 31)) = DNGN_STONE_STAIRS_DOWN_I;
    explore_finds stairs;
    stairs.note_feature(coord_def(31, 31), DNGN_STONE_STAIRS_DOWN_I);
    keys("n");
    EXPECT_FALSE(explore_found_message(stairs));
    EXPECT_NE(said().find("Stop exploring?"), std::string::npos);
    keys("y");
    EXPECT_TRUE(explore_found_message(stairs));

    // An altar too, which is not asked about: stop without asking.
    grd(coord_def(32, 31)) = DNGN_ALTAR_ZIN;
    stairs.note_feature(coord_def(32, 31), DNGN_ALTAR_ZIN);
    said();
    EXPECT_TRUE(explore_found_message(stairs));
    EXPECT_EQ(said().find("Stop exploring?"), std::string::npos);
}

TEST_F(ExploreTest, StartingRefusalsAndTheGreedyFallback)
{
    draw({"#####", "#.@.#", "#####"}, coord_def(30, 30));
    env.level_flags |= BFLAG_NOT_MAPPABLE;
    start_explore(false);
    EXPECT_EQ(said(), "It would help if you knew where you were, first.");
    EXPECT_EQ(running_mode(), 0);
    env.level_flags &= ~BFLAG_NOT_MAPPABLE;

    options.stash_tracking = 1;
    options.explore_greedy = true;
    start_explore(true);
    EXPECT_EQ(said(), "Greedy explore is available only if stash_tracking = all");
    EXPECT_FALSE(options.explore_greedy);
    EXPECT_EQ(running_mode(), RMODE_EXPLORE);
    EXPECT_EQ(current_delay_type(), DELAY_TRAVEL);
}

TEST_F(ExploreTest, ExploresADarkLevelToTheEnd)
{
    // Rooms and a corridor the player has never seen; each step shows the
    // squares next to the player.
    draw({"??????????????", "?....?????????", "?....????.....", "?...@......??.", "?....?????...."},
         coord_def(20, 20));
    for (int x = 20; x < 34; ++x)
        for (int y = 20; y < 25; ++y)
            if (x == 20 || y == 20 || grd[x][y] == DNGN_ROCK_WALL)
                grd[x][y] = DNGN_ROCK_WALL;
    for (int x = 19; x <= 35; ++x)
        for (int y = 19; y <= 26; ++y)
            if (x < 20 || x > 33 || y < 20 || y > 24)
                remember(coord_def(x, y));
    look_around(1);
    start_explore(false);
    ASSERT_EQ(running_mode(), RMODE_EXPLORE);
    walk();
    EXPECT_EQ(running_mode(), 0);
    EXPECT_NE(said().find("Done exploring."), std::string::npos);
    for (int x = 20; x < 34; ++x)
        for (int y = 20; y < 25; ++y)
            EXPECT_TRUE(cell_seen(coord_def(x, y))) << x << "," << y;
}

TEST_F(ExploreTest, UnreachablePlacesAndItemsAreReportedNotWalkedTo)
{
    // Unknown floor behind deep water.
    draw({"#######", "#.@.w?#", "#######"}, coord_def(30, 30));
    set_run_mode(RMODE_EXPLORE);
    explore_step();
    EXPECT_EQ(said(), "Partly explored, can't reach some places.");
    EXPECT_EQ(running_mode(), 0);

    // In greedy explore a pile behind the water too.
    draw({"#########", "#.@.w..?#", "#########"}, coord_def(30, 30));
    unknown_pile(coord_def(36, 31));
    options.autopickup_on = 1;
    set_run_mode(RMODE_EXPLORE_GREEDY);
    explore_step();
    EXPECT_EQ(said(), "Partly explored, can't reach some items and places.");
    EXPECT_EQ(running_mode(), 0);
}

// Known traps are walked round. A player who stands on one (just found by
// stepping on it) explores on from it; but once off it, what lies beyond
// it along a corridor is out of reach, as is the far side of a trap that
// fills the corridor ahead.
TEST_F(ExploreTest, ExploresOnFromAKnownTrapButNotPastOne)
{
    auto unseen = [](int from, int to)
    {
        std::string cells;
        for (int x = from; x <= to; ++x)
            if (!cell_seen(coord_def(x, 31)))
                cells += std::to_string(x) + " ";
        return cells;
    };
    const struct
    {
        const char* corridor; // the player on the trap at (35, 31) when '@' is missing
        const char* told;
        const char* unseen;
    } cases[] = {
        {"#....^..???#", "Done exploring.", ""},
        {"#???.^.???#", "Partly explored, can't reach some places.", "31 32 33 "},
        {"#???^@.???#", "Partly explored, can't reach some places.", "31 32 33 "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.corridor);
        draw({"############", c.corridor, "############"}, coord_def(30, 30));
        if (std::string(c.corridor).find('@') == std::string::npos)
            you.move_to_pos(coord_def(35, 31));
        start_explore(false);
        ASSERT_EQ(running_mode(), RMODE_EXPLORE);
        walk();
        EXPECT_EQ(running_mode(), 0);
        EXPECT_EQ(said(), c.told);
        EXPECT_EQ(unseen(31, 40), c.unseen);
    }
}

TEST_F(ExploreTest, ZigZagRuleStraightensAlongTheDiagonal)
{
    const struct
    {
        int d0, d1, halfway;
    } pairs[] = {{0, 6, 7}, {1, 7, 0}, {0, 2, 1}, {2, 4, 3}, {6, 4, 5}, {3, 5, 4}};
    for (const auto& p : pairs)
        EXPECT_EQ(halfway_direction(p.d0, p.d1), p.halfway) << p.d0 << " " << p.d1;

    // Seen floor below an unseen row; the player just stepped north, then
    // west.
    auto level = [this](char beyond)
    {
        std::vector<std::string> rows = {std::string(16, '?')};
        for (int i = 0; i < 8; ++i)
            rows.push_back(std::string(16, '.'));
        rows[0][6] = beyond;
        rows[4][10] = '@';
        draw(rows, coord_def(30, 27));
        options.explore_improved = true;
        set_run_mode(RMODE_EXPLORE);
        recent_move_dirs[0] = 0;
        recent_move_dirs[1] = 6;
    };
    // The player at (40, 31): north-west runs (39, 30), (38, 29), (37, 28)
    // and then meets the unseen (36, 27).
    level('?');
    explore_step();
    EXPECT_EQ(anti_zigzag_dir, 7);
    EXPECT_EQ(you.run_info.target, coord_def(37, 28));

    // The square beyond the line is seen rock: the edge becomes the target.
    level('#');
    explore_step();
    EXPECT_EQ(anti_zigzag_dir, -1);
    EXPECT_NE(you.run_info.target, coord_def(37, 28));
    EXPECT_EQ(you.run_info.target.y, 28);

    // Without the option every target is the plain one.
    level('?');
    options.explore_improved = false;
    explore_step();
    EXPECT_EQ(anti_zigzag_dir, -1);
    EXPECT_EQ(recent_move_dirs[0], -1);
}

TEST_F(ExploreTest, GreedyExploreAtPilesAndShops)
{
    options.autopickup_on = 1;
    draw({"#######", "#.@...#", "#######"}, coord_def(30, 30));
    // The next step reaches a pile that needs a visit: it is still taken,
    // then exploring stops there.
    unknown_pile(coord_def(33, 31));
    travelling(RMODE_EXPLORE_GREEDY, coord_def(33, 31));
    EXPECT_EQ(travel_step(), CMD_MOVE_RIGHT);
    EXPECT_EQ(running_mode(), 0);
    EXPECT_EQ(last_greedy_stop, coord_def(33, 31));

    // Asked about first, and "no" goes on.
    options.explore_stop_prompt = ES_GREEDY_PICKUP;
    travelling(RMODE_EXPLORE_GREEDY, coord_def(33, 31));
    keys("n");
    EXPECT_EQ(travel_step(), CMD_MOVE_RIGHT);
    EXPECT_EQ(running_mode(), RMODE_EXPLORE_GREEDY);
    options.explore_stop_prompt = 0;
    halt_running();

    // Started again on the pile: the floor is looked at (autopickup tries
    // again and asks about what it cannot take); a second time the pile
    // counts as out of reach.
    you.move_to_pos(coord_def(33, 31));
    travelling(RMODE_EXPLORE_GREEDY);
    said();
    EXPECT_EQ(travel_step(), CMD_INSPECT_FLOOR);
    EXPECT_EQ(running_mode(), RMODE_EXPLORE_GREEDY);
    EXPECT_EQ(travel_step(), CMD_NO_CMD);
    EXPECT_EQ(running_mode(), 0);
    EXPECT_EQ(said(), "Partly explored, can't reach some items.");

    // An unvisited shop under the player: into it, the mode 0 at once and
    // no stop hook.
    ylua.lua_execstring("stops = 0 function ch_stop_running(m) stops = stops + 1 end\n"
                        "function stop_count() return tostring(stops) end",
                        "test");
    const coord_def shop(32, 31);
    grd(shop) = DNGN_ENTER_SHOP;
    remember(shop);
    env.shop[0].pos = shop;
    stash_tracker.get_current_level().get_shop(shop.x, shop.y);
    you.move_to_pos(shop);
    travelling(RMODE_EXPLORE_GREEDY, coord_def(34, 31));
    EXPECT_EQ(travel_step(), CMD_GO_UPSTAIRS);
    EXPECT_EQ(running_mode(), 0);
    std::string stops;
    ylua.lua_call_signature("stop_count", ">s", &stops);
    EXPECT_EQ(stops, "0");
    ylua.lua_execstring("ch_stop_running = nil stop_count = nil", "test");
}

TEST_F(ExploreTest, AutopickupReactions)
{
    draw({"#####", "#.@.#", "#####"}, coord_def(30, 30));
    mitm[5] = make_item(OBJ_POTIONS, POT_HEALING);
    mitm[5].pos = you.pos();
    igrd(you.pos()) = 5;

    // Not exploring: nothing.
    explore_pickup(1, 1);
    EXPECT_EQ(last_greedy_stop, coord_def(0, 0));

    // A pile greedy explore cannot take stops it the first time.
    travelling(RMODE_EXPLORE_GREEDY, coord_def(33, 31));
    explore_pickup(0, 1);
    EXPECT_EQ(last_greedy_stop, you.pos());
    EXPECT_EQ(running_mode(), 0);

    // Back on it, asked to ignore it: yes marks it dropped and goes on.
    travelling(RMODE_EXPLORE_GREEDY, coord_def(33, 31));
    keys("y");
    explore_pickup(0, 1);
    EXPECT_EQ(said(), "Could not pick up an item here; shall I ignore it? ");
    EXPECT_TRUE(mitm[5].flags & ISFLAG_DROPPED);
    EXPECT_EQ(running_mode(), RMODE_EXPLORE_GREEDY);

    // A pick-up in plain explore stops on the pickup bit.
    travelling(RMODE_EXPLORE, coord_def(33, 31));
    options.explore_stop = ES_PICKUP;
    explore_pickup(1, 0);
    EXPECT_EQ(running_mode(), 0);
    igrd(you.pos()) = NON_ITEM;
}

TEST_F(ExploreTest, TravelHaltsArrivesAndNeverRepeatsAStair)
{
    draw({"##########", "#.@.....>#", "##########"}, coord_def(10, 10));

    // A key press halts before any step.
    travelling(RMODE_TRAVEL, coord_def(17, 11));
    vezaz_framework.queue_key('x');
    EXPECT_EQ(travel_step(), CMD_NO_CMD);
    EXPECT_EQ(running_mode(), 0);
    EXPECT_EQ(you.pos(), coord_def(12, 11));
    // The key is left to be read as usual.
    EXPECT_EQ(get_key(), 'x');

    // Travel to a square walks there and stops on it.
    travelling(RMODE_TRAVEL, coord_def(17, 11));
    EXPECT_EQ(walk(), 6);
    EXPECT_EQ(you.pos(), coord_def(17, 11));
    EXPECT_EQ(running_mode(), 0);

    // Interlevel travel on a leg's stair takes it, once.
    you.move_to_pos(coord_def(18, 11));
    translevel_target = travel_target();
    translevel_target.pos = at(dlvl(5), 20, 20);
    travelling(RMODE_INTERLEVEL, you.pos());
    EXPECT_EQ(travel_step(), CMD_GO_DOWNSTAIRS);
    EXPECT_EQ(last_stair_level, current_level_id());
    EXPECT_EQ(you.run_info.target, coord_def(0, 0));
    // The stair left the player here: the next arrival halts.
    set_run_target(you.pos());
    EXPECT_EQ(travel_step(), CMD_NO_CMD);
    EXPECT_EQ(running_mode(), 0);

    // An entrance-only target stops on the stair that leads into it.
    last_stair_level = level_id();
    get_level_info(current_level_id()).update();
    get_level_info(current_level_id()).update_stair(you.pos(), at(dlvl(4), 5, 5));
    translevel_target.pos = at(dlvl(4), -1, -1);
    translevel_target.entrance_only = true;
    travelling(RMODE_INTERLEVEL, you.pos());
    EXPECT_EQ(travel_step(), CMD_NO_CMD);
    EXPECT_EQ(running_mode(), 0);

    // Confusion halts too.
    you.duration[DUR_CONF] = 3;
    travelling(RMODE_TRAVEL, coord_def(12, 11));
    EXPECT_EQ(travel_step(), CMD_NO_CMD);
    EXPECT_EQ(running_mode(), 0);
    you.duration[DUR_CONF] = 0;
}

// Greedy explore walks to a shop never entered, as to a pile that needs a
// visit, and takes the way in on its entrance, which opens the shop screen.
// Once inside, the shop needs no visit: exploring again from its entrance
// neither enters it again nor walks back to it. Plain explore never enters.
TEST_F(ExploreTest, GreedyExploreOpensAShopOnceAndPlainExploreNever)
{
    options.autopickup_on = 1;
    draw({"#########", "#@.....?#", "#########"}, coord_def(30, 30));
    const coord_def door(35, 31);
    grd(door) = DNGN_ENTER_SHOP;
    remember(door);
    shop_record& shop = env.shop[0];
    shop.pos = door;
    shop.type = SHOP_GENERAL;
    shop.greed = 10;
    shop.keeper_name[0] = 7;
    shop.keeper_name[1] = 1;
    shop.keeper_name[2] = 0;
    item_record& ware = mitm[40];
    ware = make_item(OBJ_POTIONS, POT_HEALING);
    ware.special = 200;
    ware.pos = ITEM_IN_SHOP;
    ware.link = NON_ITEM;
    igrd(ITEM_IN_SHOP) = 40;
    stash_tracker.get_current_level().get_shop(door.x, door.y);

    // Plain explore on the entrance plans on and never takes the way in.
    you.move_to_pos(door);
    travelling(RMODE_EXPLORE);
    EXPECT_NE(travel_step(), CMD_GO_UPSTAIRS);
    halt_running();

    // Greedy explore from the far end: steps east to the entrance, then in.
    you.move_to_pos(coord_def(31, 31));
    travelling(RMODE_EXPLORE_GREEDY);
    int cmd = CMD_NO_CMD;
    for (int turn = 0; turn < 10 && running_mode() != 0; ++turn)
    {
        cmd = travel_step();
        if (step_of(cmd) != coord_def(0, 0))
            you.move_to_pos(you.pos() + step_of(cmd));
    }
    ASSERT_EQ(cmd, CMD_GO_UPSTAIRS);
    EXPECT_EQ(you.pos(), door);
    keys("x");
    shop_visit->enter_shop();
    reset_key_buffer();
    ASSERT_FALSE(stash_tracker.get_current_level().shop_needs_visit(door.x, door.y));

    // Explored again on the entrance, and from the far end: not again.
    travelling(RMODE_EXPLORE_GREEDY);
    EXPECT_NE(travel_step(), CMD_GO_UPSTAIRS);
    halt_running();
    you.move_to_pos(coord_def(31, 31));
    travelling(RMODE_EXPLORE_GREEDY);
    for (int turn = 0; turn < 10 && running_mode() != 0; ++turn)
    {
        cmd = travel_step();
        EXPECT_NE(cmd, CMD_GO_UPSTAIRS);
        if (step_of(cmd) != coord_def(0, 0))
            you.move_to_pos(you.pos() + step_of(cmd));
    }
    reset_key_buffer();
}
