#include "levelgen/dgn_rooms.h"

#include <gtest/gtest.h>

#include "levelgen/dgn_flood.h"
#include "levelgen/dgn_grid.h"
#include "levelgen_fixture.h"
#include "world/env.h"

using LevelRoomsTest = LevelgenTest;

TEST_F(LevelRoomsTest, CarveRoomRefusals)
{
    struct
    {
        const char* what;
        int max_doors;
        std::vector<coord_def> open; // outline cells opened before
        bool carved;
    } const cases[] = {
        {"solid rock: no openings", 5, {}, false},
        {"three corridors, two doors allowed", 2, {{10, 12}, {14, 12}, {12, 10}}, false},
        {"three corridors, three allowed", 3, {{10, 12}, {14, 12}, {12, 10}}, true},
        {"a lone corner counts twice", 1, {{10, 10}}, false},
        {"one side opening", 1, {{10, 12}}, true},
        {"a door is an opening", 1, {{14, 12}}, true},
    };
    for (const auto& c : cases)
    {
        solid_rock();
        for (const coord_def& p : c.open)
            grd(p) = p == coord_def(14, 12) && c.max_doors == 1 ? DNGN_CLOSED_DOOR : DNGN_FLOOR;
        const std::string before = grid_picture();
        EXPECT_EQ(c.carved, carve_room(10, 10, 14, 14, c.max_doors, 0)) << c.what;
        if (!c.carved)
        {
            EXPECT_EQ(before, grid_picture()) << c.what;
        }
        else
        {
            EXPECT_EQ(25, count_feature_in_box(10, 10, 15, 15, DNGN_FLOOR)) << c.what;
        }
    }

    // A special room's wall inside the rectangle refuses it too.
    solid_rock();
    grd[10][12] = DNGN_FLOOR;
    grd[12][12] = DNGN_BUILDER_SPECIAL_WALL;
    EXPECT_FALSE(carve_room(10, 10, 14, 14, 5, 0));
}

TEST_F(LevelRoomsTest, CarveRoomPutsDoorsWhereCorridorsMeetIt)
{
    solid_rock();
    // A corridor runs into the room's left side.
    floor_box(2, 12, 10, 12);
    ASSERT_TRUE(carve_room(10, 10, 14, 14, 3, 10));
    EXPECT_EQ(DNGN_CLOSED_DOOR, grd[9][12]);
    EXPECT_EQ(DNGN_FLOOR, grd[8][12]);
    EXPECT_EQ(1, count_feature_in_box(0, 0, GXM, GYM, DNGN_CLOSED_DOOR));
    // Deep water and lava inside the rectangle become floor too; features
    // above floor stay.
    solid_rock();
    floor_box(2, 12, 10, 12);
    grd[12][12] = DNGN_LAVA;
    grd[13][13] = DNGN_STONE_STAIRS_DOWN_I;
    ASSERT_TRUE(carve_room(10, 10, 14, 14, 3, 0));
    EXPECT_EQ(DNGN_FLOOR, grd[12][12]);
    EXPECT_EQ(DNGN_STONE_STAIRS_DOWN_I, grd[13][13]);
    EXPECT_EQ(DNGN_FLOOR, grd[9][12]);
}

TEST_F(LevelRoomsTest, DoorSpotCheck)
{
    solid_rock();
    floor_box(10, 10, 20, 20);
    // A straight wall along row 15 with a door in it.
    for (int x = 10; x <= 20; ++x)
        grd[x][15] = DNGN_STONE_WALL;
    grd[14][15] = DNGN_CLOSED_DOOR;
    grd[14][14] = grd[14][16] = DNGN_FLOOR;
    // Beside the door, in the wall: no; a cell in a wall between walls: 1.
    EXPECT_EQ(1, door_spot_check(17, 15));
    EXPECT_EQ(0, door_spot_check(17, 17)); // open floor

    // A door in a vertical wall makes the cell beside it a second door.
    solid_rock();
    floor_box(10, 10, 20, 20);
    for (int y = 10; y <= 20; ++y)
        grd[15][y] = DNGN_STONE_WALL;
    grd[15][14] = DNGN_CLOSED_DOOR;
    EXPECT_EQ(2, door_spot_check(16, 14));
    EXPECT_EQ(DNGN_CLOSED_DOOR, grd[16][14]);
}

TEST_F(LevelRoomsTest, WalledRoomsOnOpenFloorGetFewDoors)
{
    for (int seed = 0; seed < 40; ++seed)
    {
        seed_random(seed);
        solid_rock();
        floor_box(5, 5, 40, 40);
        wall_room_with_doors(10, 13, 10, 13, DNGN_STONE_WALL);
        const int doors = count_feature_in_box(10, 10, 14, 14, DNGN_CLOSED_DOOR);
        EXPECT_TRUE(doors >= 1 && doors <= 2) << "seed " << seed << "\n"
                                              << grid_picture(8, 8, 15, 15);
        EXPECT_EQ(12 - doors, count_feature_in_box(10, 10, 14, 14, DNGN_STONE_WALL));
        // No door stands in a corner.
        EXPECT_NE(DNGN_CLOSED_DOOR, grd[10][10]);
        EXPECT_NE(DNGN_CLOSED_DOOR, grd[13][13]);
    }
}

TEST_F(LevelRoomsTest, LavaWallsBecomeShallowWaterInTheCrypt)
{
    you.branch = BRANCH_CRYPT;
    solid_rock();
    floor_box(5, 5, 40, 40);
    wall_room_with_doors(10, 20, 10, 20, DNGN_LAVA);
    EXPECT_EQ(0, count_feature_in_box(0, 0, GXM, GYM, DNGN_LAVA));
    EXPECT_GT(count_feature_in_box(0, 0, GXM, GYM, DNGN_SHALLOW_WATER), 30);
}

TEST_F(LevelRoomsTest, PlaceWallDoorsRefusesLongOutlines)
{
    solid_rock();
    floor_box(1, 1, 78, 68);
    const std::string before = grid_picture();
    EXPECT_EQ(0, place_wall_doors(1, 78, 1, 68, 2));
    EXPECT_EQ(before, grid_picture());
}

TEST_F(LevelRoomsTest, CheckDoorsRemovesDoorsInTheOpen)
{
    solid_rock();
    floor_box(10, 10, 20, 20);
    grd[15][15] = DNGN_CLOSED_DOOR; // in the open
    floor_box(30, 10, 30, 20);
    grd[30][15] = DNGN_CLOSED_DOOR; // in a corridor between walls
    floor_box(40, 10, 45, 10);
    grd[40][10] = DNGN_CLOSED_DOOR; // one solid neighbour beside it only... plus corner
    check_doors();
    EXPECT_EQ(DNGN_FLOOR, grd[15][15]);
    EXPECT_EQ(DNGN_CLOSED_DOOR, grd[30][15]);
    EXPECT_EQ(DNGN_CLOSED_DOOR, grd[40][10]);
}

TEST_F(LevelRoomsTest, HideDoorsSparesMapsThatForbidSecretDoors)
{
    int hidden = 0;
    for (int seed = 0; seed < 20; ++seed)
    {
        seed_random(seed);
        solid_rock();
        for (int y = 10; y < 50; y += 2)
        {
            floor_box(10, y, 30, y);
            grd[20][y] = DNGN_CLOSED_DOOR;
            grd[40][y] = DNGN_CLOSED_DOOR;
            map_mask[40][y] = MMT_VAULT | MMT_NO_DOOR;
        }
        hide_doors();
        for (int y = 10; y < 50; y += 2)
        {
            EXPECT_EQ(DNGN_CLOSED_DOOR, grd[40][y]);
            hidden += grd[20][y] == DNGN_SECRET_DOOR;
        }
    }
    // One door in four, given rock on both sides.
    EXPECT_GT(hidden, 60);
    EXPECT_LT(hidden, 140);
}

TEST_F(LevelRoomsTest, TrailRunsFromItsBeginToItsEndFeature)
{
    for (int seed = 0; seed < 20; ++seed)
    {
        seed_random(seed);
        solid_rock();
        ASSERT_TRUE(carve_trail(35, 30, 35, 20, 8, 10, 40, DNGN_STONE_STAIRS_DOWN_I,
                                DNGN_STONE_STAIRS_UP_I));
        ASSERT_EQ(1, count_feature_in_box(0, 0, GXM, GYM, DNGN_STONE_STAIRS_DOWN_I));
        ASSERT_EQ(1, count_feature_in_box(0, 0, GXM, GYM, DNGN_STONE_STAIRS_UP_I));
        // The trail keeps off the map's two outer rings.
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                if (x < 2 || y < 2 || x > GXM - 3 || y > GYM - 3)
                {
                    ASSERT_EQ(DNGN_ROCK_WALL, grd[x][y]) << x << "," << y;
                }
        // One corridor: the end is reached from the start.
        coord_def down;
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                if (grd[x][y] == DNGN_STONE_STAIRS_DOWN_I)
                    down = coord_def(x, y);
        feature_grid_flood flood(grd, flood_bound_in_bounds);
        flood.add_feat(DNGN_STONE_STAIRS_UP_I);
        EXPECT_NE(0, flood.find_first_from(down, map_mask).x) << grid_picture();
    }
}

TEST_F(LevelRoomsTest, TrailStopsAtASpecialRoomWall)
{
    // The start is floor boxed in by special wall: every leg stops at once.
    solid_rock();
    floor_box(38, 38, 42, 42, DNGN_BUILDER_SPECIAL_WALL);
    grd[40][40] = DNGN_FLOOR;
    ASSERT_TRUE(carve_trail(40, 1, 40, 1, 5, 0, 3, DNGN_UNSEEN, DNGN_STONE_STAIRS_UP_I));
    EXPECT_EQ(24, count_feature_in_box(0, 0, GXM, GYM, DNGN_BUILDER_SPECIAL_WALL));
    EXPECT_EQ(DNGN_STONE_STAIRS_UP_I, grd[40][40]);

    // Boxed in on rock, it can never end on floor: it gives up and takes
    // its begin feature back.
    grd[40][40] = DNGN_ROCK_WALL;
    const std::string before = grid_picture();
    EXPECT_FALSE(
        carve_trail(40, 1, 40, 1, 5, 0, 3, DNGN_STONE_STAIRS_DOWN_I, DNGN_STONE_STAIRS_UP_I));
    EXPECT_EQ(before, grid_picture());
}

TEST_F(LevelRoomsTest, TrailWithoutAStartCellChangesNothing)
{
    grd.init(DNGN_BUILDER_SPECIAL_WALL);
    const std::string before = grid_picture();
    EXPECT_FALSE(
        carve_trail(35, 30, 35, 20, 8, 10, 40, DNGN_STONE_STAIRS_DOWN_I, DNGN_STONE_STAIRS_UP_I));
    EXPECT_EQ(before, grid_picture());
}
