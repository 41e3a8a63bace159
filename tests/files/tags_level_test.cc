// The level tag and the level tiles tag: a level holding every kind of
// content comes back byte for byte, the tile grids' run-length form, the
// tiles tag's versions, the bytes read back unsigned, and damaged or cut
// bodies refused.
#include "files/tags_level.h"

#include <cmath>
#include <random>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "combat/beam.h"
#include "files/ghost.h"
#include "files/ghost_make.h"
#include "files/item_tags.h"
#include "files/monster_tags.h"
#include "files/tag_file.h"
#include "files/transit_tags.h"
#include "foundation/store.h"
#include "foundation/tags.h"
#include "frontend/tilemcache.h"
#include "monster_level_fixture.h"
#include "plain_enchantment.h"
#include "player/player.h"
#include "temp_files.h"
#include "test_items.h"
#include "tiledefs/tiledef-dngn.h"
#include "world/env.h"
#include "world/feature_glyphs.h"
#include "world/map_knowledge.h"
#include "world/mapmark.h"

// Tests the saved form of a level by writing the global level to bytes, reading the bytes back and
// comparing either the bytes or the fields. The bodies pass through small helpers: body_of runs a
// tag's writer into a vector, read_body runs the matching reader and reports whether it found
// damage. Because the readers fill the same globals that the writers take from, a test has to keep
// its bytes before it resets or refills the level. Damage is made by overwriting bytes at offsets
// worked out from the layout, so those offsets move whenever a field changes size. The later tests
// compare reading from memory with reading from a file, and send whole level files through the tag
// dispatch.
typedef std::vector<unsigned char> bytes;

namespace
{

bytes body_of(void (*writer)(tag_writer&))
{
    bytes out;
    tag_writer w(&out);
    writer(w);
    return out;
}

bool read_body(void (*reader)(tag_reader&, int), const bytes& body)
{
    // The reader remembers damage instead of returning it, so it is asked once the whole body has
    // been taken. Bytes left over at the end do not count as damage: the version 0 case below
    // passes with three of them unread.
    tag_reader r(&body);
    reader(r, SAVE_VERSION_MINOR);
    return !r.damaged();
}

// Offsets in a tag 4 body whose cell colours are all 0 (22 runs of two
// bytes): the head is 18 bytes, each cell 13.
constexpr size_t WIDTH_AT = 10;
// The head is two colour bytes, four bytes of flags, a four-byte time, width and height as shorts,
// and four bytes of turns. That puts the width at 10, the height at 12 and the first cell at 18.
constexpr size_t HEIGHT_AT = 12;
constexpr size_t CELLS_AT = 18;
// One byte of feature, two each of object, colour and knowledge, four of flags and two of cloud
// index make 13. Cells run down the columns, so cell (x, y) starts at CELLS_AT + (x * 70 + y) *
// 13.
constexpr size_t CELL_BYTES = 13;
// The 44 is the colour grid: 5600 equal cells make 21 runs of 255 and one of 245, at two bytes a
// run. A test that uses this offset or a later one must first set the whole colour grid to 0, or
// the runs take more room.
constexpr size_t CLOUDS_IN_USE_AT = CELLS_AT + 80 * 70 * CELL_BYTES + 44;
constexpr size_t CLOUD_RECORDS_AT = CLOUDS_IN_USE_AT + 2;
// Skips the two-byte record count and 180 records of eight bytes: x, y, type, two bytes of decay,
// spread rate, whose and killer.
constexpr size_t SHOPS_AT = CLOUD_RECORDS_AT + 2 + 180 * 8;
// Skips the one-byte shop count and 15 records of eight bytes: three name bytes, x, y, greed, type
// and level.
constexpr size_t SANCTUARY_AT = SHOPS_AT + 1 + 15 * 8;

class LevelTags : public testing::Test
{
protected:
    void SetUp() override
    {
        // The tile tag ends with the cache's block, which is a bare four-byte count only when the
        // cache is empty. Emptying it here keeps the sizes and the offsets counted from the end of
        // that body right.
        register_level_tags();
        mcache_destroy_all();
    }
    void TearDown() override { mcache_destroy_all(); }

    // A level with something in every part of tag 4.
    static void fill_level()
    {
        // Many values here are above 127, or have the top bit of a wider field set, so a reader
        // that took them as signed would show it. Examples are 250 for the rock colour and
        // 0x80000005 for the flags.
        env.floor_colour = 3;
        env.rock_colour = 250;
        env.level_flags = 0x80000005u;
        env.turns_on_level = 2147483647;
        // The writer takes the level's time from the player's clock, while the reader puts it into
        // env.elapsed_time. The field has only four bytes, so what comes back is 12345.6f and not
        // the double set here.
        you.elapsed_time = 12345.6;
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
            {
                grd[x][y] = static_cast<dungeon_feature_type>((x * 7 + y) % 3 ? 67 : 5);
                // These monster indexes are there to be lost: the 13 bytes of a cell have no room
                // for them, and the round trip test expects an empty monster grid afterwards.
                mgrd[x][y] = static_cast<uint16_t>((x + y) % 350);
            }
        remembered_cell& cell = env.remembered_map[4][9];
        cell.object = 67;
        cell.colour = 0xBEEF;
        cell.knowledge = MAP_SEEN_FLAG | 0x8000;
        cell.flags = 0xF0000008u;
        env.grid_colours[0][0] = 200;
        env.grid_colours[79][69] = 7;

        // The first and the last slot are used, to cover both ends of the records. A live cloud
        // needs its slot and the grid to agree, so cells (10, 11) and (79, 69) are pointed at
        // slots 0 and 179 below.
        env.cloud[0].pos = coord_def(10, 11);
        env.cloud[0].type = CLOUD_FIRE;
        env.cloud[0].decay = 300;
        env.cloud[0].spread_rate = 200;
        // Owner and killer have to match: the reader refuses a cloud of the player's credited to
        // KILL_MISC, and one of KC_OTHER credited to a player's missile.
        env.cloud[0].whose = KC_YOU;
        env.cloud[0].killer = KILL_PLAYER_MISSILE;
        env.cloud[179].pos = coord_def(79, 69);
        env.cloud[179].type = CLOUD_CHAOS;
        env.cloud[179].killer = KILL_MISC;
        env.cloud_no = 2;
        cgrid[10][11] = 0;
        cgrid[79][69] = 179;

        for (shop_record& shop : env.shop)
            shop.type = SHOP_UNASSIGNED;
        shop_record& shop = env.shop[14];
        shop.type = SHOP_BOOK;
        shop.pos = coord_def(30, 31);
        shop.greed = 220;
        shop.level = 27;
        shop.keeper_name[0] = 1;
        shop.keeper_name[1] = 255;
        shop.keeper_name[2] = 128;

        env.sanctuary_pos = coord_def(40, 41);
        env.sanctuary_time = 200;
        env.spawn_rate = 0;
        env.markers.add_marker(
            new map_feature_marker(coord_def(5, 6), static_cast<dungeon_feature_type>(67)));
        env.properties["level_name"] = std::string("Hall");
        env.properties["depth"] = static_cast<int32_t>(-9);
    }
};

TEST_F(LevelTags, AFullLevelComesBackByteForByte)
{
    fill_level();
    const bytes four = body_of(write_level_tag);

    // The level is emptied first, so a field that the reader skips cannot pass by still holding
    // what fill_level put there.
    reset_level();
    ASSERT_TRUE(read_body(read_level_tag, four));
    EXPECT_EQ(four, body_of(write_level_tag));

    EXPECT_EQ(200, env.sanctuary_time) << "read back unsigned";
    EXPECT_EQ(200, env.grid_colours[0][0]) << "read back unsigned";
    EXPECT_EQ(250, env.rock_colour);
    // Compared with the float widened to double, since 12345.6 itself has no exact four-byte form.
    EXPECT_EQ(static_cast<double>(12345.6f), env.elapsed_time);
    EXPECT_EQ(0xBEEF, env.remembered_map[4][9].colour);
    EXPECT_EQ(CLOUD_CHAOS, env.cloud[179].type);
    EXPECT_EQ(220, env.shop[14].greed);
    EXPECT_EQ(128, env.shop[14].keeper_name[2]);
    EXPECT_EQ("Hall", env.properties["level_name"].get_string());
    ASSERT_NE(nullptr, env.markers.find_marker(coord_def(5, 6)));
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            ASSERT_EQ(NON_MONSTER, mgrd[x][y]) << x << "," << y;
}

TEST_F(LevelTags, TheHeadAndTheFixedFieldsKeepTheirBytes)
{
    fill_level();
    // Gives the colour grid its 44-byte form, on which the offsets after the cells depend.
    env.grid_colours.init(0);
    const bytes four = body_of(write_level_tag);
    EXPECT_EQ(bytes({3, 250, 0x80, 0, 0, 5}), bytes(four.begin(), four.begin() + 6));
    EXPECT_EQ(bytes({0, 80, 0, 70, 0x7F, 0xFF, 0xFF, 0xFF}),
              bytes(four.begin() + WIDTH_AT, four.begin() + CELLS_AT));
    // Cell (4, 9): feature, object, colour, knowledge, flags, cloud.
    const size_t cell = CELLS_AT + (4 * 70 + 9) * CELL_BYTES;
    // The last two bytes show that a cell without a cloud is stored as 181. The value 180, one
    // past the last slot, is not used for this and is refused as damage.
    EXPECT_EQ(bytes({67, 0, 67, 0xBE, 0xEF, 0x80, MAP_SEEN_FLAG, 0xF0, 0, 0, 8, 0, 181}),
              bytes(four.begin() + cell, four.begin() + cell + CELL_BYTES));
    // Two clouds in use, then 180 records, since free slots are written too. The decay of 300 is
    // stored high byte first as 1, 44, because 1 * 256 + 44 = 300.
    EXPECT_EQ(bytes({0, 2, 0, 180, 10, 11, CLOUD_FIRE, 1, 44, 200, KC_YOU, KILL_PLAYER_MISSILE}),
              bytes(four.begin() + CLOUDS_IN_USE_AT, four.begin() + CLOUDS_IN_USE_AT + 12));
    EXPECT_EQ(15, four[SHOPS_AT]);
    const size_t last_shop = SHOPS_AT + 1 + 14 * 8;
    EXPECT_EQ(bytes({1, 255, 128, 30, 31, 220, SHOP_BOOK, 27}),
              bytes(four.begin() + last_shop, four.begin() + last_shop + 8));
    EXPECT_EQ(bytes({0, 40, 0, 41, 0xC8, 0, 0, 0, 0}),
              bytes(four.begin() + SANCTUARY_AT, four.begin() + SANCTUARY_AT + 9));
}

TEST_F(LevelTags, DamagedLevelBodiesAreRefused)
{
    fill_level();
    env.grid_colours.init(0);
    const bytes good = body_of(write_level_tag);
    // Shows that the untouched body is accepted, so that a refusal below is down to the bytes a
    // case changes.
    ASSERT_TRUE(read_body(read_level_tag, good));

    // Each case overwrites a few bytes of the sound body at one offset. Many values lie just past
    // a limit, such as width 81, cloud index 180 or shop count 16, while 0xFF and 0x80 in the high
    // byte test for negative numbers.
    const struct
    {
        const char* what;
        size_t at;
        bytes value;
    } cases[] = {
        {"width 81", WIDTH_AT, {0, 81}},
        {"negative width", WIDTH_AT, {0xFF, 0xFF}},
        {"height 71", HEIGHT_AT, {0, 71}},
        {"unknown feature", CELLS_AT, {250}},
        {"remembered object", CELLS_AT + 1, {0x7F, 0xFF}},
        {"negative remembered object", CELLS_AT + 1, {0xFF, 0xFF}},
        {"negative remembered object in a middle column",
         CELLS_AT + (40 * 70 + 3) * CELL_BYTES + 1,
         {0x80, 0x00}},
        {"cloud grid past the slots", CELLS_AT + 11, {0, 180}},
        {"unknown feature in the last cell", CELLS_AT + (80 * 70 - 1) * CELL_BYTES, {250}},
        {"remembered object in a middle column",
         CELLS_AT + (40 * 70 + 3) * CELL_BYTES + 1,
         {0x7F, 0xFF}},
        {"clouds in use", CLOUDS_IN_USE_AT, {0, 181}},
        {"cloud records", CLOUD_RECORDS_AT, {0, 181}},
        {"cloud off the map", CLOUD_RECORDS_AT + 2, {80}},
        {"cloud type", CLOUD_RECORDS_AT + 4, {50}},
        {"cloud credit", CLOUD_RECORDS_AT + 8, {3}},
        {"cloud killer", CLOUD_RECORDS_AT + 9, {9}},
        {"the player's cloud crediting a monster", CLOUD_RECORDS_AT + 9, {KILL_MISC}},
        {"a monster's cloud crediting the player", CLOUD_RECORDS_AT + 8, {KC_OTHER}},
        {"shop count 16", SHOPS_AT, {16}},
        {"negative shop count", SHOPS_AT, {0xFF}},
        {"shop type", SHOPS_AT + 1 + 14 * 8 + 6, {12}},
        {"shop off the map", SHOPS_AT + 1 + 14 * 8 + 3, {90}},
        {"sanctuary off the map", SANCTUARY_AT, {0, 80}},
        {"marker cookie", SANCTUARY_AT + 9, {0}},
    };
    for (const auto& c : cases)
    {
        bytes bad = good;
        for (size_t i = 0; i < c.value.size(); ++i)
            bad[c.at + i] = c.value[i];
        EXPECT_FALSE(read_body(read_level_tag, bad)) << c.what;
    }
    // Fewer cloud records are accepted, unless the grid names a cloud that
    // is left out.
    bytes named = good;
    // The count is a short holding 180, so clearing its low byte makes it 0, and the 1440 bytes of
    // records are then cut out to match. The grid still names slots 0 and 179, which is why this
    // body is refused.
    named[CLOUD_RECORDS_AT + 1] = 0;
    named.erase(named.begin() + CLOUD_RECORDS_AT + 2, named.begin() + SHOPS_AT);
    EXPECT_FALSE(read_body(read_level_tag, named));
    // The reads above have written over the level, so it is filled again before the next body is
    // made.
    fill_level();
    env.grid_colours.init(0);
    cgrid[10][11] = cgrid[79][69] = NO_CLOUD;
    bytes small = body_of(write_level_tag);
    small[CLOUD_RECORDS_AT + 1] = 0;
    small.erase(small.begin() + CLOUD_RECORDS_AT + 2, small.begin() + SHOPS_AT);
    EXPECT_TRUE(read_body(read_level_tag, small));
    // The body still says two clouds are in use. The result of 0 shows that the reader goes by the
    // clouds it really has and not by that number.
    EXPECT_EQ(0, env.cloud_no);
    // A grid that names a free slot, or a cloud at another cell.
    fill_level();
    env.grid_colours.init(0);
    // Slot 5 holds no cloud, so the grid points at nothing. Slot 0, tried next, does hold one, but
    // at (10, 11) and not at (12, 12).
    cgrid[12][12] = 5;
    EXPECT_FALSE(read_body(read_level_tag, body_of(write_level_tag)));
    cgrid[12][12] = 0;
    EXPECT_FALSE(read_body(read_level_tag, body_of(write_level_tag)));

    // The cuts fall in different parts of the body: nothing at all, inside the flags, in an early
    // cell, in a cell of the last column, halfway through the cloud count, in the shops, after the
    // sanctuary's time, and one byte before the end.
    for (size_t cut :
         {size_t(0), size_t(5), CELLS_AT + 100, CELLS_AT + (79 * 70 + 35) * CELL_BYTES + 4,
          CLOUDS_IN_USE_AT + 1, SHOPS_AT + 3, SANCTUARY_AT + 5, good.size() - 1})
    {
        const bytes truncated(good.begin(), good.begin() + cut);
        EXPECT_FALSE(read_body(read_level_tag, truncated)) << "cut at " << cut;
    }
}

// Cells remembered as a sanctuary's keep the mark only on a level that has a
// sanctuary: monsters flee from its centre.
TEST_F(LevelTags, SanctuaryMarksNeedASanctuary)
{
    // One centre is in the level and (-1, -1) stands for no sanctuary. All three bodies must load,
    // and in_bounds decides whether the marks stay.
    for (const coord_def centre : {coord_def(40, 41), coord_def(-1, -1), coord_def(0, 0)})
    {
        fill_level();
        env.sanctuary_pos = centre;
        env.remembered_map[4][9].flags = 0xF0000008u | MAP_SANCTUARY_1;
        env.remembered_map[5][9].flags = MAP_SANCTUARY_2;
        const bytes body = body_of(write_level_tag);
        // Clears the marks in the live level, so any seen after the read must have come from the
        // body.
        env.remembered_map[4][9].flags = env.remembered_map[5][9].flags = 0;
        ASSERT_TRUE(read_body(read_level_tag, body)) << centre.x;
        const bool kept = in_bounds(centre);
        // Only the sanctuary's own bit is dropped: 0xF0000009 becomes 0xF0000008 and the other
        // flags stay as they were.
        EXPECT_EQ(kept ? 0xF0000009u : 0xF0000008u, env.remembered_map[4][9].flags) << centre.x;
        EXPECT_EQ(kept ? MAP_SANCTUARY_2 : 0u, env.remembered_map[5][9].flags) << centre.x;
    }
}

// Whatever a reader took of a damaged body, the grids name only real slots
// and every cloud and shop is of a known kind on the map.
void expect_sound_level()
{
    // The ASSERT macros need a function that returns void. A failure leaves just this helper, and
    // the calling loop goes on with its next round.
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            ASSERT_LT(grd[x][y], NUM_REAL_FEATURES);
            ASSERT_TRUE(cgrid[x][y] == NO_CLOUD || cgrid[x][y] < MAX_LEVEL_CLOUDS);
        }
    // Free slots are checked as well, so even an unused cloud record must hold a position on the
    // map and a known type.
    for (const cloud_record& cloud : env.cloud)
        ASSERT_TRUE(map_bounds(cloud.pos) && cloud.type <= CLOUD_CHAOS);
    for (const shop_record& shop : env.shop)
        ASSERT_TRUE(shop.type == SHOP_UNASSIGNED
                    || (shop.type < NUM_SHOPS && map_bounds(shop.pos)));
}

TEST_F(LevelTags, RandomlyDamagedBodiesEndInCleanRefusals)
{
    fill_level();
    env.tile_bg_memory[7][7] = 5;
    const bytes four = body_of(write_level_tag);
    const bytes ten = body_of(write_level_vezaz_tag);
    // The seed is fixed, so a round that fails will fail again on the next run.
    std::mt19937 rng(104);
    for (const bytes* good : {&four, &ten})
    {
        void (*reader)(tag_reader&, int) = good == &four ? read_level_tag : read_level_vezaz_tag;
        for (int round = 0; round < 150; ++round)
        {
            bytes bad = *good;
            // One to eight bytes are overwritten, and one round in three also cuts the body to a
            // random shorter length, which may be 0.
            const int flips = 1 + static_cast<int>(rng() % 8);
            for (int i = 0; i < flips; ++i)
                bad[rng() % bad.size()] = static_cast<unsigned char>(rng());
            if (round % 3 == 0)
                bad.resize(rng() % bad.size());
            // The result is not looked at, because a changed byte can still give a legal body, for
            // instance with another remembered colour. What counts is the state the reader leaves
            // behind.
            read_body(reader, bad);
            expect_sound_level();
        }
    }
}

// The runs of one grid in a tag 10 body, starting at `at`: (word, length).
std::vector<std::pair<uint32_t, int>> runs_at(const bytes& b, size_t& at)
{
    // The whole grid must be present from `at` on. Lengths are added up until they cover 5600
    // cells, and `at` is left on the byte after the last run, so a second call reads the next
    // grid.
    std::vector<std::pair<uint32_t, int>> runs;
    int cells = 0;
    while (cells < 80 * 70)
    {
        // The word is stored high byte first. The top byte is widened before the shift, since a
        // value such as 0xDE moved up by 24 bits does not fit in an int.
        const uint32_t word =
            (uint32_t(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
        runs.emplace_back(word, b[at + 4]);
        cells += b[at + 4];
        at += 5;
    }
    return runs;
}

TEST_F(LevelTags, UniformTileGridsAreTwentyTwoRunsEach)
{
    const bytes ten = body_of(write_level_vezaz_tag);
    // Three shorts: version 72, width 80 and height 70.
    EXPECT_EQ(bytes({0, 72, 0, 80, 0, 70}), bytes(ten.begin(), ten.begin() + 6));
    size_t at = 6;
    for (int grid = 0; grid < 2; ++grid)
    {
        const auto runs = runs_at(ten, at);
        ASSERT_EQ(22u, runs.size());
        for (int i = 0; i < 21; ++i)
            EXPECT_EQ(std::make_pair(0u, 255), runs[i]);
        // A run holds at most 255 cells: 21 * 255 = 5355, which leaves 245 of the 5600 for the
        // last one.
        EXPECT_EQ(std::make_pair(0u, 245), runs[21]);
    }
    // Default tiles, 5600 flavours, then the empty cache's count.
    EXPECT_EQ(at + 6 + 80 * 70 * 6 + 4, ten.size());
}

TEST_F(LevelTags, RunsFollowTheColumnsAndComeBack)
{
    // Neighbouring cells of column 0 differ, so the column makes 70 runs of one cell, the worst
    // case for this form.
    for (int y = 0; y < GYM; ++y)
        env.tile_bg_memory[0][y] = y % 2 ? 0xDEADBEEFu : 7;
    env.tile_bg_memory[1][0] = 7;
    env.tile_bg_memory[1][1] = 7;
    env.tile_fg_memory[79][69] = 0x12345u;
    env.tile_default_flavour.wall = 3;
    env.tile_default_flavour.floor = 4;
    env.tile_default_flavour.special = 5;
    env.tile_flavours[2][3].floor = 9;
    // Wall and floor must be tiles of the atlas, but `special` has no such limit, so its largest
    // value has to come back.
    env.tile_flavours[2][3].special = 0xFFFF;

    const bytes ten = body_of(write_level_vezaz_tag);
    size_t at = 6;
    const auto bg = runs_at(ten, at);
    for (int y = 0; y < 69; ++y)
        ASSERT_EQ(std::make_pair(y % 2 ? 0xDEADBEEFu : 7u, 1), bg[y]) << y;
    // The column's last cell (an odd row) ends its run; the next column
    // opens with two 7s, then zeros.
    EXPECT_EQ(std::make_pair(0xDEADBEEFu, 1), bg[69]);
    EXPECT_EQ(std::make_pair(7u, 2), bg[70]);
    // Column 1 has only 68 cells left after its two 7s, so a run of 255 zeros shows that runs
    // carry on from one column to the next.
    EXPECT_EQ(std::make_pair(0u, 255), bg[71]);

    reset_level();
    ASSERT_TRUE(read_body(read_level_vezaz_tag, ten));
    EXPECT_EQ(ten, body_of(write_level_vezaz_tag));
    EXPECT_EQ(0xDEADBEEFu, env.tile_bg_memory[0][1]);
    EXPECT_EQ(0x12345u, env.tile_fg_memory[79][69]);
    EXPECT_EQ(0xFFFF, env.tile_flavours[2][3].special);
    EXPECT_EQ(4, env.tile_default_flavour.floor);
}

TEST_F(LevelTags, TheVersionDecidesWhatIsRead)
{
    env.tile_bg_memory[3][3] = 99;
    env.tile_fg_memory[3][3] = 98;
    bytes ten = body_of(write_level_vezaz_tag);

    // Version 0: the grids are cleared and nothing more is read.
    bytes zero = {0, 0, 1, 2, 3};
    // Had the reader gone on, the bytes 1, 2 would be a width of 258 and the body would be
    // refused. Being accepted shows that it stopped after the version.
    EXPECT_TRUE(read_body(read_level_vezaz_tag, zero));
    EXPECT_EQ(0u, env.tile_bg_memory[3][3]);
    EXPECT_EQ(0u, env.tile_fg_memory[3][3]);

    // Version 71 has no cache: the cache is emptied and its block unread.
    mcache_entries.emplace_back();
    bytes old = ten;
    // Changes the low byte of the version from 72 to 71. The four bytes then taken off the end are
    // the count of the cache, which was empty when this body was written.
    old[1] = 71;
    old.resize(old.size() - 4);
    EXPECT_TRUE(read_body(read_level_vezaz_tag, old));
    EXPECT_TRUE(mcache_entries.empty());
    // Version 0 had cleared this cell, so the 99 was read from the body: version 71 differs in the
    // cache and still carries the grids.
    EXPECT_EQ(99u, env.tile_bg_memory[3][3]);

    // Version 72 reads the cache's block.
    mcache_entries.emplace_back();
    const bytes with_slot = body_of(write_level_vezaz_tag);
    mcache_destroy_all();
    EXPECT_TRUE(read_body(read_level_vezaz_tag, with_slot));
    EXPECT_EQ(1u, mcache_entries.size());
}

TEST_F(LevelTags, DamagedTileBodiesAreRefused)
{
    const bytes good = body_of(write_level_vezaz_tag);
    // The offsets need both grids to be uniform. The default flavour then starts at 6 + 220 = 226
    // and the cells' flavours at 232, six bytes each. Offset 10 is the length byte of the first
    // run, after its four-byte word.
    const struct
    {
        const char* what;
        size_t at;
        bytes value;
    } cases[] = {
        {"width 81", 2, {0, 81}},
        {"height 71", 4, {0, 71}},
        {"negative height", 4, {0x80, 0}},
        {"run of length 0", 10, {0}},
        // After the two uniform grids of 22 runs: wall, then floor.
        {"default floor beyond the atlas", 6 + 2 * 22 * 5 + 2, {0x7F, 0xFF}},
        {"a cell's wall beyond the atlas", 6 + 2 * 22 * 5 + 6, {0x7F, 0xFF}},
        {"the last cell's floor beyond the atlas",
         6 + 2 * 22 * 5 + 6 + (80 * 70 - 1) * 6 + 2,
         {0x7F, 0xFF}},
        {"cache count", good.size() - 4, {0x7F, 0xFF, 0xFF, 0xFF}},
    };
    for (const auto& c : cases)
    {
        bytes bad = good;
        for (size_t i = 0; i < c.value.size(); ++i)
            bad[c.at + i] = c.value[i];
        EXPECT_FALSE(read_body(read_level_vezaz_tag, bad)) << c.what;
    }
    // Cuts inside the version, inside the first run's word, inside the first word of the second
    // grid, and inside the cache count.
    for (size_t cut : {size_t(1), size_t(7), size_t(6 + 22 * 5 + 3), good.size() - 1})
        EXPECT_FALSE(read_body(read_level_vezaz_tag, bytes(good.begin(), good.begin() + cut)))
            << "cut at " << cut;
}

// A level whose cells differ in every field, with runs of every length in
// its grids (longer than a run holds, single cells, colours of one low byte
// but different high bytes), a few live clouds and cells marked as a
// sanctuary's on a level without one.
void fill_varied_level(unsigned seed)
{
    // The pinned digests depend on the exact order of the draws from this generator. Adding,
    // removing or moving a call to rng below gives another level for the same seed, and so other
    // digests.
    std::mt19937 rng(seed);
    reset_level();
    // True about once in `change_in` calls, and uses up one draw either way. A value thus lasts
    // for a stretch of cells whose mean length is change_in.
    auto runs = [&rng](int change_in) { return rng() % change_in == 0; };
    uint16_t colour = 0;
    uint32_t bg = 0, fg = 0;
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            grd[x][y] = static_cast<dungeon_feature_type>(rng() % NUM_REAL_FEATURES);
            remembered_cell& cell = env.remembered_map[x][y];
            // Kept in the range the reader accepts, as a body with an unknown object would be
            // refused. The colour, knowledge and flags beside it may hold any bits.
            cell.object = static_cast<short>(rng() % NUM_FEATURE_DISPLAY_ROWS);
            cell.colour = static_cast<uint16_t>(rng());
            cell.knowledge = static_cast<uint16_t>(rng());
            cell.flags = static_cast<uint32_t>(rng());
            if (x > 40 && runs(3))
                colour = static_cast<uint16_t>(rng() % 3 == 0 ? 0x100 | (colour & 0xFF) : rng());
            else if (x <= 40 && runs(400))
                colour = 0;
            // The colour runs go in row order: the first rows hold runs of
            // 640, 255 and 510 cells, the last two of one low byte.
            const int in_rows = y * GXM + x;
            // Cell (5, 8), for example, is number 8 * 80 + 5 = 645 in row order and gets 0x103.
            // From number 1405 on, which is cell (45, 17), the drawn colour is used.
            env.grid_colours[x][y] = in_rows < 640         ? 0
                                     : in_rows < 640 + 255 ? 0x103
                                     : in_rows < 640 + 765 ? 3
                                                           : colour;
            // In the first 20 columns the background changes about every other cell, which gives
            // many short runs. Later it changes about once in 300, long enough to pass the 255
            // cells a run can hold.
            if (runs(x < 20 ? 2 : 300))
                bg = static_cast<uint32_t>(rng());
            env.tile_bg_memory[x][y] = bg;
            if (runs(90))
                fg = runs(2) ? 0 : static_cast<uint32_t>(rng() % 0x100);
            env.tile_fg_memory[x][y] = fg;
            tile_flavour& flv = env.tile_flavours[x][y];
            // Wall and floor stay inside the atlas, because the reader refuses tiles beyond it.
            flv.wall = static_cast<uint16_t>(rng() % TILE_DNGN_MAX);
            flv.floor = static_cast<uint16_t>(rng() % TILE_DNGN_MAX);
            flv.special = static_cast<uint16_t>(rng());
        }
    // Slots 0, 30, 60, 90 and 120 get clouds at (3, 2), (18, 15) and so on to (63, 54). The free
    // slots between them test that a cloud keeps its slot number.
    for (int i = 0; i < 5; ++i)
    {
        cloud_record& cloud = env.cloud[i * 30];
        cloud.pos = coord_def(3 + i * 15, 2 + i * 13);
        cloud.type = CLOUD_FIRE;
        cloud.decay = static_cast<short>(100 + i);
        cloud.whose = KC_YOU;
        cloud.killer = KILL_PLAYER_MISSILE;
        cgrid(cloud.pos) = static_cast<uint16_t>(i * 30);
    }
    env.cloud_no = 5;
    for (shop_record& shop : env.shop)
        shop.type = SHOP_UNASSIGNED;
    // With no sanctuary here, the reader strips whatever sanctuary marks the random flags happen
    // to contain.
    env.sanctuary_pos = coord_def(-1, -1);
    env.tile_default_flavour.wall = 7;
    env.tile_default_flavour.floor = 8;
}

uint64_t digest_of(const bytes& b)
{
    // Each byte is mixed in by xor and then a multiplication that wraps at 64 bits, so the order
    // of the bytes matters as well as their values. The pinned digests hold only for these two
    // constants.
    uint64_t digest = 1469598103934665603ULL;
    for (const unsigned char ch : b)
        digest = (digest ^ ch) * 1099511628211ULL;
    return digest;
}

// The level's part of what the two tags fill, as bytes: the grids and the
// clouds the reader sets.
bytes level_state()
{
    bytes out;
    // Copies the bytes as they lie in memory, so the results are good for comparing two levels
    // within one run and not for storing.
    auto add = [&out](const void* data, size_t size)
    {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        out.insert(out.end(), p, p + size);
    };
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            const remembered_cell& cell = env.remembered_map[x][y];
            // The fields are widened to one type and gathered in an array, which has no padding.
            // Copying the records whole could bring in padding bytes that differ between equal
            // levels.
            const uint32_t fields[] = {static_cast<uint32_t>(grd[x][y]),
                                       mgrd[x][y],
                                       cgrid[x][y],
                                       env.grid_colours[x][y],
                                       static_cast<uint16_t>(cell.object),
                                       cell.colour,
                                       cell.knowledge,
                                       cell.flags,
                                       env.tile_bg_memory[x][y],
                                       env.tile_fg_memory[x][y],
                                       env.tile_flavours[x][y].wall,
                                       env.tile_flavours[x][y].floor,
                                       env.tile_flavours[x][y].special};
            add(fields, sizeof fields);
        }
    for (const cloud_record& cloud : env.cloud)
    {
        const int fields[] = {cloud.pos.x, cloud.pos.y, cloud.type, cloud.decay};
        add(fields, sizeof fields);
    }
    return out;
}

// A body read from memory (whole columns decoded in place) or from a file
// (number by number), from a level that holds something else.
bool read_body_from(void (*reader)(tag_reader&, int), const bytes& body, bool from_file)
{
    // Both kinds of reader start from the same unlike level. Where a cut body leaves cells unread,
    // the old contents therefore match, and a difference can only come from the readers.
    fill_varied_level(99);
    if (!from_file)
        return read_body(reader, body);
    FILE* f = file_with(body);
    tag_reader r(f);
    reader(r, SAVE_VERSION_MINOR);
    fclose(f);
    return !r.damaged();
}

// Every kind of writer makes the same bytes, and they are the bytes these
// tags have always had.
TEST_F(LevelTags, EveryWriterMakesTheSamePinnedBytes)
{
    // A change to a tag's layout, or to the level fill_varied_level makes from seed 7, changes
    // these digests. A layout change also means that saves already written no longer match.
    const struct
    {
        void (*writer)(tag_writer&);
        uint64_t digest;
    } tags[] = {{write_level_tag, 0xad4107877c9806a7ULL},
                {write_level_vezaz_tag, 0x22affcd238821dbfULL}};
    for (const auto& tag : tags)
    {
        fill_varied_level(7);
        const bytes in_vector = body_of(tag.writer);
        tag_buffer block;
        tag_writer to_block(&block);
        tag.writer(to_block);
        FILE* f = test_tmpfile();
        tag_writer to_file(f);
        tag.writer(to_file);
        const bytes in_file = file_bytes(f);
        fclose(f);
        EXPECT_EQ(in_vector, bytes(block.data(), block.data() + block.size()));
        EXPECT_EQ(in_vector, in_file);
        // On a failure the new digest is printed in hex, the form used in the table above.
        EXPECT_EQ(tag.digest, digest_of(in_vector)) << std::hex << digest_of(in_vector);
    }
}

// The reader of bytes in memory and the reader of a file leave the same
// level, from a whole body and from one cut short anywhere or damaged.
TEST_F(LevelTags, MemoryAndFileReadersLeaveTheSameLevel)
{
    for (void (*writer)(tag_writer&) : {write_level_tag, write_level_vezaz_tag})
    {
        void (*reader)(tag_reader&, int) =
            writer == write_level_tag ? read_level_tag : read_level_vezaz_tag;
        fill_varied_level(7);
        const bytes good = body_of(writer);
        // The whole body comes first. The loop below relies on that when it expects index 0 alone
        // to be accepted.
        std::vector<bytes> bodies = {good};
        // Cut in the cells, the colours, the cloud records and the last fields.
        for (size_t cut : {size_t(20), good.size() / 3, good.size() / 2, good.size() - 900,
                           good.size() - 300, good.size() - 7})
            bodies.emplace_back(good.begin(), good.begin() + cut);
        // A feature, or a flavour's wall, the game never makes, in the
        // middle of the grid.
        bytes bad = good;
        // The flavours of tag 10 are found from the end, since the varied grids have no fixed
        // number of runs. Back over the 4-byte cache count and 40 columns of 70 * 6 bytes lies the
        // wall of cell (40, 0), whose high byte becomes 0x7F.
        if (writer == write_level_tag)
            bad[CELLS_AT + (40 * 70 + 3) * CELL_BYTES] = 250;
        else
            bad[good.size() - 4 - 40 * 70 * 6] = 0x7F;
        bodies.push_back(bad);
        for (size_t i = 0; i < bodies.size(); ++i)
        {
            const bool from_memory = read_body_from(reader, bodies[i], false);
            // Taken before the second read, which writes over the same global level.
            const bytes memory_state = level_state();
            const bool from_file = read_body_from(reader, bodies[i], true);
            EXPECT_EQ(i == 0, from_memory) << i;
            EXPECT_EQ(from_memory, from_file) << i;
            // A plain comparison keeps a failure to the body's number, where EXPECT_EQ would try
            // to print the two long vectors.
            EXPECT_TRUE(memory_state == level_state()) << "body " << i;
        }
    }
    // The whole body comes back as written, but for the sanctuary marks of
    // a level without a sanctuary and the high bytes of the colours.
    fill_varied_level(7);
    const bytes ten = body_of(write_level_vezaz_tag);
    ASSERT_TRUE(read_body_from(read_level_vezaz_tag, ten, true));
    EXPECT_EQ(ten, body_of(write_level_vezaz_tag));
    // The level now holds what was read from the tile tag over seed 99, so it is made again before
    // tag 4 is written.
    fill_varied_level(7);
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            // The reader would drop these marks, and a colour is stored in one byte. Taking both
            // out beforehand lets the second writing match the first.
            env.remembered_map[x][y].flags &= ~(MAP_SANCTUARY_1 | MAP_SANCTUARY_2);
            env.grid_colours[x][y] &= 0xFF;
        }
    const bytes four = body_of(write_level_tag);
    ASSERT_TRUE(read_body_from(read_level_tag, four, false));
    EXPECT_EQ(four, body_of(write_level_tag));
}

// A whole level file and a player file's transit tag, through the real tag
// dispatch: a level with every kind of content is written, read into a
// fresh record and written again to the same bytes.
class LevelFile : public MonsterLevelTest
{
protected:
    void SetUp() override
    {
        MonsterLevelTest::SetUp();
        // A level file holds more than the two tags tested above, so the item and monster tags are
        // registered too, and the transit tag for the player file's part.
        register_level_tags();
        register_item_tags();
        register_monster_tags();
        register_transit_tag();
        mcache_destroy_all();
    }
    void TearDown() override
    {
        mcache_destroy_all();
        // The transit lists are globals and would otherwise carry their followers and items over
        // into the next test.
        transit_followers.clear();
        transit_items.clear();
        MonsterLevelTest::TearDown();
    }

    static bytes file_of(int kind)
    {
        FILE* f = test_tmpfile();
        write_tag_file(f, kind, false);
        bytes b = file_bytes(f);
        fclose(f);
        return b;
    }

    static bool read_file(const bytes& data, int kind, std::string* why)
    {
        FILE* f = file_with(data);
        unsigned char major, minor;
        // The version must be checked first: it stands at the front of the file, and read_tags
        // needs the minor number it yields. If the check fails, no tag is read.
        bool ok = check_save_version(f, major, minor, why) && read_tags(f, kind, minor, why);
        fclose(f);
        return ok;
    }

    static monsters& monster_at(int index, int type, const coord_def& where)
    {
        monsters& m = menv[index];
        reset_monster(m);
        m.type = type;
        // The type has to be set before this call, which fills the monster in from its species.
        fill_monster_from_species(m);
        m.position = where;
        // Position and grid must name each other, so they are set together.
        mgrd(where) = index;
        return m;
    }
};

TEST_F(LevelFile, EveryKindOfContentComesBack)
{
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            grd[x][y] = static_cast<dungeon_feature_type>(x % 5 ? 67 : 5);
    env.remembered_map[20][20].object = 67;
    env.remembered_map[20][20].knowledge = MAP_SEEN_FLAG;
    env.grid_colours[20][21] = 180;
    env.cloud[3].pos = coord_def(22, 22);
    env.cloud[3].type = CLOUD_STEAM;
    env.cloud[3].killer = KILL_MISC;
    env.cloud[3].decay = 50;
    env.cloud_no = 1;
    cgrid[22][22] = 3;
    for (shop_record& shop : env.shop)
        shop.type = SHOP_UNASSIGNED;
    env.shop[0].type = SHOP_FOOD;
    env.shop[0].pos = coord_def(30, 30);
    env.sanctuary_time = 150;
    env.spawn_rate = 5;
    env.markers.add_marker(
        new map_feature_marker(coord_def(31, 31), static_cast<dungeon_feature_type>(67)));
    env.properties["name"] = std::string("Deep hall");

    monsters& orc = monster_at(0, MONS_ORC, coord_def(20, 20));
    add_enchantment_without_effect(orc, monster_enchantment(ENCH_SLOW, 2, KC_YOU, 30));
    add_enchantment_without_effect(orc, monster_enchantment(ENCH_HELD, 1, KC_OTHER, 5));
    mitm[5] = make_item(OBJ_WEAPONS, WPN_CLUB);
    mitm[5].quantity = 1;
    // A carried item is tied to its holder from both sides: its link is NON_ITEM + 1 plus the
    // monster's index, here 0, and the orc's weapon slot names item 5.
    mitm[5].pos = ITEM_IN_MONSTER;
    mitm[5].link = NON_ITEM + 1 + 0;
    orc.inv[MSLOT_WEAPON] = 5;
    orc.attitude = ATT_FRIENDLY;
    orc.foe = MHITYOU;

    ghost_record wendel;
    wendel.name = "Wendel";
    wendel.species = 1;
    wendel.job = 0;
    wendel.experience_level = 9;
    wendel.max_hit_points = 40;
    wendel.spells[0] = 48;
    monsters& ghost = monster_at(1, MONS_PLAYER_GHOST, coord_def(21, 20));
    monster_set_ghost(ghost, wendel);
    monsters& lord = monster_at(2, MONS_PANDEMONIUM_LORD, coord_def(22, 20));
    // The lord is random, so its record is kept to compare the name after the read.
    ghost_record lord_record;
    random_demon_lord(lord_record);
    monster_set_ghost(lord, lord_record);

    env.tile_bg_memory[20][20] = 0xABCDu;
    env.tile_fg_memory[20][20] = 0x1234u;
    env.tile_default_flavour.floor = 2;
    env.tile_flavours[5][5].wall = 1;
    mcache_entries.emplace_back();

    follower f;
    f.mons = orc;
    // A follower carries the item itself and not an index into the level's items, as it has left
    // that level.
    f.items[MSLOT_WEAPON] = mitm[5];
    level_id d2;
    d2.branch = BRANCH_MAIN_DUNGEON;
    d2.depth = 2;
    transit_followers[d2].push_back(f);
    transit_items[d2].push_back(make_item(OBJ_POTIONS, 1));

    const bytes level = file_of(TAGTYPE_LEVEL);
    std::vector<unsigned char> nine;
    tag_writer w(&nine);
    write_transit_tag(w);

    // Everything written is emptied first, so what the checks below find must have come from the
    // bytes.
    reset_level();
    mcache_destroy_all();
    transit_followers.clear();
    transit_items.clear();
    std::string why;
    ASSERT_TRUE(read_file(level, TAGTYPE_LEVEL, &why)) << why;
    EXPECT_EQ(level, file_of(TAGTYPE_LEVEL));
    tag_reader r(&nine);
    read_transit_tag(r, SAVE_VERSION_MINOR);
    ASSERT_FALSE(r.damaged());
    std::vector<unsigned char> again;
    tag_writer w2(&again);
    write_transit_tag(w2);
    EXPECT_EQ(nine, again);

    // Tag 4 alone leaves the monster grid empty, so these indexes were put back by the rest of the
    // level file.
    EXPECT_EQ(0, mgrd(coord_def(20, 20)));
    EXPECT_EQ(2, mgrd(coord_def(22, 20)));
    EXPECT_EQ(ATT_FRIENDLY, menv[0].attitude);
    EXPECT_EQ(2u, menv[0].enchantments.size());
    ASSERT_NE(nullptr, menv[2].ghost);
    // The ghost record hangs on the monster by a pointer, which the check above makes sure is set
    // before it is followed.
    EXPECT_EQ(lord_record.name, menv[2].ghost->name);
    EXPECT_EQ(150, env.sanctuary_time);
    EXPECT_EQ(1u, mcache_entries.size());
    EXPECT_EQ(0xABCDu, env.tile_bg_memory[20][20]);
}

TEST_F(LevelFile, ADamagedLevelTagEndsTheGameNamingTheFile)
{
    bytes level = file_of(TAGTYPE_LEVEL);
    // Tag 4 comes first: its id, its length, then the body; the width
    // short sits 10 bytes into the body.
    ASSERT_EQ(TAG_LEVEL, level[3]);
    // Two bytes of version, two of tag id and four of length come before the body, so the width's
    // low byte is at 2 + 6 + 10 + 1 = 19. The width becomes 90 instead of 80.
    level[2 + 6 + WIDTH_AT + 1] = 90;
    FILE* f = file_with(level);
    unsigned char major, minor;
    ASSERT_TRUE(check_save_version(f, major, minor, nullptr));
    // The exit happens in a child process that the test library starts, so this process carries on
    // and still has its own file to close.
    EXPECT_EXIT(read_tag_file(f, "levels/Bo-D-2.lev", TAGTYPE_LEVEL, minor),
                testing::ExitedWithCode(255),
                testing::HasSubstr("Damaged file: levels/Bo-D-2.lev"));
    fclose(f);
}

} // namespace
