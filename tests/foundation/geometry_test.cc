// Map bounds, distances, silence and the three iterators with their clipping.
#include <vector>

#include <gtest/gtest.h>

#include "foundation/stuff.h"
#include "items/item_record.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/radius_iterator.h"

namespace
{
// Takes the iterator by value, so the walk uses up a copy, and collects squares in the order they
// are visited.
std::vector<coord_def> walk(radius_iterator ri)
{
    std::vector<coord_def> cells;
    for (; ri; ++ri)
        cells.push_back(*ri);
    return cells;
}
} // namespace

TEST(Geometry, BoundsTests)
{
    // The map is 80 by 70. map_bounds accepts all of it, x 0 to 79 and y 0 to 69, while in_bounds
    // leaves out the outermost ring and accepts x 1 to 78 and y 1 to 68.
    const struct
    {
        int x, y;
        bool in, map;
    } cases[] = {
        {0, 5, false, true},  {79, 5, false, true},  {1, 1, true, true},    {78, 68, true, true},
        {0, 0, false, true},  {79, 69, false, true}, {-1, 0, false, false}, {80, 0, false, false},
        {5, 69, false, true}, {5, 70, false, false}, {5, -1, false, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(in_bounds(c.x, c.y), c.in) << c.x << "," << c.y;
        EXPECT_EQ(in_bounds(coord_def(c.x, c.y)), c.in) << c.x << "," << c.y;
        EXPECT_EQ(map_bounds(c.x, c.y), c.map) << c.x << "," << c.y;
        EXPECT_EQ(map_bounds(coord_def(c.x, c.y)), c.map) << c.x << "," << c.y;
    }
}

TEST(Geometry, Distances)
{
    // The steps are 2 across and 5 down: grid distance is the larger, 5, and the squared distance
    // is 4 + 25 = 29.
    EXPECT_EQ(grid_distance(coord_def(3, 3), coord_def(5, 8)), 5);
    EXPECT_EQ(grid_distance(3, 3, 5, 8), 5);
    EXPECT_EQ(distance_squared(coord_def(3, 3), coord_def(5, 8)), 29);
    EXPECT_EQ(distance_squared(5, 8, 3, 3), 29);
    // A square counts as adjacent to itself.
    EXPECT_TRUE(is_adjacent(coord_def(4, 4), coord_def(4, 4)));
    EXPECT_TRUE(is_adjacent(coord_def(4, 4), coord_def(5, 3)));
    EXPECT_FALSE(is_adjacent(coord_def(4, 4), coord_def(6, 4)));
}

TEST(Geometry, CoordArithmetic)
{
    const coord_def a(3, -2), b(1, 5);
    EXPECT_EQ(a + b, coord_def(4, 3));
    EXPECT_EQ(a - b, coord_def(2, -7));
    EXPECT_EQ(-a, coord_def(-3, 2));
    EXPECT_EQ(a * 2, coord_def(6, -4));
    EXPECT_TRUE(coord_def().origin());
}

TEST(Geometry, Silence)
{
    you.pos() = coord_def(20, 20);
    you.duration[DUR_SILENCE] = 0;
    EXPECT_FALSE(square_silenced(coord_def(20, 20)));
    EXPECT_TRUE(can_hear_at(coord_def(26, 21)));

    you.duration[DUR_SILENCE] = 10;
    // Silence reaches by squared distance from the player: 36 + 1 = 37 is inside, 36 + 4 = 40 is
    // outside.
    EXPECT_TRUE(square_silenced(coord_def(26, 21)));  // 37
    EXPECT_FALSE(square_silenced(coord_def(26, 22))); // 40
    // Inside the player's silence nothing is heard, even far away.
    EXPECT_FALSE(can_hear_at(coord_def(60, 60)));
    // `you` is shared by the tests in this program, so the silence must not outlast this one.
    you.duration[DUR_SILENCE] = 0;
}

TEST(Geometry, RandomInnerSquareStaysInside)
{
    seed_random(1);
    for (int i = 0; i < 5000; ++i)
    {
        const coord_def c = random_inner_square();
        // The limits keep two squares clear of each map edge: 0 and 1 on the low side, 78 and 79
        // across, 68 and 69 down.
        EXPECT_GE(c.x, 2);
        EXPECT_LE(c.x, 77);
        EXPECT_GE(c.y, 2);
        EXPECT_LE(c.y, 67);
    }
    // x is drawn first.
    seed_random(2);
    // Drawn in two statements because C++ does not fix the order in which function arguments are
    // evaluated. Seeding again with 2 replays the same numbers, so a swapped or additional draw
    // before either coordinate would show.
    const int x = random_range(2, 77);
    const int y = random_range(2, 67);
    seed_random(2);
    EXPECT_EQ(random_inner_square(), coord_def(x, y));
}

TEST(RectangleIterator, CornersInAnyOrderXFastest)
{
    // The corners given are the top right and bottom left; the walk still runs from (3,2) to
    // (5,4).
    std::vector<coord_def> cells;
    for (rectangle_iterator ri(coord_def(5, 2), coord_def(3, 4)); ri; ++ri)
        cells.push_back(*ri);
    const std::vector<coord_def> expected = {{3, 2}, {4, 2}, {5, 2}, {3, 3}, {4, 3},
                                             {5, 3}, {3, 4}, {4, 4}, {5, 4}};
    EXPECT_EQ(cells, expected);
}

TEST(RectangleIterator, BorderForms)
{
    int count = 0;
    bool all_in_bounds = true;
    // One argument is a margin on all sides: 1 leaves 78 by 68 squares, which is exactly what
    // in_bounds accepts, and 0 leaves the full map. With two arguments, the first is the margin in
    // x and the second in y, so 2 and 5 leave 76 by 60.
    for (rectangle_iterator ri(1); ri; ri++)
    {
        all_in_bounds &= in_bounds(*ri);
        ++count;
    }
    EXPECT_TRUE(all_in_bounds);
    EXPECT_EQ(count, 78 * 68);

    count = 0;
    for (rectangle_iterator ri(0); ri; ++ri)
        ++count;
    EXPECT_EQ(count, 80 * 70);

    count = 0;
    for (rectangle_iterator ri(2, 5); ri; ++ri)
        ++count;
    EXPECT_EQ(count, 76 * 60);
}

TEST(RadiusIterator, SquareClippedAtTheCorner)
{
    // The third argument chooses a square over a circle, and the fourth asks for line of sight.
    // Radius 2 would span -1 to 3 both ways; squares outside in_bounds are skipped, border column
    // 0 included, which leaves 9 of 25.
    const std::vector<coord_def> cells = walk(radius_iterator(coord_def(1, 1), 2, true, false));
    const std::vector<coord_def> expected = {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2},
                                             {3, 2}, {1, 3}, {2, 3}, {3, 3}};
    EXPECT_EQ(cells, expected);
}

TEST(RadiusIterator, CircleAndCentre)
{
    const coord_def c(40, 30);
    // Squares within a squared distance of 4 form rows of 1, 3, 5, 3 and 1, 13 in all.
    const std::vector<coord_def> circle = walk(radius_iterator(c, 2, false, false));
    EXPECT_EQ(circle.size(), 13u);
    for (const coord_def& p : circle)
        EXPECT_LE(distance_squared(p, c), 4);
    // Row by row, left to right.
    EXPECT_EQ(circle.front(), coord_def(40, 28));
    EXPECT_EQ(circle.back(), coord_def(40, 32));

    // The fifth argument leaves out the centre. With radius 0 nothing then remains, and the
    // iterator must be at its end from the start.
    EXPECT_EQ(walk(radius_iterator(c, 2, false, false, true)).size(), 12u);
    EXPECT_EQ(walk(radius_iterator(c, 0, true, false)), std::vector<coord_def>{c});
    EXPECT_TRUE(walk(radius_iterator(c, 0, true, false, true)).empty());
}

TEST(RadiusIterator, ClipsAtTheFarEdge)
{
    // Column 79 and row 69 are the map's border, so only four of the nine squares remain.
    const std::vector<coord_def> cells = walk(radius_iterator(coord_def(78, 68), 1, true, false));
    const std::vector<coord_def> expected = {{77, 67}, {78, 67}, {77, 68}, {78, 68}};
    EXPECT_EQ(cells, expected);
}

TEST(RadiusIterator, UsesAGivenLosGrid)
{
    env_show_grid grid(0);
    const coord_def c(20, 20);
    // The grid is indexed by the offset from the centre, with ENV_SHOW_OFFSET standing for zero.
    // The centre's own entry stays 0, yet it is visited all the same.
    grid[ENV_SHOW_OFFSET + 1][ENV_SHOW_OFFSET] = 1; // (21, 20) is seen
    const std::vector<coord_def> cells = walk(radius_iterator(c, 1, true, true, false, &grid));
    const std::vector<coord_def> expected = {{20, 20}, {21, 20}};
    EXPECT_EQ(cells, expected);
}

TEST(RadiusIterator, StepsBackward)
{
    radius_iterator ri(coord_def(10, 10), 1, true, false);
    ++ri;
    ++ri;
    EXPECT_EQ(*ri, coord_def(11, 9));
    --ri;
    EXPECT_EQ(*ri, coord_def(10, 9));
    ri--;
    EXPECT_EQ(*ri, coord_def(9, 9));
    // Stepping back past the first square ends the iteration, just as running off the far end
    // does.
    --ri;
    EXPECT_TRUE(ri.done());
}

class ItemStackIterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (int i : {3, 7, 9})
        {
            mitm[i].base_type = OBJ_WEAPONS;
            mitm[i].quantity = 1;
        }
        // Builds the stack 3, 7, 9: the square holds the index of the first item, each item links
        // to the next, and NON_ITEM closes the chain.
        mitm[3].link = 7;
        mitm[7].link = 9;
        mitm[9].link = NON_ITEM;
        igrd[5][5] = 3;
    }
    void TearDown() override
    {
        // The item table and the item grid are global, so both are put back, or later tests would
        // find this stack.
        for (int i : {3, 7, 9})
            mitm[i] = item_record();
        igrd[5][5] = NON_ITEM;
    }
};

TEST_F(ItemStackIterTest, WalksTheStack)
{
    std::vector<int> links;
    for (item_stack_iter si(coord_def(5, 5)); si; ++si)
        links.push_back(si.link());
    EXPECT_EQ(links, (std::vector<int>{3, 7, 9}));
}

TEST_F(ItemStackIterTest, EmptySquareEndsAtOnce)
{
    // An iterator can start from a square or from an item index; with nothing there, either is
    // false at once.
    EXPECT_FALSE(item_stack_iter(coord_def(6, 6)));
    EXPECT_FALSE(item_stack_iter(NON_ITEM));
}

TEST_F(ItemStackIterTest, SurvivesDestroyingTheCurrentItem)
{
    std::vector<int> links;
    // The iterator has to hold the next link before the loop body runs: with item 7 overwritten,
    // the way to 9 can no longer be read from it.
    for (item_stack_iter si(coord_def(5, 5)); si; ++si)
    {
        links.push_back(si.link());
        if (si.link() == 7)
            *si = item_record(); // destroyed: its link is gone
    }
    EXPECT_EQ(links, (std::vector<int>{3, 7, 9}));
}

TEST(ItemStackIterDeathTest, DereferencingTheEndAsserts)
{
    item_stack_iter si(NON_ITEM);
    EXPECT_DEATH((void)*si, "ASSERT\\(cur_link != NON_ITEM\\) in 'item_record\\.cc'");
}

TEST(FindStairsNear, FindsStairsAndSkipsHatches)
{
    // -5 is a marker to tell whether the call has written to the two outputs.
    int glyph = -5, branch = -5;
    you.pos() = coord_def(10, 10);
    grd[10][10] = DNGN_STONE_STAIRS_DOWN_I;
    // The result is 2 for stairs on the square itself, 1 for stairs elsewhere within the radius,
    // and 0 for none.
    EXPECT_EQ(find_stairs_near(you.pos(), 0, glyph, branch), 2);

    grd[10][10] = DNGN_FLOOR;
    // The grid is indexed by x and then y, so these stairs are at (12,11), two squares from
    // (10,10): radius 1 misses them and radius 2 finds them.
    grd[12][11] = DNGN_STONE_STAIRS_UP_I;
    EXPECT_EQ(find_stairs_near(coord_def(10, 10), 1, glyph, branch), 0);
    EXPECT_EQ(find_stairs_near(coord_def(10, 10), 2, glyph, branch), 1);

    grd[12][11] = DNGN_ESCAPE_HATCH_DOWN;
    // Set again because the successful searches above may have changed them.
    glyph = branch = -5;
    EXPECT_EQ(find_stairs_near(coord_def(10, 10), 3, glyph, branch), 0);
    EXPECT_EQ(glyph, -5); // untouched when nothing is found
    EXPECT_EQ(branch, -5);
    grd[12][11] = DNGN_FLOOR;
}
