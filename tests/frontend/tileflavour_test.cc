// Level flavour: the wall and floor families of every level kind and branch,
// the per-cell flavour with doors joined into gates, the level set-up, and
// the flavour's round trip through the tiles tag's encoding.
#include "frontend/tileflavour.h"

#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/tags.h"
#include "tile_fixture.h"
#include "tiledefs/tiledef-dngn.h"
#include "tiledefs/tilewords.h"
#include "world/tile_flavour.h"

namespace
{
class FlavourTest : public TileLevelTest
{
};

TEST_F(FlavourTest, EveryBranchHasItsFamilies)
{
    const struct
    {
        branch_type branch;
        int wall, floor;
    } cases[] = {
        {BRANCH_MAIN_DUNGEON, TILE_WALL_NORMAL, TILE_FLOOR_NORMAL},
        {BRANCH_ECUMENICAL_TEMPLE, TILE_WALL_VINES, TILE_FLOOR_VINES},
        {BRANCH_ORCISH_MINES, TILE_WALL_ORC, TILE_FLOOR_ORC},
        {BRANCH_ELVEN_HALLS, TILE_WALL_HALL, TILE_FLOOR_HALL},
        {BRANCH_LAIR, TILE_WALL_LAIR, TILE_FLOOR_LAIR},
        {BRANCH_SWAMP, TILE_WALL_SWAMP, TILE_FLOOR_SWAMP},
        {BRANCH_SHOALS, TILE_WALL_YELLOW_ROCK, TILE_FLOOR_SAND_STONE},
        {BRANCH_SLIME_PITS, TILE_WALL_SLIME, TILE_FLOOR_SLIME},
        {BRANCH_SNAKE_PIT, TILE_WALL_SNAKE, TILE_FLOOR_SNAKE},
        {BRANCH_HIVE, TILE_WALL_HIVE, TILE_FLOOR_HIVE},
        {BRANCH_VAULTS, TILE_WALL_VAULT, TILE_FLOOR_VAULT},
        {BRANCH_HALL_OF_BLADES, TILE_WALL_HALL, TILE_FLOOR_HALL},
        {BRANCH_CRYPT, TILE_WALL_UNDEAD, TILE_FLOOR_TOMB},
        {BRANCH_TOMB, TILE_WALL_TOMB, TILE_FLOOR_TOMB},
        {BRANCH_VESTIBULE_OF_HELL, TILE_WALL_UNDEAD, TILE_FLOOR_TOMB},
        {BRANCH_DIS, TILE_WALL_ZOT_CYAN, TILE_FLOOR_TOMB},
        {BRANCH_GEHENNA, TILE_WALL_ZOT_RED, TILE_FLOOR_ROUGH_RED},
        {BRANCH_COCYTUS, TILE_WALL_ICE, TILE_FLOOR_ICE},
        {BRANCH_TARTARUS, TILE_WALL_UNDEAD, TILE_FLOOR_TOMB},
        {BRANCH_REALM_OF_ZOT, TILE_WALL_ZOT_YELLOW, TILE_FLOOR_TOMB},
        {NUM_BRANCHES, TILE_WALL_NORMAL, TILE_FLOOR_NORMAL},
    };
    for (const auto& c : cases)
    {
        tile_flavour out{1, 1, 9};
        choose_level_wall_floor(LEVEL_DUNGEON, c.branch, out);
        EXPECT_EQ(c.wall, out.wall) << "branch " << c.branch;
        EXPECT_EQ(c.floor, out.floor) << "branch " << c.branch;
        EXPECT_EQ(0, out.special);
    }
}

TEST_F(FlavourTest, SpecialLevelKindsHaveTheirFamilies)
{
    tile_flavour out;
    choose_level_wall_floor(LEVEL_LABYRINTH, BRANCH_LAIR, out);
    EXPECT_EQ(TILE_WALL_UNDEAD, out.wall);
    EXPECT_EQ(TILE_FLOOR_TOMB, out.floor);
    choose_level_wall_floor(LEVEL_PORTAL_VAULT, BRANCH_TOMB, out);
    EXPECT_EQ(TILE_WALL_NORMAL, out.wall);
    EXPECT_EQ(TILE_FLOOR_NORMAL, out.floor);

    // Random families: every choice shows up and nothing else.
    const std::vector<int> abyss = {TILE_WALL_HIVE, TILE_WALL_PEBBLE_RED, TILE_WALL_SLIME,
                                    TILE_WALL_ICE,  TILE_WALL_HALL,       TILE_WALL_UNDEAD};
    const std::vector<int> pan = {TILE_WALL_ZOT_BLUE,  TILE_WALL_ZOT_RED,  TILE_WALL_ZOT_MAGENTA,
                                  TILE_WALL_ZOT_GREEN, TILE_WALL_ZOT_CYAN, TILE_WALL_ZOT_YELLOW,
                                  TILE_WALL_ZOT_GRAY,  TILE_WALL_FLESH};
    std::map<int, int> abyss_seen, pan_walls, pan_floors;
    const int runs = 3000;
    for (int i = 0; i < runs; ++i)
    {
        choose_level_wall_floor(LEVEL_ABYSS, BRANCH_MAIN_DUNGEON, out);
        EXPECT_EQ(TILE_FLOOR_NERVES, out.floor);
        ++abyss_seen[out.wall];
        choose_level_wall_floor(LEVEL_PANDEMONIUM, BRANCH_MAIN_DUNGEON, out);
        ++pan_walls[out.wall];
        ++pan_floors[out.floor];
    }
    EXPECT_EQ(abyss.size(), abyss_seen.size());
    for (int wall : abyss)
        EXPECT_GT(abyss_seen[wall], 0);
    EXPECT_EQ(pan.size(), pan_walls.size());
    for (int wall : pan)
        EXPECT_GT(pan_walls[wall], 0);
    // Flesh about one level in three, nerves likewise.
    EXPECT_NEAR(runs / 3, pan_walls[TILE_WALL_FLESH], runs / 15);
    EXPECT_NEAR(runs / 3, pan_floors[TILE_FLOOR_NERVES], runs / 15);
    EXPECT_EQ(runs, pan_floors[TILE_FLOOR_NERVES] + pan_floors[TILE_FLOOR_TOMB]);
}

TEST_F(FlavourTest, SetLevelWallFloorUsesThePlayersPlace)
{
    you.branch = BRANCH_SWAMP;
    set_level_wall_floor();
    EXPECT_EQ(TILE_WALL_SWAMP, env.tile_default_flavour.wall);
    EXPECT_EQ(TILE_FLOOR_SWAMP, env.tile_default_flavour.floor);
    you.level_type = LEVEL_LABYRINTH;
    set_level_wall_floor();
    EXPECT_EQ(TILE_WALL_UNDEAD, env.tile_default_flavour.wall);
}

TEST_F(FlavourTest, CellFlavourComesFromTheFamiliesAndIsChosenOnce)
{
    you.branch = BRANCH_SHOALS;
    set_level_wall_floor();
    init_all_flavour();
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            const tile_flavour& flv = env.tile_flavours[x][y];
            ASSERT_TRUE(dngn_tile_has_variant(TILE_FLOOR_SAND_STONE, flv.floor));
            ASSERT_TRUE(dngn_tile_has_variant(TILE_WALL_YELLOW_ROCK, flv.wall));
            ASSERT_LT(flv.special, 256);
        }
    const auto before = env.tile_flavours;
    init_all_flavour();
    init_cell_flavour(3, 4);
    init_cell_flavour(-1, 4); // off the map: nothing
    init_cell_flavour(80, 70);
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            ASSERT_EQ(before[x][y].floor, env.tile_flavours[x][y].floor);
            ASSERT_EQ(before[x][y].wall, env.tile_flavours[x][y].wall);
            // A special drawn as 0 counts as not chosen and is drawn again.
            if (before[x][y].special != 0)
            {
                ASSERT_EQ(before[x][y].special, env.tile_flavours[x][y].special);
            }
        }
}

TEST_F(FlavourTest, ClearingKeepsTheOutermostRing)
{
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            env.tile_flavours[x][y] = {5, 6, 7};
    clear_tile_flavour();
    EXPECT_EQ(5, env.tile_flavours[0][10].floor);
    EXPECT_EQ(6, env.tile_flavours[79][69].wall);
    EXPECT_EQ(7, env.tile_flavours[40][0].special);
    EXPECT_EQ(0, env.tile_flavours[1][1].floor);
    EXPECT_EQ(0, env.tile_flavours[78][68].wall);
    EXPECT_EQ(0, env.tile_flavours[40][35].special);
}

TEST_F(FlavourTest, DoorsJoinIntoGatesAlongRowsOnly)
{
    // Row 10: one door, a pair, a row of three; a door with doors above and
    // below it; closed and open doors do not join each other.
    const struct
    {
        int x, y;
        dungeon_feature_type feat;
        int special;
    } doors[] = {
        {5, 10, DNGN_CLOSED_DOOR, 0},  {10, 10, DNGN_CLOSED_DOOR, 1},
        {11, 10, DNGN_CLOSED_DOOR, 3}, {20, 10, DNGN_OPEN_DOOR, 1},
        {21, 10, DNGN_OPEN_DOOR, 2},   {22, 10, DNGN_OPEN_DOOR, 3},
        {30, 9, DNGN_CLOSED_DOOR, 0},  {30, 10, DNGN_CLOSED_DOOR, 0},
        {30, 11, DNGN_CLOSED_DOOR, 0}, {40, 10, DNGN_CLOSED_DOOR, 0},
        {41, 10, DNGN_OPEN_DOOR, 0},   {0, 20, DNGN_CLOSED_DOOR, 1}, // on the map's edge
        {1, 20, DNGN_CLOSED_DOOR, 3},
    };
    for (const auto& d : doors)
        grd[d.x][d.y] = d.feat;
    grd[50][10] = DNGN_SECRET_DOOR;
    // A chosen special of a door or a secret door is replaced.
    for (const auto& d : doors)
        env.tile_flavours[d.x][d.y].special = 200;
    env.tile_flavours[50][10].special = 200;
    env.tile_flavours[60][10].special = 200; // plain floor keeps its own
    init_all_flavour();
    for (const auto& d : doors)
        EXPECT_EQ(d.special, env.tile_flavours[d.x][d.y].special) << d.x << "," << d.y;
    EXPECT_EQ(0, env.tile_flavours[50][10].special);
    EXPECT_EQ(200, env.tile_flavours[60][10].special);
}

TEST_F(FlavourTest, NewLevelSetUpFillsFlavourAndForgetsRememberedWords)
{
    set_level_wall_floor();
    env.tile_fg_memory[3][3] = 1234;
    env.tile_bg_memory[3][3] = TILE_WALL_NORMAL | BG_REMEMBERED_MESH;
    init_level_vezaz(false);
    EXPECT_EQ(0, env.tile_flavours[3][3].floor); // a loaded level keeps its flavour
    EXPECT_EQ(1234u, env.tile_fg_memory[3][3]);
    init_level_vezaz(true);
    EXPECT_TRUE(dngn_tile_has_variant(TILE_FLOOR_NORMAL, env.tile_flavours[3][3].floor));
    EXPECT_EQ(0u, env.tile_fg_memory[3][3]);
    EXPECT_EQ(0u, env.tile_bg_memory[3][3]);
}

TEST_F(FlavourTest, LevelWithoutMappingForgetsRememberedWordsOnEveryVisit)
{
    env.tile_fg_memory[3][3] = 99;
    env.tile_bg_memory[3][3] = TILE_WALL_NORMAL;
    env.level_flags |= BFLAG_NOT_MAPPABLE;
    init_level_vezaz(false);
    EXPECT_EQ(0u, env.tile_fg_memory[3][3]);
    EXPECT_EQ(0u, env.tile_bg_memory[3][3]);
}

TEST_F(FlavourTest, NewStairMarksGoWhenNoStairIsLeft)
{
    grd[10][10] = DNGN_STONE_STAIRS_DOWN_I;
    grd[11][10] = DNGN_FLOOR; // the stairs there have gone
    env.tile_bg_memory[10][10] = TILE_DNGN_STONE_STAIRS_DOWN | BG_NEW_STAIR;
    env.tile_bg_memory[11][10] = TILE_DNGN_STONE_STAIRS_DOWN | BG_NEW_STAIR | BG_BLOOD;
    init_level_vezaz(false);
    EXPECT_EQ(TILE_DNGN_STONE_STAIRS_DOWN | BG_NEW_STAIR, env.tile_bg_memory[10][10]);
    EXPECT_EQ(TILE_DNGN_STONE_STAIRS_DOWN | BG_BLOOD, env.tile_bg_memory[11][10]);
}

// The level's families and every cell's flavour through the tiles tag's
// encoding, in the tag's order.
std::vector<unsigned char> write_level_flavour()
{
    std::vector<unsigned char> buf;
    tag_writer th(&buf);
    marshall_tile_flavour(th, env.tile_default_flavour);
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            marshall_tile_flavour(th, env.tile_flavours[x][y]);
    return buf;
}

void read_level_flavour(const std::vector<unsigned char>& buf)
{
    tag_reader th(&buf);
    env.tile_default_flavour = unmarshall_tile_flavour(th);
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            env.tile_flavours[x][y] = unmarshall_tile_flavour(th);
    EXPECT_FALSE(th.damaged());
    EXPECT_TRUE(th.at_end());
}

TEST_F(FlavourTest, FlavourIsKeptAcrossARoundTrip)
{
    you.branch = BRANCH_COCYTUS;
    set_level_wall_floor();
    init_level_vezaz(true);
    env.tile_flavours[7][8].floor = TILE_HALO_DIRT + 4;
    env.tile_flavours[7][9].special = 0xFFFF;
    const level_environment before = env;
    const std::vector<unsigned char> buf = write_level_flavour();
    EXPECT_EQ(size_t(6 * (1 + GXM * GYM)), buf.size());
    // The wall comes first, high byte first.
    EXPECT_EQ(TILE_WALL_ICE >> 8, buf[0]);
    EXPECT_EQ(TILE_WALL_ICE & 0xFF, buf[1]);

    env.tile_default_flavour = tile_flavour();
    clear_tile_flavour();
    read_level_flavour(buf);
    EXPECT_EQ(before.tile_default_flavour.wall, env.tile_default_flavour.wall);
    EXPECT_EQ(before.tile_default_flavour.floor, env.tile_default_flavour.floor);
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            ASSERT_EQ(before.tile_flavours[x][y].floor, env.tile_flavours[x][y].floor);
            ASSERT_EQ(before.tile_flavours[x][y].wall, env.tile_flavours[x][y].wall);
            ASSERT_EQ(before.tile_flavours[x][y].special, env.tile_flavours[x][y].special);
        }
    // A level read back keeps its flavour through its set-up.
    init_level_vezaz(false);
    EXPECT_EQ(TILE_HALO_DIRT + 4, env.tile_flavours[7][8].floor);
}

TEST_F(FlavourTest, FlavourOutsideTheAtlasMarksTheReaderDamaged)
{
    // The last tile of the dungeon sheet and the first number past it, high
    // byte first as the file holds them.
    const unsigned char last_hi = (TILE_DNGN_MAX - 1) >> 8, last_lo = (TILE_DNGN_MAX - 1) & 0xFF;
    const unsigned char past_hi = TILE_DNGN_MAX >> 8, past_lo = TILE_DNGN_MAX & 0xFF;
    const struct
    {
        std::vector<unsigned char> bytes;
        bool damaged;
    } cases[] = {
        {{last_hi, last_lo, 0x00, 0x05, 0x01, 0x00}, false}, // the last wall, floor 5, special 256
        {{past_hi, past_lo, 0x00, 0x05, 0x00, 0x00}, true},  // a wall past the sheet
        {{0x00, 0x01, 0xFF, 0xFF, 0x00, 0x07}, true},  // floor 65535
        {{0x00, 0x01, 0x00}, true},                    // cut short
    };
    for (const auto& c : cases)
    {
        tag_reader th(&c.bytes);
        const tile_flavour flv = unmarshall_tile_flavour(th);
        EXPECT_EQ(c.damaged, th.damaged());
        // Whatever was read, nothing outside the atlas is kept.
        EXPECT_LT(flv.floor, TILE_DNGN_MAX);
        EXPECT_LT(flv.wall, TILE_DNGN_MAX);
    }
    tag_reader th(&cases[0].bytes);
    const tile_flavour good = unmarshall_tile_flavour(th);
    EXPECT_EQ(TILE_DNGN_MAX - 1, good.wall);
    EXPECT_EQ(5, good.floor);
    EXPECT_EQ(256, good.special);
}

// A column read whole gives each record as the record-by-record reader
// does, up to and including the first whose wall or floor is beyond the
// atlas, and leaves the records after it alone; packed again it gives back
// its bytes. The bad record sits at each edge of the blocks of eight records
// read at once and in the tail read one at a time.
TEST_F(FlavourTest, AColumnReadWholeStopsAtItsFirstTileBeyondTheAtlas)
{
    constexpr int count = GYM;
    std::vector<unsigned char> good(count * TILE_FLAVOUR_BYTES);
    for (int i = 0; i < count; ++i)
    {
        // Walls and floors up to the atlas's last tile, specials of every
        // high bit.
        const int wall = (i * 37) % TILE_DNGN_MAX, floor = i % 2 ? TILE_DNGN_MAX - 1 : i;
        const int special = i % 3 ? 0x8000 + i : 0xFFFF - i;
        const int numbers[] = {wall, floor, special};
        for (int n = 0; n < 3; ++n)
        {
            good[i * 6 + n * 2] = static_cast<unsigned char>(numbers[n] >> 8);
            good[i * 6 + n * 2 + 1] = static_cast<unsigned char>(numbers[n] & 0xFF);
        }
    }
    auto record_read = [](const unsigned char* at)
    {
        const std::vector<unsigned char> bytes(at, at + TILE_FLAVOUR_BYTES);
        tag_reader th(&bytes);
        return unmarshall_tile_flavour(th);
    };
    auto same = [](const tile_flavour& a, const tile_flavour& b)
    { return a.wall == b.wall && a.floor == b.floor && a.special == b.special; };
    tile_flavour sentinel;
    sentinel.wall = sentinel.floor = sentinel.special = 0xABCD;

    std::vector<tile_flavour> column(count, sentinel);
    ASSERT_TRUE(unpack_tile_flavours(good.data(), column.data(), count));
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(same(record_read(&good[i * 6]), column[i])) << i;
    for (const int n : {1, 8, 9, 17, count})
    {
        std::vector<unsigned char> packed(n * TILE_FLAVOUR_BYTES);
        pack_tile_flavours(packed.data(), column.data(), n);
        EXPECT_EQ(std::vector<unsigned char>(good.begin(), good.begin() + n * 6), packed) << n;
    }

    for (const int at : {0, 2, 3, 7, 8, 10, 13, 15, 16, 23, 56, 63, 64, 69})
        for (const int field : {0, 1})
            for (const int value : {static_cast<int>(TILE_DNGN_MAX), 0x8000, 0xFFFF})
            {
                std::vector<unsigned char> bad = good;
                bad[at * 6 + field * 2] = static_cast<unsigned char>(value >> 8);
                bad[at * 6 + field * 2 + 1] = static_cast<unsigned char>(value & 0xFF);
                std::vector<tile_flavour> read(count, sentinel);
                EXPECT_FALSE(unpack_tile_flavours(bad.data(), read.data(), count)) << at;
                for (int i = 0; i < count; ++i)
                    ASSERT_TRUE(same(i <= at ? record_read(&bad[i * 6]) : sentinel, read[i]))
                        << "bad record " << at << ", field " << field << ", record " << i;
            }
}

TEST_F(FlavourTest, ASeededRunRepeatsFamiliesAndFlavour)
{
    auto run = []
    {
        seed_random(4242);
        you.level_type = LEVEL_PANDEMONIUM;
        set_level_wall_floor();
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                env.tile_flavours[x][y] = tile_flavour();
        init_level_vezaz(true);
        return write_level_flavour();
    };
    const std::vector<unsigned char> first = run();
    const std::vector<unsigned char> second = run();
    EXPECT_EQ(first, second);
}
} // namespace
