/*
 * Tests the builders that carve caves and pour pools, rivers, lakes and swamps into a level. They
 * work on shared globals: cells go to grd, notes to dgn_Build_Method, dgn_Layout_Type or the
 * extras list in env.properties, and a failed cave sets level_vetoed. CavesTest therefore prepares
 * a small level by hand, calls one builder and reads those globals back. CaveLevelsTest instead
 * runs generate_level with the shipped maps and reads the notes stored with the level. As the
 * results are random, the checks use fixed seeds, bounds and shares, not exact maps.
 */
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include <memory>

#include <gtest/gtest.h>

#include "foundation/store.h"
#include "foundation/string_utils.h"
#include "levelgen/dgn_caves.h"
#include "levelgen/dgn_grid.h"
#include "levelgen_fixture.h"
#include "shipped_maps_fixture.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/mapmark.h"
#include "world/place.h"

using CavesTest = LevelgenTest;

// The upper bounds of the box helpers are exclusive, so GXM and GYM take in the last column and
// row.
static int count_all(int feat) { return count_feature_in_box(0, 0, GXM, GYM, feat); }

// Returns an empty list when the level has no extras entry, which lets a test tell that a builder
// wrote no note.
static std::vector<std::string> level_extras()
{
    std::vector<std::string> out;
    if (!env.properties.exists("level_extras_key"))
        return out;
    StoreVector& extras = env.properties["level_extras_key"].get_vector();
    for (int i = 0; i < extras.size(); ++i)
        out.push_back(extras[i].get_string());
    return out;
}

// A fresh extras list, as an attempt starts.
static void reset_extras()
{
    // Notes of an earlier builder have to go first, or the tests that expect exactly one note
    // would count them too.
    env.properties.erase("level_extras_key");
    env.properties["level_extras_key"].new_vector(SV_STR).set_max_size(VEC_MAX_SIZE);
}

// An unseeded cave places its own six stairs in solid rock and grows from them, so each stair must
// be there once and the floor must spread out around them.
TEST_F(CavesTest, CaveGrowsFromItsStairSeedsInsideTheBorder)
{
    for (branch_type branch : {BRANCH_ORCISH_MINES, BRANCH_SLIME_PITS})
        for (int seed = 0; seed < 20; ++seed)
        {
            SCOPED_TRACE(testing::Message() << "branch " << branch << " seed " << seed);
            seed_random(seed);
            you.branch = branch;
            // The build note is compared as a whole, so nothing may be left over from the previous
            // seed.
            reset_level_state();
            solid_rock();
            spotty_level(false, 300, false);
            ASSERT_FALSE(level_vetoed);
            EXPECT_EQ(" spotty_level [300]", dgn_Build_Method);
            EXPECT_EQ("caves", dgn_Layout_Type);
            EXPECT_EQ(0, count_all(DNGN_ESCAPE_HATCH_DOWN));
            for (int f :
                 {DNGN_STONE_STAIRS_DOWN_I, DNGN_STONE_STAIRS_DOWN_II, DNGN_STONE_STAIRS_DOWN_III,
                  DNGN_STONE_STAIRS_UP_I, DNGN_STONE_STAIRS_UP_II, DNGN_STONE_STAIRS_UP_III})
            {
                EXPECT_EQ(1, count_all(f)) << "feature " << f;
            }
            // Outside the Slime Pits the first up stair is the first down
            // stair's east neighbour (an overwrite by a later seed aside).
            if (branch != BRANCH_SLIME_PITS)
            {
                int beside = 0;
                // Stops one column early because the test looks at x + 1.
                for (int x = 0; x + 1 < GXM; ++x)
                    for (int y = 0; y < GYM; ++y)
                        beside += grd[x][y] == DNGN_STONE_STAIRS_DOWN_I
                                  && grd[x + 1][y] == DNGN_STONE_STAIRS_UP_I;
                EXPECT_EQ(1, beside);
            }
            EXPECT_GT(count_all(DNGN_FLOOR), 300);
            // Growth reaches one cell past the draw area 4..75 x 4..65.
            EXPECT_EQ(0, count_antifeature_in_box(0, 0, GXM, 3, DNGN_ROCK_WALL));
            // 65 + 1 = 66 is the last row growth can reach, so rock is required from row 67 on,
            // and in the same way from column 77. On the low side 4 - 1 = 3 leaves rows and
            // columns 0 to 2.
            EXPECT_EQ(0, count_antifeature_in_box(0, 67, GXM, GYM, DNGN_ROCK_WALL));
            EXPECT_EQ(0, count_antifeature_in_box(0, 0, 3, GYM, DNGN_ROCK_WALL));
            EXPECT_EQ(0, count_antifeature_in_box(77, 0, GXM, GYM, DNGN_ROCK_WALL));
        }
}

TEST_F(CavesTest, LayoutTypeAndBuildNoteFollowTheArguments)
{
    struct row
    {
        const char* before;
        bool seeded;
        int iterations;
        bool boxy;
        const char* note;
        const char* after;
    };
    // With no earlier layout type, 100 iterations or more give "caves" and fewer give "spotty".
    // "basic" becomes "basic_spotty", and the other types end as "open". The last row is still
    // "spotty" although at least 200 steps are drawn, so the choice follows the argument. That row
    // must stay last, since the floor count after the loop looks at the level it leaves behind.
    // The spelling "seeeded" is part of the note and has to match.
    const row rows[] = {
        {"", false, 100, false, " spotty_level [100]", "caves"},
        {"", false, 99, false, " spotty_level [99]", "spotty"},
        {"basic", true, 20, false, " spotty_level [20 seeeded]", "basic_spotty"},
        {"cross", false, 500, true, " spotty_level [500 boxy]", "open"},
        {"open", true, 10, true, " spotty_level [10 seeeded boxy]", "open"},
        // 0 is what the note keeps; the real count is drawn afterwards.
        {"", true, 0, true, " spotty_level [0 seeeded boxy]", "spotty"},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.note);
        reset_level_state();
        solid_rock();
        // Gives the seeded rows an open cell to grow from. Without one the cave vetoes the level,
        // as the next test shows.
        grd[40][35] = DNGN_FLOOR;
        dgn_Layout_Type = r.before;
        spotty_level(r.seeded, r.iterations, r.boxy);
        EXPECT_FALSE(level_vetoed);
        EXPECT_EQ(r.note, dgn_Build_Method);
        EXPECT_EQ(r.after, dgn_Layout_Type);
    }
    // The drawn count, at least 200 boxy steps, opens far more than the
    // seed cell.
    EXPECT_GT(count_all(DNGN_FLOOR), 150);
}

TEST_F(CavesTest, SeededCaveWithNothingOpenVetoesAndLeavesTheRock)
{
    solid_rock();
    // A seeded cave adds no stairs of its own, so in solid rock it has no starting point. It must
    // veto without having changed a cell.
    spotty_level(true, 50, false);
    EXPECT_TRUE(level_vetoed);
    EXPECT_EQ(0, count_antifeature_in_box(0, 0, GXM, GYM, DNGN_ROCK_WALL));
}

TEST_F(CavesTest, PoolsFillOnlyFloorAndCountTheirNote)
{
    reset_extras();
    // Leaves a ring of rock one cell wide around the floor, which is counted below as two full
    // rows and two columns without their corners.
    floor_box(1, 1, GXM - 2, GYM - 2);
    grd[30][30] = DNGN_STONE_STAIRS_DOWN_I;
    many_pools(DNGN_DEEP_WATER);

    const std::vector<std::string> extras = level_extras();
    ASSERT_EQ(1u, extras.size());
    int liquid = 0, pools = 0;
    // The note holds the number of the liquid's feature and then the count of pools. Both must be
    // read before either value is checked.
    ASSERT_EQ(2, sscanf(extras[0].c_str(), "many pools [%d %d]", &liquid, &pools)) << extras[0];
    EXPECT_EQ(DNGN_DEEP_WATER, liquid);
    EXPECT_GE(pools, 20);
    EXPECT_LE(pools, 28);
    EXPECT_GT(count_all(DNGN_DEEP_WATER), 100);
    EXPECT_EQ(DNGN_STONE_STAIRS_DOWN_I, grd[30][30]);
    // Pools stay inside their boxes: the outer rock ring is untouched.
    EXPECT_EQ(2 * GXM + 2 * (GYM - 2), count_all(DNGN_ROCK_WALL));
    // Everything inside the ring is floor or deep water except the stair at 30,30, hence the final
    // - 1. Any other feature poured by mistake would make the sum too small.
    EXPECT_EQ(GXM * GYM - 2 * GXM - 2 * (GYM - 2) - 1,
              count_all(DNGN_FLOOR) + count_all(DNGN_DEEP_WATER));
}

TEST_F(CavesTest, PoolsGiveUpWhenNoBoxIsAllFloor)
{
    reset_extras();
    solid_rock();
    // A pool needs a box that is all floor, and here there is none. The call has to give up
    // instead of trying forever, and it still writes its note.
    many_pools(DNGN_DEEP_WATER);
    EXPECT_EQ(0, count_antifeature_in_box(0, 0, GXM, GYM, DNGN_ROCK_WALL));
    EXPECT_EQ(1u, level_extras().size());
}

TEST_F(CavesTest, PoolLiquidDependsOnTheBranch)
{
    struct row
    {
        branch_type branch;
        int asked;
        int noted;
        int poured;
    };
    // The liquid can change at two points. Cocytus and Gehenna swap it before the note is written,
    // so the note names the new one. The Crypt and the Tomb turn lava into shallow water only when
    // pouring, so their note still says lava. Deep water stays as it is in the Tomb.
    const row rows[] = {
        {BRANCH_MAIN_DUNGEON, DNGN_LAVA, DNGN_LAVA, DNGN_LAVA},
        {BRANCH_COCYTUS, DNGN_LAVA, DNGN_DEEP_WATER, DNGN_DEEP_WATER},
        {BRANCH_GEHENNA, DNGN_DEEP_WATER, DNGN_LAVA, DNGN_LAVA},
        {BRANCH_CRYPT, DNGN_LAVA, DNGN_LAVA, DNGN_SHALLOW_WATER},
        {BRANCH_TOMB, DNGN_LAVA, DNGN_LAVA, DNGN_SHALLOW_WATER},
        {BRANCH_TOMB, DNGN_DEEP_WATER, DNGN_DEEP_WATER, DNGN_DEEP_WATER},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(testing::Message() << "branch " << r.branch << " liquid " << r.asked);
        reset_level();
        reset_extras();
        you.branch = r.branch;
        floor_box(1, 1, GXM - 2, GYM - 2);
        many_pools(r.asked);
        ASSERT_EQ(1u, level_extras().size());
        // Position 0 means the note starts with this text. The count of pools after it is random
        // and left out.
        EXPECT_EQ(0u, level_extras()[0].find(make_stringf("many pools [%d ", r.noted)));
        EXPECT_GT(count_all(r.poured), 100);
    }
}

// A floor level whose column 40 holds, row by row, what no river or lake
// may flood, and whose column 30 holds a marker on every row.
static void protected_column_level()
{
    grd.init(DNGN_FLOOR);
    for (int y = 0; y < GYM; ++y)
    {
        // The six kinds repeat down the whole column, so a river or lake meets several of them
        // whichever rows it takes.
        switch (y % 6)
        {
        case 0:
            grd[40][y] = DNGN_STONE_STAIRS_DOWN_II;
            break;
        case 1:
            grd[40][y] = DNGN_ENTER_SHOP;
            break;
        case 2:
            grd[40][y] = DNGN_EXIT_HELL;
            break;
        case 3:
            grd[40][y] = DNGN_ENTER_PORTAL_VAULT;
            break;
        case 4:
            // This cell and the item cell below stay plain floor. Only the entry in mgrd or igrd
            // protects them, so a builder that looked at the feature alone would flood them.
            mgrd[40][y] = 7;
            break;
        default:
            igrd[40][y] = 3;
            break;
        }
        // The marker sits on floor that may be flooded, so the test can see whether flooding a
        // cell also removes its marker.
        env.markers.add_marker(new map_feature_marker(coord_def(30, y), DNGN_FLOOR));
    }
}

TEST_F(CavesTest, RiversAndLakesSpareProtectedCellsAndDropMarkers)
{
    struct row
    {
        const char* name;
        void (*build)(int);
        const char* note;
    };
    // Both builders run through the same checks by function pointer. The number in the note is
    // that of the liquid's feature, here lava.
    const row rows[] = {{"river", build_river, "river [61]"}, {"lake", build_lake, "lake [61]"}};
    for (const row& r : rows)
    {
        int flooded_markers = 0;
        for (int seed = 0; seed < 40; ++seed)
        {
            SCOPED_TRACE(testing::Message() << r.name << " seed " << seed);
            seed_random(seed);
            reset_level();
            reset_extras();
            protected_column_level();
            r.build(DNGN_LAVA);
            // Comparing the whole list also proves that the builder left one note and no more.
            ASSERT_EQ(std::vector<std::string>{r.note}, level_extras());
            ASSERT_GT(count_all(DNGN_LAVA), 20);
            for (int y = 0; y < GYM; ++y)
            {
                ASSERT_NE(DNGN_LAVA, grd[40][y]) << "row " << y;
                const bool marked = env.markers.find_marker(coord_def(30, y)) != nullptr;
                // Works in both directions: a flooded cell must have lost its marker, and a dry
                // one must have kept it.
                ASSERT_EQ(grd[30][y] != DNGN_LAVA, marked) << "row " << y;
                flooded_markers += !marked;
            }
            // Nothing outside the flooding rows and columns.
            EXPECT_EQ(0, count_feature_in_box(0, 0, GXM, 5, DNGN_LAVA));
            // Together the four boxes limit lava to rows 5 to 65 and columns 5 to 75.
            EXPECT_EQ(0, count_feature_in_box(0, 66, GXM, GYM, DNGN_LAVA));
            EXPECT_EQ(0, count_feature_in_box(0, 0, 5, GYM, DNGN_LAVA));
            EXPECT_EQ(0, count_feature_in_box(76, 0, GXM, GYM, DNGN_LAVA));
        }
        // Without this the marker check could pass with no flood ever reaching column 30.
        EXPECT_GT(flooded_markers, 0) << r.name;
    }
}

TEST_F(CavesTest, NarrowDeepRiverMixesInShallowWater)
{
    bool mixed = false;
    // The mixture is left to chance, so up to 40 seeds are tried, and the loop ends at the first
    // level that has both depths.
    for (int seed = 0; seed < 40 && !mixed; ++seed)
    {
        seed_random(seed);
        reset_level();
        grd.init(DNGN_FLOOR);
        build_river(DNGN_DEEP_WATER);
        mixed = count_all(DNGN_SHALLOW_WATER) > 0 && count_all(DNGN_DEEP_WATER) > 0;
    }
    EXPECT_TRUE(mixed);
}

TEST_F(CavesTest, NoRiverOrLakeInTheCryptAndTheTomb)
{
    for (branch_type branch : {BRANCH_CRYPT, BRANCH_TOMB})
    {
        reset_extras();
        you.branch = branch;
        grd.init(DNGN_FLOOR);
        build_river(DNGN_DEEP_WATER);
        build_lake(DNGN_DEEP_WATER);
        EXPECT_EQ(GXM * GYM, count_all(DNGN_FLOOR)) << branch;
        // No note either: the builders must stop before they record anything. many_pools differs,
        // as it still pours in these two branches.
        EXPECT_TRUE(level_extras().empty()) << branch;
    }
}

TEST_F(CavesTest, SwampTurnsUnmaskedDoorsFloorAndRockWaterByChance)
{
    solid_rock();
    floor_box(5, 5, 39, 64);
    for (int y = 5; y < 65; y += 2)
        grd[20][y] = y % 4 ? DNGN_CLOSED_DOOR : DNGN_SECRET_DOOR;
    // A map in the corner keeps its cells.
    for (int x = 60; x < 75; ++x)
        for (int y = 50; y < 65; ++y)
        {
            // Doors and floor alternate under the mask because swamp_level would change both
            // elsewhere. Any change in this corner means the mask was ignored.
            map_mask[x][y] = MMT_VAULT;
            grd[x][y] = (x + y) % 2 ? DNGN_CLOSED_DOOR : DNGN_FLOOR;
        }
    // swamp_level changes grd in place, so this copy is the only record of what each cell was.
    const feature_grid before = grd;

    swamp_level();
    EXPECT_EQ(" swamp", dgn_Build_Method);
    EXPECT_EQ("swamp", dgn_Layout_Type);

    int floor = 0, shallow_on_floor = 0, rock = 0, deep = 0, shallow_on_rock = 0;
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            // The swamp covers columns 5 to 74 and rows 5 to 64. Cells beyond that must stay as
            // they were, just like the masked ones.
            const bool inside = x >= 5 && x < 75 && y >= 5 && y < 65;
            if (!inside || map_mask[x][y])
            {
                ASSERT_EQ(before[x][y], grd[x][y]) << x << "," << y;
                continue;
            }
            ASSERT_NE(DNGN_CLOSED_DOOR, grd[x][y]);
            ASSERT_NE(DNGN_SECRET_DOOR, grd[x][y]);
            // Cells are grouped by what they were before, since rock and open cells have different
            // odds. Former doors count with the floor.
            if (before[x][y] == DNGN_ROCK_WALL)
            {
                rock += grd[x][y] == DNGN_ROCK_WALL;
                deep += grd[x][y] == DNGN_DEEP_WATER;
                shallow_on_rock += grd[x][y] == DNGN_SHALLOW_WATER;
            }
            else
            {
                floor += grd[x][y] == DNGN_FLOOR;
                shallow_on_floor += grd[x][y] == DNGN_SHALLOW_WATER;
            }
        }
    // Floor: one in three shallow. Rock: 1/6 stays, 2/6 deep, 3/6 shallow.
    const double on_floor = floor + shallow_on_floor;
    // With roughly 2000 cells in each group, chance moves these shares by about 0.01, so 0.05
    // leaves ample room while a wrong ratio still fails.
    EXPECT_NEAR(1.0 / 3, shallow_on_floor / on_floor, 0.05);
    const double on_rock = rock + deep + shallow_on_rock;
    EXPECT_NEAR(1.0 / 6, rock / on_rock, 0.05);
    EXPECT_NEAR(2.0 / 6, deep / on_rock, 0.05);
    EXPECT_NEAR(3.0 / 6, shallow_on_rock / on_rock, 0.05);
}

// Whole levels of the branches whose layouts grow caves or pour water.
class CaveLevelsTest : public LevelgenTest
{
protected:
    // Whole levels are built with the maps the game ships.
    void SetUp() override
    {
        LevelgenTest::SetUp();
        prepare_tables();
        maps = std::make_unique<shipped_maps_scope>();
    }
    // Undoes SetUp() in reverse order. Left to the destructor, the maps scope would outlive the
    // base fixture's teardown.
    void TearDown() override
    {
        maps.reset();
        LevelgenTest::TearDown();
    }
    std::unique_ptr<shipped_maps_scope> maps;

    // Builds the level at the depth of the branch; its build note and
    // layout type.
    static std::pair<std::string, std::string> build(branch_type branch, int depth, int seed)
    {
        you.branch = branch;
        // your_level counts from the top of the dungeon, not of the branch, so the depth is added
        // to the branch's own start.
        you.your_level = branch_absolute_depth(branch, 0) + depth;
        seed_random(seed);
        // EXPECT and not ASSERT, because the ASSERT macros work only in functions that return
        // void.
        EXPECT_TRUE(generate_level(you.your_level, LEVEL_DUNGEON));
        return {env.properties["build_method_key"].get_string(),
                env.properties["layout_type_key"].get_string()};
    }
};

TEST_F(CaveLevelsTest, MinesAreCavesAndTheLairSometimes)
{
    for (int depth = 1; depth <= branches[BRANCH_ORCISH_MINES].depth; ++depth)
        for (int seed = 0; seed < 3; ++seed)
        {
            const auto built = build(BRANCH_ORCISH_MINES, depth, 50 + seed);
            // A level taken whole from a map has no cave note to check.
            if (built.first.find("random_map_for_place") != std::string::npos)
                continue;
            // The stored note begins with the name itself, without the leading space seen in
            // dgn_Build_Method.
            EXPECT_EQ(0u, built.first.find("spotty_level [")) << built.first;
            EXPECT_EQ("caves", built.second) << built.first;
        }

    std::set<std::string> lair_types;
    // 24 seeds visit the depths 1 to 8 three times each. Caves must turn up among them, and at
    // least one other layout type too.
    for (int seed = 0; seed < 24; ++seed)
        lair_types.insert(build(BRANCH_LAIR, 1 + seed % 8, 300 + seed).second);
    EXPECT_TRUE(lair_types.count("caves"));
    EXPECT_GE(lair_types.size(), 2u);
}

TEST_F(CaveLevelsTest, SwampLevelsAreSwampAndDisHasMetalWalls)
{
    for (int seed = 0; seed < 4; ++seed)
    {
        const auto built = build(BRANCH_SWAMP, 1 + seed, 700 + seed);
        EXPECT_EQ("swamp", built.second) << built.first;
        EXPECT_NE(std::string::npos, built.first.find(" swamp")) << built.first;
        EXPECT_GT(count_all(DNGN_SHALLOW_WATER), 100);
        EXPECT_GT(count_all(DNGN_DEEP_WATER), 100);
    }
    for (int seed = 0; seed < 3; ++seed)
    {
        build(BRANCH_DIS, 1 + seed, 800 + seed);
        EXPECT_GT(count_all(DNGN_METAL_WALL), 100);
    }
}

TEST_F(CaveLevelsTest, GehennaBasicLevelsGetLava)
{
    int basic = 0;
    for (int seed = 0; seed < 8; ++seed)
    {
        const auto built = build(BRANCH_GEHENNA, 1 + seed % 7, 900 + seed);
        // Only levels whose note starts with the six characters "basic " are examined. The final
        // count makes sure the loop didn't skip them all.
        if (built.first.compare(0, 6, "basic ") != 0)
            continue;
        ++basic;
        // Pools come instead one time in ten.
        bool lava = false;
        // One of the three notes is enough. For pools just the first 14 characters are compared,
        // up to the lava number, because the count after them varies.
        for (const std::string& extra : level_extras())
            lava |= extra == "river [61]" || extra == "lake [61]"
                    || extra.compare(0, 14, "many pools [61") == 0;
        EXPECT_TRUE(lava) << built.first;
        EXPECT_GT(count_all(DNGN_LAVA), 0);
    }
    EXPECT_GT(basic, 0);
}
