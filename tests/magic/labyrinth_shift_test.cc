// The labyrinth's wall tests and its shift: a seeded maze shifts and stays
// connected, keeps its items out of the walls and never touches what the
// player has seen.
#include "magic/labyrinth_shift.h"

#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "effect_fixture.h"
#include "items/itemprop.h"
#include "world/map_knowledge.h"

namespace
{
class LabyrinthShiftTest : public SpellEffectTest
{
protected:
    void SetUp() override
    {
        SpellEffectTest::SetUp();
        you.level_type = LEVEL_LABYRINTH;
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                env.remembered_map[x][y] = remembered_cell();
    }
    void TearDown() override
    {
        you.level_type = LEVEL_DUNGEON;
        SpellEffectTest::TearDown();
    }

    // A perfect maze of one-cell corridors: rooms on the odd cells of
    // 3..75 by 3..65, carved by a seeded depth-first walk, rock elsewhere.
    static void carve_maze()
    {
        grd.init(DNGN_ROCK_WALL);
        std::vector<coord_def> stack{coord_def(41, 35)};
        grd(stack.back()) = DNGN_FLOOR;
        const coord_def dirs[] = {{2, 0}, {-2, 0}, {0, 2}, {0, -2}};
        while (!stack.empty())
        {
            const coord_def at = stack.back();
            std::vector<coord_def> open;
            for (const coord_def& d : dirs)
            {
                const coord_def next = at + d;
                if (next.x >= 3 && next.x <= 75 && next.y >= 3 && next.y <= 65
                    && grd(next) == DNGN_ROCK_WALL)
                    open.push_back(next);
            }
            if (open.empty())
            {
                stack.pop_back();
                continue;
            }
            const coord_def next = open[random2(static_cast<int>(open.size()))];
            grd[(at.x + next.x) / 2][(at.y + next.y) / 2] = DNGN_FLOOR;
            grd(next) = DNGN_FLOOR;
            stack.push_back(next);
        }
        you.move_to_pos(coord_def(41, 35));
    }

    static int count_passable()
    {
        int n = 0;
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                n += labyrinth_passable(grd[x][y]);
        return n;
    }

    // The passable cells reached orthogonally from the player.
    static int flood_from_player()
    {
        std::set<std::pair<int, int>> seen{{you.pos().x, you.pos().y}};
        std::vector<coord_def> todo{you.pos()};
        while (!todo.empty())
        {
            const coord_def c = todo.back();
            todo.pop_back();
            for (const coord_def d :
                 {coord_def(1, 0), coord_def(-1, 0), coord_def(0, 1), coord_def(0, -1)})
            {
                const coord_def n = c + d;
                if (in_bounds(n) && labyrinth_passable(grd(n)) && seen.insert({n.x, n.y}).second)
                    todo.push_back(n);
            }
        }
        return static_cast<int>(seen.size());
    }
};
} // namespace

TEST_F(LabyrinthShiftTest, TheWallTestsReadOnlyTheGrid)
{
    grd.init(DNGN_FLOOR);
    const coord_def c(20, 20);
    // Walls west and east, floor north and south: between passages.
    grd[19][20] = grd[21][20] = DNGN_ROCK_WALL;
    EXPECT_TRUE(wall_between_passages(c));
    // Lava is no passage.
    grd[20][19] = DNGN_LAVA;
    EXPECT_FALSE(wall_between_passages(c));
    grd[20][19] = DNGN_FLOOR;
    // The other way round.
    grd[19][20] = grd[21][20] = DNGN_FLOOR;
    grd[20][19] = grd[20][21] = DNGN_STONE_WALL;
    EXPECT_TRUE(wall_between_passages(c));
    // A cell on the border row has a neighbour outside the playable area.
    EXPECT_FALSE(wall_between_passages(coord_def(1, 20)));

    EXPECT_TRUE(labyrinth_passable(DNGN_FLOOR));
    EXPECT_TRUE(labyrinth_passable(DNGN_SHALLOW_WATER));
    EXPECT_FALSE(labyrinth_passable(DNGN_DEEP_WATER));
    EXPECT_FALSE(labyrinth_passable(DNGN_LAVA));
    EXPECT_FALSE(labyrinth_passable(DNGN_ROCK_WALL));
}

TEST_F(LabyrinthShiftTest, AClosingCellMustKeepTheCorridorsNarrow)
{
    grd.init(DNGN_FLOOR);
    // West wall: the test runs vertically. Flank walls at y-1 that do not
    // go on to y-2 would leave a wide gap.
    const coord_def c(20, 20);
    grd[19][20] = DNGN_ROCK_WALL;
    EXPECT_TRUE(wall_closes_cleanly(c));
    grd[19][19] = grd[21][19] = DNGN_ROCK_WALL;
    EXPECT_FALSE(wall_closes_cleanly(c));
    grd[19][18] = grd[21][18] = DNGN_ROCK_WALL;
    EXPECT_TRUE(wall_closes_cleanly(c));
    // The cells two steps further lie outside the playable area.
    grd.init(DNGN_FLOOR);
    const coord_def edge(20, 2);
    grd[19][2] = grd[19][1] = grd[21][1] = DNGN_ROCK_WALL;
    EXPECT_FALSE(wall_closes_cleanly(edge));
}

TEST_F(LabyrinthShiftTest, ShiftsKeepTheMazeConnectedAndItsItemsOutOfWalls)
{
    seed_random(7);
    carve_maze();
    const int passable = count_passable();
    ASSERT_EQ(flood_from_player(), passable);
    // The cells around the player have been seen and must never change.
    std::vector<std::pair<coord_def, int>> seen;
    for (int x = 31; x <= 51; ++x)
        for (int y = 25; y <= 45; ++y)
        {
            set_remembered_cell(x, y, 1, 0);
            env.remembered_map[x][y].knowledge |= MAP_SEEN_FLAG;
            seen.push_back({coord_def(x, y), grd[x][y]});
        }
    // Items on some corridor cells.
    int items = 0;
    for (int x = 3; x <= 75 && items < 300; x += 2)
        for (int y = 4; y <= 64 && items < 300; y += 4)
            if (grd[x][y] == DNGN_FLOOR)
            {
                put_floor_item(items, OBJ_FOOD, 0, 0, coord_def(x, y));
                ++items;
            }

    std::vector<int> before(GXM * GYM);
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            before[x * GYM + y] = grd[x][y];
    for (int shift = 0; shift < 12; ++shift)
    {
        shift_labyrinth(false);
        EXPECT_EQ(count_passable(), passable) << shift;
        EXPECT_EQ(flood_from_player(), passable) << shift;
    }
    int changed = 0;
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            changed += before[x * GYM + y] != grd[x][y];
    EXPECT_GT(changed, 0);
    for (const auto& cell : seen)
        EXPECT_EQ(grd(cell.first), cell.second);

    // Every item is still there, on a passable cell, in its cell's stack.
    int found = 0;
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            for (int i = igrd[x][y]; i != NON_ITEM; i = mitm[i].link)
            {
                ++found;
                EXPECT_TRUE(labyrinth_passable(grd[x][y])) << x << "," << y;
                EXPECT_EQ(mitm[i].pos, coord_def(x, y));
            }
    EXPECT_EQ(found, items);
}

TEST_F(LabyrinthShiftTest, TheSoundFitsTheSilenceAndAnExploredMazeStaysPut)
{
    seed_random(3);
    carve_maze();
    you.duration[DUR_SILENCE] = 20;
    for (int i = 0; i < 10; ++i)
    {
        shift_labyrinth(false);
        const std::string all = take();
        EXPECT_TRUE(has(all, "The floor suddenly vibrates beneath you!")
                    || has(all, "You feel a sudden draft!"))
            << all;
    }
    you.duration[DUR_SILENCE] = 0;

    // Everything seen: nothing to shift, and silence unless verbose.
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            set_remembered_cell(x, y, 1, 0);
            env.remembered_map[x][y].knowledge |= MAP_SEEN_FLAG;
        }
    shift_labyrinth(false);
    EXPECT_EQ(take(), "");
    shift_labyrinth(true);
    EXPECT_TRUE(has(take(), "plain:No unexplored wall grids found!"));
}
