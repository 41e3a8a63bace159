/*
 * Puts hand-made grids through the level builder's finishing passes and compares the cells and
 * records they leave behind. A test typically paints grd, sets whatever else the pass reads, such
 * as map_mask, the player's place, items or monsters, then calls the pass and looks at the same
 * globals again. Where a pass draws at random, it is run many times and its frequency is held
 * within a band. Branch table entries and fog hooks outlive a test, so a guard object or the
 * fixture's tear-down puts them back.
 */
#include "levelgen/dgn_finish.h"

#include <string>

#include <gtest/gtest.h>

#include "config/options.h"
#include "foundation/message.h"
#include "foundation/message_history.h"
#include "foundation/state.h"
#include "foundation/store.h"
#include "items/item_record.h"
#include "levelgen/dgn_fixups.h"
#include "levelgen/dgn_grid.h"
#include "levelgen/luadgn.h"
#include "levelgen/mapdef.h"
#include "levelgen_fixture.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "world/branch.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/mapmark.h"
#include "world/place.h"

using FixupsTest = LevelgenTest;

// The upper bounds of the box are exclusive, so these arguments cover the whole grid.
static int count_all(int feat) { return count_feature_in_box(0, 0, GXM, GYM, feat); }

// How often a lone deep cell with one neighbour of the given feature turns
// shallow over many tries.
static double shallowing_rate(int level_number, int neighbour, uint16_t mask)
{
    const int tries = 2000;
    int shallow = 0;
    for (int i = 0; i < tries; ++i)
    {
        // The grid is laid afresh for each try, as the last one may have turned the cell shallow.
        grd.init(DNGN_ROCK_WALL);
        grd[40][30] = DNGN_DEEP_WATER;
        // The neighbour lies diagonally and the other seven cells are rock, so any effect shows
        // that diagonals count.
        grd[41][31] = static_cast<dungeon_feature_type>(neighbour);
        map_mask[40][30] = mask;
        prepare_water(level_number);
        shallow += grd[40][30] == DNGN_SHALLOW_WATER;
        // The pass may change only the deep cell; its neighbour has to come through as it was.
        EXPECT_EQ(neighbour, grd[41][31]);
    }
    return static_cast<double>(shallow) / tries;
}

TEST_F(FixupsTest, DeepWaterTurnsShallowByDepthAndNeighbour)
{
    struct row
    {
        int level_number;
        int neighbour;
        uint16_t mask;
        double rate;
    };
    // For floor and an open door the rates fit 80 % less 4 points a level: 80 at level 0, 40 at
    // 10, none at 20. Beside shallow water they fit 1 in (8 + level): 1 in 8 at level 0 and 1 in
    // 28 at level 20.
    const row rows[] = {
        {0, DNGN_FLOOR, 0, 0.80},
        {10, DNGN_OPEN_DOOR, 0, 0.40},
        {20, DNGN_FLOOR, 0, 0.0},
        {20, DNGN_SHALLOW_WATER, 0, 1.0 / 28},
        {0, DNGN_SHALLOW_WATER, 0, 1.0 / 8},
        {0, DNGN_LAVA, 0, 0.0},
        {0, DNGN_CLOSED_DOOR, 0, 0.0},
        {0, DNGN_FLOOR, MMT_NO_POOL, 0.0},
        // Other mask bits do not protect the pool.
        {0, DNGN_FLOOR, MMT_VAULT, 0.80},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(testing::Message() << "level " << r.level_number << " neighbour "
                                        << r.neighbour << " mask " << r.mask);
        // Over 2000 tries a rate of 0.40 strays by about 0.011, so 0.03 is nearly three times
        // that. It is also just below 1 / 28 = 0.036, so a pass that never acted would fail that
        // row.
        EXPECT_NEAR(r.rate, shallowing_rate(r.level_number, r.neighbour, r.mask), 0.03);
    }
}

// Puts the player on the given depth of a branch.
static void go_to(branch_type branch, int depth)
{
    you.branch = branch;
    you.your_level = branch_absolute_depth(branch, 0) + depth;
    // The depth is read back to confirm that the branch and the absolute level agree. ASSERT
    // returns from the function it stands in, which is why this helper has to be void.
    ASSERT_EQ(depth, player_branch_depth());
}

TEST_F(FixupsTest, WallTypeFollowsBranchAndDepthOutsideProtectedMaps)
{
    struct row
    {
        branch_type branch;
        int depth;
        int wall;
    };
    // The Vaults rows stand on both sides of each change: rock at depth 2, stone at 3 and 4, metal
    // at 5.
    const row rows[] = {
        {BRANCH_MAIN_DUNGEON, 10, DNGN_ROCK_WALL}, {BRANCH_VAULTS, 2, DNGN_ROCK_WALL},
        {BRANCH_VAULTS, 3, DNGN_STONE_WALL},       {BRANCH_VAULTS, 4, DNGN_STONE_WALL},
        {BRANCH_VAULTS, 5, DNGN_METAL_WALL},       {BRANCH_CRYPT, 2, DNGN_STONE_WALL},
        {BRANCH_DIS, 3, DNGN_METAL_WALL},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(testing::Message() << "branch " << r.branch << " depth " << r.depth);
        go_to(r.branch, r.depth);
        // The mask and the rock are renewed for each row, since the row before may have replaced
        // the walls.
        map_mask.init(0);
        solid_rock();
        floor_box(10, 10, 20, 20);
        // Of the two masked cells only the MMT_NO_WALL one keeps its rock. The MMT_VAULT one
        // changes with the rest, so being part of a map is not enough to protect a wall.
        map_mask[5][5] = MMT_NO_WALL;
        map_mask[6][5] = MMT_VAULT;
        set_wall_type();
        // The corner is checked because the pass has to reach the very edge of the grid.
        EXPECT_EQ(r.wall, grd[0][0]);
        EXPECT_EQ(r.wall, grd[6][5]);
        EXPECT_EQ(DNGN_ROCK_WALL, grd[5][5]);
        EXPECT_EQ(DNGN_FLOOR, grd[15][15]);
    }
}

TEST_F(FixupsTest, DeepVaultsSometimesGetCrystalWalls)
{
    int crystal = 0;
    for (int seed = 0; seed < 300; ++seed)
    {
        seed_random(seed);
        go_to(BRANCH_VAULTS, 7);
        // Rock has to be laid again, as the round before turned it to metal or crystal.
        solid_rock();
        set_wall_type();
        ASSERT_TRUE(grd[0][0] == DNGN_METAL_WALL || grd[0][0] == DNGN_GREEN_CRYSTAL_WALL);
        crystal += grd[0][0] == DNGN_GREEN_CRYSTAL_WALL;
    }
    // The bounds accept 11 to 54 of 300 levels, about 4 to 18 %, so crystal must turn up but stay
    // the exception.
    EXPECT_GT(crystal, 10);
    EXPECT_LT(crystal, 55);
}

TEST_F(FixupsTest, PandemoniumStairsBecomeGates)
{
    grd.init(DNGN_FLOOR);
    const int downs[] = {DNGN_ENTER_LABYRINTH, DNGN_STONE_STAIRS_DOWN_I, DNGN_STONE_STAIRS_DOWN_II,
                         DNGN_STONE_STAIRS_DOWN_III, DNGN_ESCAPE_HATCH_DOWN};
    const int ups[] = {DNGN_STONE_STAIRS_UP_I, DNGN_STONE_STAIRS_UP_II, DNGN_STONE_STAIRS_UP_III,
                       DNGN_ESCAPE_HATCH_UP};
    int cell = 0;
    // Rows 0 to 4 cycle through the five ways down and rows 5 to 49 through the four ways up, so
    // each kind occurs many times. The rows from 50 on stay floor.
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < GXM; ++x, ++cell)
            grd[x][y] = static_cast<dungeon_feature_type>(y < 5 ? downs[cell % 5] : ups[cell % 4]);
    // This gate stands below the painted rows and is no staircase, so the pass must leave it.
    grd[5][60] = DNGN_ENTER_HELL;

    fixup_pandemonium_stairs();
    EXPECT_EQ(5 * GXM, count_all(DNGN_TRANSIT_PANDEMONIUM));
    const int exits = count_all(DNGN_EXIT_PANDEMONIUM);
    // Each way up becomes either an exit or floor. The box stops before row 50, so floor that was
    // there from the start is not counted.
    EXPECT_EQ(45 * GXM, exits + count_feature_in_box(0, 5, GXM, 50, DNGN_FLOOR));
    // One in fifty of 3600.
    EXPECT_GT(exits, 45);
    // 3600 / 50 gives 72 exits, with a usual spread of about 8, so the band from 46 to 109 leaves
    // more than three times that on either side.
    EXPECT_LT(exits, 110);
    EXPECT_EQ(DNGN_ENTER_HELL, grd[5][60]);
}

TEST_F(FixupsTest, MapColoursOfChangedCellsAreDropped)
{
    apply_map_colours(); // no colour grid: nothing at all
    grd.init(DNGN_FLOOR);
    for (int x : {10, 11, 12, 13})
    {
        env.grid_colours[x][10] = 4;
        // The colour is set while the cell is still floor, so the edits to grd below come after
        // colouring, which is the change the pass has to notice.
        set_cell_colour(coord_def(x, 10), 4);
    }
    // Colouring the cells is what brought the colour grid into being; without it the call below
    // would do nothing, as the first one did.
    ASSERT_TRUE(map_colour_grid);
    grd[10][10] = DNGN_ROCK_WALL;         // dropped
    grd[11][10] = DNGN_UNDISCOVERED_TRAP; // a trap on coloured floor keeps it
    grd[13][10] = DNGN_SHALLOW_WATER;     // dropped
    apply_map_colours();
    EXPECT_EQ(0, env.grid_colours[10][10]);
    EXPECT_EQ(4, env.grid_colours[11][10]);
    EXPECT_EQ(4, env.grid_colours[12][10]);
    EXPECT_EQ(0, env.grid_colours[13][10]);
    // The colour grid is used up by the pass, so a later call finds none.
    EXPECT_FALSE(map_colour_grid);
}

TEST_F(FixupsTest, ItemsInWallsAndLiquidsAreDestroyed)
{
    grd.init(DNGN_FLOOR);
    grd[20][20] = DNGN_DEEP_WATER;
    grd[21][20] = DNGN_ROCK_WALL;
    grd[22][20] = DNGN_LAVA;
    grd[23][20] = DNGN_GRANITE_STATUE;
    grd[24][20] = DNGN_SHALLOW_WATER;
    grd[0][0] = DNGN_ROCK_WALL;
    struct row
    {
        coord_def pos;
        bool destroyed;
    };
    // The edges are not treated alike: items in column 0 are left alone, even the one in rock at
    // (0, 0), while those in the last column and the last row go although they lie on floor.
    const row rows[] = {
        {coord_def(20, 20), true},     {coord_def(21, 20), true},  {coord_def(22, 20), true},
        {coord_def(23, 20), true},     {coord_def(24, 20), false}, {coord_def(25, 20), false},
        {coord_def(0, 0), false},      {coord_def(0, 30), false},  {coord_def(GXM - 1, 5), true},
        {coord_def(5, GYM - 1), true}, {ITEM_IN_MONSTER, false},
    };
    const int count = static_cast<int>(sizeof(rows) / sizeof(rows[0]));
    for (int i = 0; i < count; ++i)
    {
        // The items sit in slots 0, 40, 80 and so on with empty slots between them, so the pass
        // must not stop at the first empty one.
        item_record& item = mitm[i * 40];
        item.base_type = OBJ_WEAPONS;
        item.quantity = 2;
        item.pos = rows[i].pos;
        // A held item has a marker for a position and a link above NON_ITEM. The pass has to
        // recognise it before using the position as a grid cell.
        item.link = rows[i].pos == ITEM_IN_MONSTER ? NON_ITEM + 1 + 3 : NON_ITEM;
    }
    remove_misplaced_items();
    for (int i = 0; i < count; ++i)
    {
        const item_record& item = mitm[i * 40];
        SCOPED_TRACE(testing::Message() << rows[i].pos.x << "," << rows[i].pos.y);
        if (rows[i].destroyed)
        {
            // Destroying an item resets its type, quantity and position together, so the slot
            // reads as free.
            EXPECT_EQ(OBJ_UNASSIGNED, item.base_type);
            EXPECT_EQ(0, item.quantity);
            EXPECT_EQ(coord_def(0, 0), item.pos);
        }
        else
        {
            EXPECT_EQ(OBJ_WEAPONS, item.base_type);
            EXPECT_EQ(rows[i].pos, item.pos);
        }
    }
}

static int count_altars()
{
    int altars = 0;
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            altars += grd[x][y] >= DNGN_ALTAR_ZIN && grd[x][y] <= LAST_ALTAR_FEATURE;
    return altars;
}

// Sets a branch's altar chance for one test.
class altar_chance_guard
{
public:
    // The initialisers run before the body, so old_ holds the chance from before it is
    // overwritten.
    altar_chance_guard(int branch, int chance)
        : branch_(branch), old_(branches[branch].altar_chance)
    {
        branches[branch].altar_chance = chance;
    }
    // A destructor also runs when a failed ASSERT or an early return leaves the test, so the
    // chance is put back on each way out.
    ~altar_chance_guard() { branches[branch_].altar_chance = old_; }

private:
    int branch_;
    int old_;
};

TEST_F(FixupsTest, AltarRoomsComeByTheBranchChanceEachFiveTimesRarer)
{
    // The Dungeon's chance is 8: a first room on 8 % of levels, a second on
    // 1 % of those, never a third.
    ASSERT_EQ(8, branches[BRANCH_MAIN_DUNGEON].altar_chance);
    you.your_level = 10;
    int with_altar = 0;
    for (int seed = 0; seed < 2000; ++seed)
    {
        seed_random(seed);
        solid_rock();
        floor_box(1, 1, GXM - 2, GYM - 2);
        place_altars();
        const int altars = count_altars();
        // Whole-number division by five takes the chance from 8 to 1 and then to 0, which allows
        // two rooms at most.
        ASSERT_LE(altars, 2);
        with_altar += altars > 0;
    }
    // 8 % of 2000 is 160, with a usual spread of about 12, so 40 is more than three times that.
    EXPECT_NEAR(160, with_altar, 40);

    // Chance 100: always one, a second one time in five.
    altar_chance_guard guard(BRANCH_MAIN_DUNGEON, 100);
    int second = 0;
    for (int seed = 0; seed < 400; ++seed)
    {
        seed_random(seed);
        solid_rock();
        floor_box(1, 1, GXM - 2, GYM - 2);
        place_altars();
        const int altars = count_altars();
        ASSERT_GE(altars, 1);
        // From 100 the chance goes to 20, then 4, then 0, so a third room is possible and a fourth
        // is not.
        ASSERT_LE(altars, 3);
        second += altars >= 2;
    }
    // 20 % of 400 is 80, with a usual spread of 8.
    EXPECT_NEAR(80, second, 30);
}

TEST_F(FixupsTest, AltarRoomClearsItsBoxAroundTheAltar)
{
    altar_chance_guard guard(BRANCH_MAIN_DUNGEON, 1);
    you.your_level = 6;
    // Chance 1: the first round needs random2(100) == 0.
    for (int seed = 0; seed < 1000; ++seed)
    {
        seed_random(seed);
        solid_rock();
        // Floor, rock and doors in a mixed pattern, all acceptable.
        for (int x = 13; x < 72; ++x)
            for (int y = 13; y < 62; ++y)
                grd[x][y] = (x + y) % 7 == 0   ? DNGN_CLOSED_DOOR
                            : (x + y) % 5 == 0 ? DNGN_SECRET_DOOR
                            : (x * y) % 3 == 0 ? DNGN_ROCK_WALL
                                               : DNGN_FLOOR;
        place_altars();
        if (count_altars() == 0)
            continue;
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                if (grd[x][y] >= DNGN_ALTAR_ZIN && grd[x][y] <= LAST_ALTAR_FEATURE)
                {
                    // The box is five cells by five with the altar in the middle, so the other 24
                    // must be floor, whatever the pattern had there.
                    EXPECT_EQ(24, count_feature_in_box(x - 2, y - 2, x + 3, y + 3, DNGN_FLOOR));
                    return;
                }
    }
    // At 1 chance in 100, a run of 1000 levels without an altar would come up about 4 times in
    // 100000.
    FAIL() << "no altar in 1000 levels";
}

TEST_F(FixupsTest, NoAltarWhereTheLevelForbidsOrNoBoxFits)
{
    altar_chance_guard guard(BRANCH_MAIN_DUNGEON, 100);
    struct row
    {
        const char* name;
        int your_level;
        int level_type;
        int fill;
        bool monsters;
    };
    // With the chance at 100 an allowed level would surely get an altar, so each row is refused
    // for its own reason alone.
    const row rows[] = {
        {"shallow", 3, LEVEL_DUNGEON, DNGN_FLOOR, false},
        {"labyrinth", 10, LEVEL_LABYRINTH, DNGN_FLOOR, false},
        {"no box of floor, rock and doors", 10, LEVEL_DUNGEON, DNGN_SHALLOW_WATER, false},
        {"monsters everywhere", 10, LEVEL_DUNGEON, DNGN_FLOOR, true},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.name);
        you.your_level = r.your_level;
        you.level_type = static_cast<level_kind_type>(r.level_type);
        grd.init(static_cast<dungeon_feature_type>(r.fill));
        // Any value other than NON_MONSTER marks a cell as occupied; no monster record is needed
        // for it.
        mgrd.init(r.monsters ? 1 : NON_MONSTER);
        place_altars();
        // Counting the fill over the whole grid shows that no box was cleared either, which
        // counting altars would miss.
        EXPECT_EQ(GXM * GYM, count_all(r.fill));
    }
    mgrd.init(NON_MONSTER);
    you.level_type = LEVEL_DUNGEON;
    you.your_level = 10;
    // This guard stacks on the first one. It saves 100, is destroyed first and puts 100 back, and
    // then the outer guard restores the original chance.
    altar_chance_guard none(BRANCH_MAIN_DUNGEON, 0);
    grd.init(DNGN_FLOOR);
    place_altars();
    EXPECT_EQ(0, count_altars());
}

// Gives the Dungeon fog functions for one test.
static fog_machine_data test_fog;
// The branch hooks are plain function pointers and cannot carry data, so what they return is kept
// in these statics, which a test changes before calling the pass.
static int test_fog_count = 0;
static int test_num_fogs(int) { return test_fog_count; }
// The hook receives an untyped pointer, and the cast holds only while the caller passes a
// fog_machine_data.
static void test_rand_fog(int, void* out) { *static_cast<fog_machine_data*>(out) = test_fog; }

class FogMachinesTest : public LevelgenTest
{
protected:
    void SetUp() override
    {
        LevelgenTest::SetUp();
        // Fog machines are stored as Lua markers, so the dungeon's Lua has to be up before one is
        // placed.
        init_dungeon_lua();
        // The diagnostic is read back from the message history.
        saved_io_inited_ = yorel_state.io_inited;
        yorel_state.io_inited = true;
        options.show_more_prompt = false;
        clear_message_history();
        branch_info& branch = branches[BRANCH_MAIN_DUNGEON];
        // The old hooks are saved before being replaced, and tear-down puts them back, since the
        // branch table is shared by all tests.
        old_num_ = branch.num_fogs_function;
        old_rand_ = branch.rand_fog_function;
        branch.num_fogs_function = test_num_fogs;
        branch.rand_fog_function = test_rand_fog;
        // A full reset comes first, so the fields not set here do not keep values from an earlier
        // test. The values that follow form valid data, which a test can spoil one field at a
        // time.
        test_fog = fog_machine_data();
        test_fog.fm_type = FM_SPREAD;
        test_fog.cl_type = CLOUD_STEAM;
        test_fog.size = 3;
        test_fog.power = 5;
        test_fog_count = 3;
    }
    void TearDown() override
    {
        branches[BRANCH_MAIN_DUNGEON].num_fogs_function = old_num_;
        branches[BRANCH_MAIN_DUNGEON].rand_fog_function = old_rand_;
        clear_message_history();
        yorel_state.io_inited = saved_io_inited_;
        LevelgenTest::TearDown();
    }

    static std::string diagnostics()
    {
        // The newest message may still be pending and not yet in the history, so it is flushed
        // first or it would be missed.
        flush_pending_message();
        std::string all;
        for (int slot = 0; slot < next_message_slot(); ++slot)
            if (stored_message(slot).channel == MSGCH_DIAGNOSTICS)
                all += std::string(stored_message(slot).text) + "\n";
        return all;
    }

private:
    int (*old_num_)(int) = nullptr;
    void (*old_rand_)(int, void*) = nullptr;
    bool saved_io_inited_ = false;
};

TEST_F(FogMachinesTest, MachinesStandOnCellsThatAreNotWalls)
{
    solid_rock();
    floor_box(10, 10, 69, 59);
    place_fog_machines(10);
    const std::vector<map_marker*> markers = env.markers.get_all_markers(MARKER_LUA);
    // Three is the count that test_num_fogs returns.
    ASSERT_EQ(3u, markers.size());
    for (const map_marker* marker : markers)
    {
        EXPECT_EQ(DNGN_FLOOR, grd(marker->pos));
        EXPECT_EQ("fog machine (spread, steam, size 3, power 5)", marker->describe());
    }
    EXPECT_EQ("", diagnostics());
}

TEST_F(FogMachinesTest, BadDataStopsWithADiagnosticAndAWallOnlyLevelGetsNone)
{
    grd.init(DNGN_FLOOR);
    test_fog.power = 0;
    place_fog_machines(10);
    // The hook still asks for three machines, but the zero power stops the pass at the first: no
    // marker stands, and the message appears once.
    EXPECT_EQ(0u, env.markers.size());
    EXPECT_EQ("Invalid fog machine data, bailing.\n", diagnostics());

    clear_message_history();
    test_fog.power = 5;
    // The data is valid again, so it is the lack of an open cell that leaves the level without
    // machines, and that is no reason for a diagnostic.
    solid_rock();
    place_fog_machines(10);
    EXPECT_EQ(0u, env.markers.size());
    EXPECT_EQ("", diagnostics());

    // No fog functions: nothing is asked for.
    test_fog_count = 0;
    // The grid is open floor once more, so a lack of room cannot be what keeps the machines away.
    grd.init(DNGN_FLOOR);
    place_fog_machines(10);
    EXPECT_EQ(0u, env.markers.size());
}

TEST_F(FixupsTest, PlacedMapsAreNumberedByEntryCount)
{
    vault_placement place;
    place.map.name = "pond";
    place.pos = coord_def(12, 30);
    place.size = coord_def(7, 5);
    place.orient = 2;
    place.level_number = 9;
    place.altar_count = 1;
    place.num_runes = 0;
    place.rune_subst = -1;
    note_placed_map("level_vaults_key", place);
    place.pos = coord_def(50, 8);
    // The name is the same as before and only the position differs. The number in the key keeps
    // this entry from replacing the first.
    note_placed_map("level_vaults_key", place);

    const StoreHashTable& table = env.properties["level_vaults_key"].get_table();
    ASSERT_EQ(2, table.size());
    EXPECT_EQ("(12,30) (7,5) orient: 2 lev: 9 alt: 1 rune: 0 subst: -1",
              table["pond [1]"].get_string());
    EXPECT_EQ("(50,8) (7,5) orient: 2 lev: 9 alt: 1 rune: 0 subst: -1",
              table["pond [2]"].get_string());
}

TEST_F(FixupsTest, MonstersOnCellsTheyCannotLiveOnMoveOrGo)
{
    // Whether a monster can live on a cell depends on its kind, so the monster table has to be
    // filled first.
    init_monster_table();
    grd.init(DNGN_METAL_WALL);
    grd[42][30] = DNGN_FLOOR;
    grd[20][20] = DNGN_FLOOR;
    auto put = [](int slot, const coord_def& c)
    {
        menv[slot].type = MONS_RAT;
        menv[slot].move_to_pos(c);
    };
    // In the wall beside a floor cell two steps away: it moves there.
    put(0, coord_def(40, 30));
    // Walled in with nothing near: it goes, and so does what it carries.
    put(1, coord_def(10, 10));
    mitm[4].base_type = OBJ_GOLD;
    mitm[4].quantity = 5;
    // The link is made from both sides: the item names its holder, and the monster's inventory
    // names the item.
    mitm[4].set_holding_monster(1);
    menv[1].inv[0] = 4;
    // On floor already: it stays.
    put(2, coord_def(20, 20));

    rehome_uninhabitable_monsters();

    EXPECT_EQ(coord_def(42, 30), menv[0].pos());
    // The value 0 is the index of the monster, not an empty cell; that would be NON_MONSTER. The
    // monster's own position and the grid have to agree after the move.
    EXPECT_EQ(0, mgrd[42][30]);
    EXPECT_EQ(NON_MONSTER, mgrd[40][30]);
    // A type of -1 marks the slot as free, and its grid cell has to be released with it.
    EXPECT_EQ(-1, menv[1].type);
    EXPECT_EQ(NON_MONSTER, mgrd[10][10]);
    EXPECT_EQ(0, mitm[4].quantity);
    EXPECT_EQ(coord_def(20, 20), menv[2].pos());
}
