// Floor halos: the ring round a lone feature, cells that never take a halo,
// the mending of edges that meet head-on, and the atlas's halo sets.
#include "levelgen/tilehalo.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "frontend/tileflavour.h"
#include "tile_fixture.h"
#include "tiledefs/tiledef-dngn.h"
#include "world/tile_flavour.h"

namespace
{
class HaloTest : public TileLevelTest
{
protected:
    // Plain floor flavour everywhere, so that untouched cells are seen.
    void SetUp() override
    {
        TileLevelTest::SetUp();
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                env.tile_flavours[x][y].floor = TILE_FLOOR_NORMAL;
    }
    static int position(int x, int y) { return env.tile_flavours[x][y].floor - TILE_HALO_GRASS; }
};

TEST_F(HaloTest, TheAtlasHasFourNineTileSets)
{
    for (int first : {TILE_HALO_GRASS, TILE_HALO_GRASS2, TILE_HALO_VAULT, TILE_HALO_DIRT})
        EXPECT_EQ(9, dngn_tile_variant_count(first)) << dngn_tile_name(first);
    // Any other tile is refused.
    EXPECT_DEATH(floor_halo(DNGN_STONE_ARCH, TILE_FLOOR_NORMAL),
                 "dngn_tile_variant_count\\(first_tile\\) == 9");
}

TEST_F(HaloTest, ALoneFeatureGetsARingOfEdgesAndCorners)
{
    grd[20][20] = DNGN_FOUNTAIN_BLUE;
    floor_halo(DNGN_FOUNTAIN_BLUE, TILE_HALO_GRASS);
    // Rows y 19..21, columns x 19..21: corners and edges clockwise from the
    // north, the feature's own cell inside.
    const int expected[3][3] = {{7, 0, 1}, {6, 8, 2}, {5, 4, 3}};
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            EXPECT_EQ(expected[dy + 1][dx + 1], position(20 + dx, 20 + dy)) << dx << "," << dy;
    // Further out the floor is the plain one.
    for (int x = 17; x <= 23; ++x)
        for (int y = 17; y <= 23; ++y)
        {
            if (std::abs(x - 20) > 1 || std::abs(y - 20) > 1)
            {
                EXPECT_EQ(TILE_FLOOR_NORMAL, env.tile_flavours[x][y].floor) << x << "," << y;
            }
        }
}

TEST_F(HaloTest, WallsWaterAndLavaAreNeverHaloed)
{
    grd[20][20] = DNGN_FOUNTAIN_BLUE;
    grd[19][19] = DNGN_ROCK_WALL;
    grd[20][19] = DNGN_DEEP_WATER;
    grd[21][19] = DNGN_LAVA;
    grd[21][20] = DNGN_SHALLOW_WATER;
    floor_halo(DNGN_FOUNTAIN_BLUE, TILE_HALO_GRASS);
    for (const coord_def& c :
         {coord_def(19, 19), coord_def(20, 19), coord_def(21, 19), coord_def(21, 20)})
        EXPECT_EQ(TILE_FLOOR_NORMAL, env.tile_flavours(c).floor) << c.x << "," << c.y;
    EXPECT_TRUE(dngn_tile_has_variant(TILE_HALO_GRASS, env.tile_flavours[20][20].floor));
}

TEST_F(HaloTest, AFloorWalledInOnAllSidesShowsNoEdge)
{
    grd[20][20] = DNGN_FOUNTAIN_BLUE;
    grd[10][10] = DNGN_FOUNTAIN_BLUE;
    for (const coord_def& c :
         {coord_def(10, 11), coord_def(12, 11), coord_def(11, 10), coord_def(11, 12)})
        grd(c) = DNGN_ROCK_WALL;
    floor_halo(DNGN_FOUNTAIN_BLUE, TILE_HALO_VAULT);
    EXPECT_EQ(TILE_HALO_VAULT + 8, env.tile_flavours[11][11].floor);
}

TEST_F(HaloTest, EdgesMeetingHeadOnBecomeCorners)
{
    // Two features two columns apart: the cell between them lies on the east
    // edge of one and the west edge of the other; the first pass gives the
    // cells of that column edge and corner tiles, the second pass mends the
    // head-on meetings.
    grd[20][20] = DNGN_STONE_ARCH;
    grd[24][20] = DNGN_STONE_ARCH;
    floor_halo(DNGN_STONE_ARCH, TILE_HALO_GRASS);
    // The rings touch at column 22: edges that face each other across a row
    // boundary or a column boundary never stay next to each other.
    for (int y = 0; y < GYM - 1; ++y)
        for (int x = 0; x < GXM - 1; ++x)
        {
            const int t = position(x, y), e = position(x + 1, y), s = position(x, y + 1);
            EXPECT_FALSE(t == 0 && e == 4) << x << "," << y;
            EXPECT_FALSE(t == 4 && e == 0) << x << "," << y;
            EXPECT_FALSE(t == 2 && s == 6) << x << "," << y;
            EXPECT_FALSE(t == 6 && s == 2) << x << "," << y;
        }
}

TEST_F(HaloTest, MendingTurnsAHeadOnPairIntoCorners)
{
    // A north edge with a south edge east of it, laid down by hand as the
    // first pass could leave it, becomes a north-east and south-west pair.
    // A feature far away makes the halo run at all.
    grd[70][60] = DNGN_STONE_ARCH;
    env.tile_flavours[5][5].floor = TILE_HALO_GRASS + 0;
    env.tile_flavours[6][5].floor = TILE_HALO_GRASS + 4;
    env.tile_flavours[5][8].floor = TILE_HALO_GRASS + 2;
    env.tile_flavours[5][9].floor = TILE_HALO_GRASS + 6;
    floor_halo(DNGN_STONE_ARCH, TILE_HALO_GRASS);
    EXPECT_EQ(1, position(5, 5));
    EXPECT_EQ(5, position(6, 5));
    EXPECT_EQ(3, position(5, 8));
    EXPECT_EQ(7, position(5, 9));
}

TEST_F(HaloTest, NeighbourhoodLooksAtTheNineCellsOnTheMap)
{
    grd[0][0] = DNGN_STONE_ARCH;
    EXPECT_TRUE(feature_in_neighbourhood(DNGN_STONE_ARCH, 0, 0));
    EXPECT_TRUE(feature_in_neighbourhood(DNGN_STONE_ARCH, 1, 1));
    EXPECT_FALSE(feature_in_neighbourhood(DNGN_STONE_ARCH, 2, 1));
    EXPECT_FALSE(feature_in_neighbourhood(DNGN_STONE_ARCH, 40, 40));
}

TEST_F(HaloTest, JitterStaysBesideItsPosition)
{
    int seen[8] = {};
    for (int i = 0; i < 300; ++i)
        ++seen[halo_jitter(0)];
    EXPECT_GT(seen[7], 0);
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_EQ(300, seen[7] + seen[0] + seen[1]);
}

TEST_F(HaloTest, ASeededRunGivesTheSameHaloTwice)
{
    // A ragged patch of features, so that the random choices are taken.
    auto run = []
    {
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
            {
                grd[x][y] = (x * 7 + y * 3) % 11 == 0 ? DNGN_STONE_ARCH
                            : (x + 2 * y) % 13 == 0   ? DNGN_ROCK_WALL
                                                      : DNGN_FLOOR;
                env.tile_flavours[x][y] = tile_flavour();
            }
        seed_random(99);
        set_level_wall_floor();
        init_all_flavour();
        floor_halo(DNGN_STONE_ARCH, TILE_HALO_DIRT);
        return env.tile_flavours;
    };
    const auto first = run();
    const auto second = run();
    int haloed = 0;
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            ASSERT_EQ(first[x][y].floor, second[x][y].floor);
            ASSERT_EQ(first[x][y].special, second[x][y].special);
            haloed += dngn_tile_has_variant(TILE_HALO_DIRT, first[x][y].floor);
        }
    EXPECT_GT(haloed, 100);
}
} // namespace
