// The travel pathfinder: travel steps, costs, the double flood, explore
// targets with the greed bias, the level map's feature list and the
// re-entrancy guard.
#include <gtest/gtest.h>

#include "foundation/format.h"
#include "foundation/message_history.h"
#include "monster_rules/mon_names.h"
#include "monster_rules/monsters_in_view.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "religion/religion.h"
#include "travel/stash.h"
#include "travel/travel_exclude.h"
#include "travel/travel_pathfind.h"
#include "travel_fixture.h"
#include "world/cloud.h"

namespace
{
class TravelPathfindTest : public TravelTest
{
protected:
    void SetUp() override
    {
        TravelTest::SetUp();
        stash_tracker = StashRegistry();
    }
    void TearDown() override
    {
        stash_tracker = StashRegistry();
        TravelTest::TearDown();
    }

    // Open floor of 40 by 30 around the player at (40, 35).
    void open_floor()
    {
        for (int x = 20; x < 60; ++x)
            for (int y = 20; y < 50; ++y)
            {
                grd[x][y] = DNGN_FLOOR;
                remember(coord_def(x, y));
            }
    }

    static int dist(int x, int y) { return travel_distance_grid[x][y]; }
};
} // namespace

TEST_F(TravelPathfindTest, StepsAlongAShortestPath)
{
    open_floor();
    const coord_def me = you.pos();
    for (const coord_def to : {me + coord_def(5, 0), me + coord_def(0, -4), me + coord_def(-6, 2)})
    {
        const coord_def step = next_step(to);
        EXPECT_EQ(grid_distance(step, me), 1) << to.x << "," << to.y;
        EXPECT_EQ(grid_distance(step, to), grid_distance(me, to) - 1) << to.x << "," << to.y;
    }
    EXPECT_EQ(next_step(me + coord_def(3, 3)), me + coord_def(1, 1));
    // Adjacent: that square at once; the player's own square: itself.
    EXPECT_EQ(next_step(me + coord_def(1, 0)), me + coord_def(1, 0));
    EXPECT_EQ(next_step(me), me);

    // Of equally near first steps, the one that entered the flood first:
    // the target's west neighbour comes before its south-west and
    // north-west ones, its north one before its diagonals.
    EXPECT_EQ(next_step(me + coord_def(2, 0)), me + coord_def(1, 0));
    EXPECT_EQ(next_step(me + coord_def(0, 2)), me + coord_def(0, 1));
    EXPECT_EQ(next_step(me + coord_def(-2, 0)), me + coord_def(-1, 0));

    // Round a wall in the way.
    for (int y = 30; y <= 40; ++y)
    {
        grd[41][y] = DNGN_ROCK_WALL;
        remember(coord_def(41, y));
    }
    const coord_def step = next_step(me + coord_def(4, 0));
    EXPECT_EQ(step.x, me.x);
    EXPECT_EQ(std::abs(step.y - me.y), 1);

    // Not through lava, deep water or a known trap.
    for (const auto& f : {std::make_pair(coord_def(40, 34), DNGN_LAVA),
                          std::make_pair(coord_def(40, 36), DNGN_DEEP_WATER),
                          std::make_pair(coord_def(39, 34), DNGN_TRAP_MECHANICAL)})
    {
        grd(f.first) = f.second;
        remember(f.first);
    }
    EXPECT_EQ(next_step(me + coord_def(4, 0)), me + coord_def(-1, 1));

    // No way, an unsafe target, or one off the playable area: (0, 0).
    for (int y = 20; y < 50; ++y)
    {
        grd[41][y] = DNGN_ROCK_WALL;
        remember(coord_def(41, y));
    }
    EXPECT_EQ(next_step(me + coord_def(4, 0)), coord_def(0, 0));
    EXPECT_EQ(next_step(coord_def(40, 36)), coord_def(0, 0));
    EXPECT_EQ(next_step(coord_def(0, 35)), coord_def(0, 0));
}

TEST_F(TravelPathfindTest, SlowSquaresCostExtraSteps)
{
    set_trap_hook("return true");
    const struct
    {
        char square;
        int beyond;
    } cases[] = {{'.', 3}, {'~', 4}, {'+', 4}, {'^', 5}};
    for (const auto& c : cases)
    {
        draw({std::string("@.") + c.square + ".."});
        flood_from(coord_def(10, 10));
        EXPECT_EQ(dist(10, 10), 0) << c.square;
        EXPECT_EQ(dist(11, 10), 1) << c.square;
        EXPECT_EQ(dist(13, 10), c.beyond) << c.square;
        EXPECT_EQ(dist(14, 10), c.beyond + 1) << c.square;
    }

    // One square of water against a diagonal detour of the same length:
    // the dry way wins; with no detour the water is crossed.
    draw({"@~.", "..."});
    EXPECT_EQ(next_step(coord_def(12, 10)), coord_def(11, 11));
    draw({"@~.", "###"});
    EXPECT_EQ(next_step(coord_def(12, 10)), coord_def(11, 10));
}

TEST_F(TravelPathfindTest, ARefusedFirstStepGivesNone)
{
    // A detour exists each time, and is not tried.
    draw({"@..", "..."});
    const coord_def first(11, 10), target(12, 10);
    ASSERT_EQ(next_step(target), first);

    // An inert monster in view on the step.
    env.player_los_grid.init(1);
    monsters& fungus = put_monster(MONS_FUNGUS, first);
    ASSERT_TRUE(mons_type_flag(MONS_FUNGUS, MSF_INERT));
    EXPECT_EQ(next_step(target), coord_def(0, 0));
    fungus = monsters();
    mgrd(first) = NON_MONSTER;
    EXPECT_EQ(next_step(target), first);

    // A cloud that would hurt.
    place_cloud_by_whose(CLOUD_FIRE, first, 10, KC_OTHER);
    ASSERT_EQ(cloud_type_at(first), CLOUD_FIRE);
    EXPECT_EQ(next_step(target), coord_def(0, 0));
    delete_cloud(env.cgrid(first));
    EXPECT_EQ(next_step(target), first);

    // A trap the hook does not allow, for a player who may fly over it.
    draw({"@^.", "###"});
    you.species = SP_KENKU;
    you.experience_level = 15;
    you.duration[DUR_LEVITATION] = 50;
    EXPECT_EQ(next_step(target), coord_def(0, 0));
    set_trap_hook("return name == 'dart'");
    EXPECT_EQ(next_step(target), first);
}

TEST_F(TravelPathfindTest, SecondFloodFindsWhatLiesBehindHazards)
{
    draw({"@.w..?"});
    travel_pathfind single;
    single.set_flood_origin(you.pos(), false);
    EXPECT_EQ(single.pathfind(-2), coord_def(0, 0));
    EXPECT_EQ(dist(12, 10), TRAVEL_HAZARD);

    travel_pathfind twice;
    twice.set_flood_origin(you.pos(), true);
    const coord_def edge = twice.pathfind(-2);
    EXPECT_EQ(edge, coord_def(14, 10));
    EXPECT_LT(dist(14, 10), 0);
    EXPECT_LT(dist(13, 10), 0);
    EXPECT_EQ(dist(11, 10), 1);

    // Plain explore takes the first edge found.
    draw({"?.@....?"});
    travel_pathfind plain;
    plain.set_flood_origin(you.pos(), false);
    EXPECT_EQ(plain.pathfind(-2), coord_def(11, 10));
}

TEST_F(TravelPathfindTest, GreedyExploreWeighsItemsAgainstTheUnexplored)
{
    // The unexplored square lies `a` steps west of the player, a pile of
    // unknown contents `b` steps east. The pile wins when it is at most
    // `greed` steps farther; a negative greed asks it to be that much
    // nearer, so finding the pile first must not end the search.
    const struct
    {
        int greed, a, b;
        bool items;
    } cases[] = {{10, 2, 12, true}, {10, 2, 13, false}, {0, 5, 5, true},   {0, 5, 6, false},
                 {10, 8, 3, true},  {-3, 6, 3, true},   {-3, 5, 3, false}, {-3, 4, 3, false},
                 {-3, 3, 3, false}, {-3, 5, 2, true},   {-3, 5, 1, true}};
    for (const auto& c : cases)
    {
        options.explore_item_greed = c.greed;
        std::string row(60, '.');
        const int px = 30;
        row[static_cast<size_t>(px - c.a - 1)] = '?';
        row[static_cast<size_t>(px)] = '@';
        draw({row}, coord_def(0, 10));
        stash_tracker = StashRegistry();
        StashLevel& level = stash_tracker.get_current_level();
        StashRecord pile;
        pile.x = static_cast<uint8_t>(px + c.b);
        pile.y = 10;
        pile.square_index = pile.x + GXM * pile.y;
        level.stashes[pile.square_index] = pile;
        ASSERT_TRUE(level.needs_visit(px + c.b, 10));

        travel_pathfind path;
        path.set_flood_origin(you.pos(), false);
        const coord_def target = path.pathfind(-3);
        EXPECT_EQ(target, c.items ? coord_def(px + c.b, 10) : coord_def(px - c.a, 10))
            << c.greed << " " << c.a << " " << c.b;
    }
}

TEST_F(TravelPathfindTest, FeatureListInFloodOrderWithExclusions)
{
    draw({"#########", "#.......#", "#>.@..._#", "#.......#", "#########"}, coord_def(30, 30));
    // An altar nearer than the stairs, an exclusion far off.
    grd[32][32] = DNGN_ALTAR_XOM;
    remember(coord_def(32, 32));
    toggle_exclude(coord_def(60, 30));
    draw({"..", ".."}, coord_def(60, 30));

    std::vector<coord_def> features;
    flood_from(you.pos(), &features);
    ASSERT_EQ(features.size(), 4u);
    EXPECT_EQ(features[0], coord_def(32, 32)) << "the altar next to the player";
    EXPECT_EQ(features[1], coord_def(31, 32));
    EXPECT_EQ(features[2], coord_def(37, 32));
    // The unreached exclusion is listed once and marked.
    EXPECT_EQ(features[3], coord_def(60, 30));
    EXPECT_EQ(dist(60, 30), TRAVEL_EXCLUSION_CENTRE);
    EXPECT_EQ(dist(61, 31), TRAVEL_EXCLUDED);
    EXPECT_EQ(dist(59, 30), TRAVEL_EXCLUDED);
    EXPECT_EQ(dist(66, 36), 0) << "outside the radius";

    // A Zin worshipper's altar goes before Xom's; the stairs keep their place.
    you.religion = GOD_ZIN;
    put_god_altars_first(features);
    EXPECT_EQ(features[0], coord_def(37, 32));
    EXPECT_EQ(features[1], coord_def(31, 32));
    EXPECT_EQ(features[2], coord_def(32, 32));

    // A square never known keeps 0.
    env.remembered_map(coord_def(62, 33)) = remembered_cell();
    std::vector<coord_def> again;
    flood_from(you.pos(), &again);
    EXPECT_EQ(dist(62, 33), 0);
    EXPECT_EQ(dist(62, 32), TRAVEL_EXCLUDED);
}

TEST_F(TravelPathfindTest, GodAltarsMoveOnlyPastOtherAltars)
{
    draw({"_x_y._"});
    grd[11][10] = DNGN_ALTAR_XOM;
    grd[13][10] = DNGN_ALTAR_MAKHLEB;
    const coord_def zin1(10, 10), xom(11, 10), zin2(12, 10), makhleb(13, 10), floor(14, 10),
        zin3(15, 10);
    std::vector<coord_def> list = {xom, zin1, makhleb, floor, zin2, zin3};
    you.religion = GOD_ZIN;
    put_god_altars_first(list);
    const std::vector<coord_def> expected = {zin1, zin2, zin3, floor, xom, makhleb};
    EXPECT_EQ(list, expected);
    you.religion = GOD_NO_GOD;
    std::vector<coord_def> untouched = {xom, zin1};
    put_god_altars_first(untouched);
    EXPECT_EQ(untouched[0], xom);
}

TEST_F(TravelPathfindTest, FindTravelPathStepsOrStopsTravel)
{
    draw({"@...", "####"});
    you.run_info.target = coord_def(13, 10);
    you.run_info.mode = RMODE_TRAVEL;
    int dx = 7, dy = 7;
    find_travel_path(you.pos(), &dx, &dy, nullptr);
    EXPECT_EQ(dx, 1);
    EXPECT_EQ(dy, 0);

    you.run_info.target = coord_def(20, 20);
    dx = dy = 7;
    find_travel_path(you.pos(), &dx, &dy, nullptr);
    EXPECT_EQ(dx, 7);
    EXPECT_EQ(running_mode(), 0);

    // A flood only fills the grid.
    find_travel_path(you.pos(), nullptr, nullptr, nullptr);
    EXPECT_EQ(travel_distance_grid[13][10], 3);
}

// A square a flood found to be rock is an obstacle to that flood alone:
// opened before the next, the next crosses it, also after as many floods
// as there are marks for the obstacles of a search.
TEST_F(TravelPathfindTest, AnObstacleMarkLastsOneSearch)
{
    draw({"@.#.."});
    const auto flood_from_player = []
    {
        travel_pathfind flood;
        flood.set_flood_origin(you.pos());
        flood.pathfind(0);
    };
    flood_from_player();
    EXPECT_EQ(dist(11, 10), 1);
    EXPECT_EQ(dist(13, 10), 0);

    grd[12][10] = DNGN_FLOOR;
    remember(coord_def(12, 10));
    flood_from_player();
    EXPECT_EQ(dist(14, 10), 4);

    // Found rock again, then opened while floods elsewhere use up the marks.
    grd[12][10] = DNGN_ROCK_WALL;
    remember(coord_def(12, 10));
    flood_from_player();
    EXPECT_EQ(dist(13, 10), 0);
    grd[12][10] = DNGN_FLOOR;
    remember(coord_def(12, 10));
    for (const coord_def c : {coord_def(40, 40), coord_def(41, 40)})
    {
        grd(c) = DNGN_FLOOR;
        remember(c);
    }
    int short_floods = 0;
    for (int i = 0; i < 0xffff; ++i)
    {
        travel_pathfind flood;
        flood.set_flood_origin(coord_def(40, 40));
        flood.pathfind(0);
        short_floods += dist(41, 40) != 1;
    }
    EXPECT_EQ(short_floods, 0);
    flood_from_player();
    EXPECT_EQ(dist(14, 10), 4);

    // The border stays an obstacle, also after a flood seeded on it.
    for (const coord_def c : {coord_def(0, 4), coord_def(0, 5), coord_def(0, 6), coord_def(1, 5)})
    {
        grd(c) = DNGN_FLOOR;
        remember(c);
    }
    for (const coord_def seed : {coord_def(0, 5), coord_def(1, 5)})
    {
        travel_pathfind flood;
        flood.set_flood_origin(seed);
        flood.pathfind(0);
    }
    EXPECT_EQ(dist(0, 4), 0);
    EXPECT_EQ(dist(0, 5), 0);
    EXPECT_EQ(dist(0, 6), 0);
}

// Every square a search did not reach reads 0 after it: after a larger
// flood, after a double flood's hazards and exclusions, and after the level
// builder's own marks.
TEST_F(TravelPathfindTest, ASearchLeavesOnlyItsOwnDistances)
{
    open_floor();
    const auto flood_from = [](const coord_def& seed, bool twice = false)
    {
        travel_pathfind flood;
        flood.set_flood_origin(seed, twice);
        flood.pathfind(0);
    };
    const auto reached_outside = [](int x1, int x2)
    {
        int count = 0;
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                count += (x < x1 || x > x2) && travel_distance_grid[x][y] != 0;
        return count;
    };
    flood_from(you.pos());
    EXPECT_GT(dist(59, 49), 0);

    // A wall across the floor: the next flood stays west of it.
    for (int y = 20; y < 50; ++y)
    {
        grd[45][y] = DNGN_ROCK_WALL;
        remember(coord_def(45, y));
    }
    flood_from(you.pos());
    EXPECT_GT(dist(44, 49), 0);
    EXPECT_EQ(reached_outside(20, 44), 0);

    // Hazards and exclusions east of the wall, then a flood west of it.
    grd[45][35] = DNGN_FLOOR;
    remember(coord_def(45, 35));
    set_exclude(coord_def(50, 35), 2);
    flood_from(you.pos(), true);
    EXPECT_NE(dist(50, 35), 0);
    grd[45][35] = DNGN_ROCK_WALL;
    remember(coord_def(45, 35));
    flood_from(you.pos());
    EXPECT_EQ(reached_outside(20, 44), 0);
    clear_excludes();

    // The builder's marks anywhere, then a flood.
    FixedArray<int, GXM, GYM>& lent = borrow_travel_distance_grid();
    lent[70][60] = 7;
    lent[50][30] = 3;
    flood_from(you.pos());
    EXPECT_EQ(dist(70, 60), 0);
    EXPECT_EQ(dist(50, 30), 0);
    EXPECT_EQ(reached_outside(20, 44), 0);
}

namespace
{
// A search whose step starts another search.
class nesting_search : public travel_pathfind
{
public:
    bool path_step(const coord_def&, const coord_def&) override
    {
        travel_pathfind inner;
        inner.set_flood_origin(coord_def(10, 10));
        inner.pathfind(0);
        return true;
    }
};
} // namespace

TEST_F(TravelPathfindTest, ASearchInsideASearchFailsItsAssertion)
{
    draw({"@.."});
    EXPECT_DEATH(
        {
            nesting_search outer;
            outer.set_flood_origin(you.pos());
            outer.pathfind(0);
        },
        "search_running");
    EXPECT_FALSE(travel_search_running());
}

TEST_F(TravelPathfindTest, AFrontierPastItsSizeFailsTheArrayCheck)
{
    EXPECT_DEATH(
        {
            struct flood_all : public travel_pathfind
            {
                bool path_step(const coord_def&, const coord_def&) override
                {
                    // Every square of the map, and more, into one frontier.
                    for (int i = 0; i <= TRAVEL_FRONTIER_SIZE + 1; ++i)
                    {
                        const coord_def c(i % GXM, (i / GXM) % GYM);
                        borrow_travel_distance_grid()(c) = 0;
                        add_to_frontier(c);
                    }
                    return true;
                }
            } search;
            search.set_flood_origin(coord_def(40, 35));
            search.pathfind(0);
        },
        "index < SIZE");
}
