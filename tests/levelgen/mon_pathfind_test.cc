// The monster path search: plain and monster searches, diagonals, step
// costs for water and doors, the door and trap rules of monsters, the range
// limit, unreachable destinations and way-points.
#include "levelgen/mon_pathfind.h"

#include <memory>

#include <gtest/gtest.h>

#include "placement_fixture.h"
#include "world/rays.h"

namespace
{
// The search object is large; tests keep it off the stack.
std::unique_ptr<monster_pathfind> new_search() { return std::make_unique<monster_pathfind>(); }

bool all_steps_orthogonal(const std::vector<coord_def>& path)
{
    for (size_t i = 1; i < path.size(); ++i)
    {
        const coord_def d = path[i] - path[i - 1];
        if (std::abs(d.x) + std::abs(d.y) != 1)
            return false;
    }
    return true;
}

bool contains(const std::vector<coord_def>& path, const coord_def& c)
{
    return std::find(path.begin(), path.end(), c) != path.end();
}
} // namespace

TEST_F(PlacementTest, PlainSearchesWithAndWithoutDiagonals)
{
    const coord_def from(10, 10), to(20, 14);
    auto diag = new_search();
    ASSERT_TRUE(diag->search_between(from, to, true));
    const std::vector<coord_def> path = diag->trace_path();
    EXPECT_EQ(path.front(), to);
    EXPECT_EQ(path.back(), from);
    EXPECT_EQ(path.size(), 11u); // grid distance 10
    for (size_t i = 1; i < path.size(); ++i)
        EXPECT_EQ(grid_distance(path[i], path[i - 1]), 1);

    auto ortho = new_search();
    ASSERT_TRUE(ortho->search_between(from, to, false));
    const std::vector<coord_def> opath = ortho->trace_path();
    EXPECT_EQ(opath.size(), 15u); // 10 + 4 steps
    EXPECT_TRUE(all_steps_orthogonal(opath));

    // Plain walkers keep out of walls and deep liquids.
    for (int y = 1; y < GYM - 1; ++y)
        grd(coord_def(15, y)) = y == 40 ? DNGN_LAVA : DNGN_ROCK_WALL;
    auto walled = new_search();
    EXPECT_FALSE(walled->search_between(from, to, true, false));
    grd(coord_def(15, 40)) = DNGN_FLOOR;
    auto gap = new_search();
    ASSERT_TRUE(gap->search_between(from, to, true));
    EXPECT_TRUE(contains(gap->trace_path(), coord_def(15, 40)));
    EXPECT_TRUE(gap->search_between(from, from, true));
}

TEST_F(PlacementTest, MonsterSearchesReportTheirFailures)
{
    monsters& goblin = put_monster(MONS_GOBLIN, coord_def(10, 10));
    // The destination deep in rock.
    for (int x = 29; x <= 31; ++x)
        for (int y = 29; y <= 31; ++y)
            grd(coord_def(x, y)) = DNGN_ROCK_WALL;
    stored_texts();
    auto inside = new_search();
    EXPECT_FALSE(inside->search_to(&goblin, 30, 30, true, true));
    EXPECT_EQ(stored_texts(), "Couldn't find a path from (10,10) to (30,30).\n");

    auto there = new_search();
    EXPECT_TRUE(there->search_to(&goblin, 10, 10, true, true));
    EXPECT_EQ(stored_texts(), "The monster is already there!\n");

    // A ring of rock round the destination: unreachable, and quiet without
    // the message.
    for (int x = 29; x <= 31; ++x)
        for (int y = 29; y <= 31; ++y)
            grd(coord_def(x, y)) = DNGN_FLOOR;
    for (int x = 28; x <= 32; ++x)
        for (int y = 28; y <= 32; ++y)
            if (x == 28 || x == 32 || y == 28 || y == 32)
                grd(coord_def(x, y)) = DNGN_ROCK_WALL;
    auto ringed = new_search();
    EXPECT_FALSE(ringed->search_to(&goblin, 30, 30, true, false));
    EXPECT_EQ(stored_texts(), "");

    // The path of a monster runs from its own cell to the destination, and
    // next_pos walks it.
    auto open = new_search();
    ASSERT_TRUE(open->search_to(&goblin, 20, 10));
    const std::vector<coord_def> path = open->trace_path();
    EXPECT_EQ(path.front(), coord_def(10, 10));
    EXPECT_EQ(path.back(), coord_def(20, 10));
    EXPECT_EQ(open->next_pos(path[0]), path[1]);
}

// A search from or to a cell off the map finds no path, and says so, without
// touching the grids outside the map.
TEST_F(PlacementTest, ASearchFromOrToACellOffTheMapFindsNoPath)
{
    monsters& goblin = put_monster(MONS_GOBLIN, coord_def(10, 10));
    const coord_def off_map[] = {{5, -1}, {-1, 5}, {GXM, 5}, {5, GYM}, {-1, -1}};
    for (const coord_def& c : off_map)
    {
        SCOPED_TRACE(testing::Message() << "(" << c.x << "," << c.y << ")");
        stored_texts();
        EXPECT_FALSE(new_search()->search_to(&goblin, c.x, c.y, true, true));
        EXPECT_EQ(stored_texts(), "Couldn't find a path from (10,10) to (" + std::to_string(c.x)
                                      + "," + std::to_string(c.y) + ").\n");
        EXPECT_FALSE(new_search()->search_between(c, coord_def(10, 10), true));
        EXPECT_FALSE(new_search()->search_between(coord_def(10, 10), c, true));
    }
}

TEST_F(PlacementTest, ShallowWaterCostsLandWalkersMore)
{
    // One pool cell on the straight line: the goblin goes round it, its
    // steps no more than the straight line's.
    for (int y = 18; y <= 22; ++y)
        grd(coord_def(15, y)) = y == 20 ? DNGN_SHALLOW_WATER : DNGN_FLOOR;
    grd(coord_def(15, 20)) = DNGN_SHALLOW_WATER;
    monsters& goblin = put_monster(MONS_GOBLIN, coord_def(10, 20));
    auto search = new_search();
    ASSERT_TRUE(search->search_to(&goblin, 20, 20));
    const std::vector<coord_def> path = search->trace_path();
    EXPECT_FALSE(contains(path, coord_def(15, 20)));
    EXPECT_EQ(path.size(), 11u);
    // Its cost from the destination: 10 steps of 1.
    EXPECT_EQ(search->distance_at(coord_def(10, 20)), 10);

    // A corridor of water leaves no way round: 2 for each step into and
    // out of the water.
    grd.init(DNGN_ROCK_WALL);
    for (int x = 10; x <= 20; ++x)
        grd(coord_def(x, 20)) = x == 15 ? DNGN_SHALLOW_WATER : DNGN_FLOOR;
    auto corridor = new_search();
    ASSERT_TRUE(corridor->search_to(&goblin, 20, 20));
    EXPECT_EQ(corridor->distance_at(coord_def(10, 20)), 12);
}

TEST_F(PlacementTest, DoorsAndTheFriendlyOrcsSecretDoor)
{
    // A wall across the level with one door in it.
    for (int y = 1; y < GYM - 1; ++y)
        grd(coord_def(30, y)) = DNGN_ROCK_WALL;
    grd(coord_def(30, 35)) = DNGN_CLOSED_DOOR;
    monsters& orc = put_monster(MONS_ORC, coord_def(25, 35));
    auto closed = new_search();
    ASSERT_TRUE(closed->search_to(&orc, 35, 35));
    EXPECT_TRUE(contains(closed->trace_path(), coord_def(30, 35)));
    EXPECT_EQ(closed->distance_at(coord_def(25, 35)), 11); // the door costs 2

    grd(coord_def(30, 35)) = DNGN_SECRET_DOOR;
    auto hostile = new_search();
    EXPECT_TRUE(hostile->search_to(&orc, 35, 35));
    orc.attitude = ATT_FRIENDLY;
    auto friendly = new_search();
    EXPECT_FALSE(friendly->search_to(&orc, 35, 35));

    // A creature that cannot open doors never passes one.
    grd(coord_def(30, 35)) = DNGN_CLOSED_DOOR;
    monsters& jackal = put_monster(MONS_JACKAL, coord_def(25, 30));
    auto animal = new_search();
    EXPECT_FALSE(animal->search_to(&jackal, 35, 30));
}

TEST_F(PlacementTest, TrapsThatBarTheWay)
{
    grd.init(DNGN_ROCK_WALL);
    for (int x = 10; x <= 20; ++x)
        grd(coord_def(x, 20)) = DNGN_FLOOR;
    put_trap(coord_def(15, 20), TRAP_TELEPORT);
    monsters& goblin = put_monster(MONS_GOBLIN, coord_def(10, 20));
    auto barred = new_search();
    EXPECT_FALSE(barred->search_to(&goblin, 20, 20));

    env.trap[0].type = TRAP_ALARM;
    auto alarm = new_search();
    ASSERT_TRUE(alarm->search_to(&goblin, 20, 20));
    EXPECT_EQ(alarm->distance_at(coord_def(10, 20)), 10); // unknown: no extra cost
}

TEST_F(PlacementTest, TheRangeLimitKeepsTheSearchNearTheWalker)
{
    monsters& goblin = put_monster(MONS_GOBLIN, coord_def(20, 20));
    auto limited = new_search();
    limited->limit_range(5);
    EXPECT_FALSE(limited->search_to(&goblin, 28, 20));

    auto wide = new_search();
    wide->limit_range(-1); // ignored
    wide->limit_range(8);
    ASSERT_TRUE(wide->search_to(&goblin, 28, 20));
    for (const coord_def& c : wide->trace_path())
        EXPECT_LE(grid_distance(c, goblin.pos()), 8);

    // Round a wall the path must swing wide; a tight range forbids it.
    for (int y = 12; y <= 28; ++y)
        grd(coord_def(24, y)) = DNGN_ROCK_WALL;
    auto tight = new_search();
    tight->limit_range(8);
    EXPECT_FALSE(tight->search_to(&goblin, 28, 20));
    auto free_search = new_search();
    EXPECT_TRUE(free_search->search_to(&goblin, 28, 20));
}

TEST_F(PlacementTest, WaypointsAreWhereTheWalkerMustTurn)
{
    monsters& goblin = put_monster(MONS_GOBLIN, coord_def(10, 20));
    auto straight = new_search();
    ASSERT_TRUE(straight->search_to(&goblin, 16, 20));
    EXPECT_EQ(straight->path_waypoints(), (std::vector<coord_def>{coord_def(16, 20)}));

    // Round the end of a wall: a way-point by the corner, then the
    // destination.
    for (int y = 10; y <= 30; ++y)
        grd(coord_def(14, y)) = DNGN_ROCK_WALL;
    auto around = new_search();
    ASSERT_TRUE(around->search_to(&goblin, 18, 20));
    const std::vector<coord_def> points = around->path_waypoints();
    ASSERT_GE(points.size(), 2u);
    EXPECT_EQ(points.back(), coord_def(18, 20));
    const std::vector<coord_def> path = around->trace_path();
    for (const coord_def& p : points)
        EXPECT_TRUE(contains(path, p));
    // Each way-point can see the next.
    coord_def at = goblin.pos();
    for (const coord_def& p : points)
    {
        EXPECT_TRUE(cell_sees_cell(at, p, DNGN_SHALLOW_WATER)) << p.x << "," << p.y;
        at = p;
    }
}
