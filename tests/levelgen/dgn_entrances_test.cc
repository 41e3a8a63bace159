// The ways out of an ordinary level: the deep Dungeon's portals by depth,
// the Realm of Zot's entrance, branch stairs at their start depths, the
// level's shops with the bazaar slot, and the choice of a place's own map.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "config/options.h"
#include "foundation/string_utils.h"
#include "help/tutorial.h"
#include "item_rules/shopping.h"
#include "levelgen/dgn_entrances.h"
#include "levelgen/dgn_finish.h"
#include "map_list_fixture.h"
#include "map_test_fixture.h"
#include "world/branch.h"
#include "world/place.h"

namespace
{
// Every test starts with each shop slot unassigned and ends with the item table emptied, so
// neither shops nor items carry over from one test to the next.
class EntranceTest : public MapPlacementTest
{
protected:
    void SetUp() override
    {
        // The base set-up goes first, so the shop slots are emptied after whatever it does to env.
        MapPlacementTest::SetUp();
        for (shop_record& shop : env.shop)
            shop.type = SHOP_UNASSIGNED;
    }
    void TearDown() override
    {
        for (int i = 0; i < MAX_ITEMS; ++i)
            mitm[i].clear();
        MapPlacementTest::TearDown();
    }

    // Scans the whole grid, edges included, adding 1 for each cell equal to the feature.
    static int count_feature(int feat)
    {
        int n = 0;
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                n += grd[x][y] == feat;
        return n;
    }

    // Counts shop records, not entrances on the grid, so a test can hold the two counts against
    // each other.
    static int shops_built()
    {
        int n = 0;
        for (const shop_record& shop : env.shop)
            n += shop.type != SHOP_UNASSIGNED;
        return n;
    }

    // A fresh open level for the next try.
    void fresh_level()
    {
        // The player's branch and depth, the map list and the random state are left as they are,
        // so callers set those themselves and seed after this call.
        grd.init(DNGN_FLOOR);
        for (shop_record& shop : env.shop)
            shop.type = SHOP_UNASSIGNED;
        for (int i = 0; i < MAX_ITEMS; ++i)
            mitm[i].clear();
        clear_placed_maps();
    }

    map_list_scope scope;
};
} // namespace

TEST_F(EntranceTest, DeepDungeonPortalsByDepth)
{
    // How many of 12 seeds put each portal on the level.
    struct
    {
        int level;
        // Each figure is a number of seeds out of 12. The row {23, 12, 12, -1} asks for Hell and
        // Pandemonium on all twelve builds and for the Abyss on 1 to 11 of them.
        int hell, pan, abyss; // -1: some but not all
    } const cases[] = {
        {19, 0, 0, 0},    {20, 12, -1, -1}, {23, 12, 12, -1},
        {24, 12, -1, 12}, {26, 12, -1, -1}, {31, 0, -1, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(make_stringf("level %d", c.level));
        you.your_level = c.level;
        int hell = 0, pan = 0, abyss = 0;
        for (int seed = 0; seed < 12; ++seed)
        {
            fresh_level();
            seed_random(seed);
            place_branch_entrances(c.level, LEVEL_DUNGEON);
            // Comparing with 1 means that a level with two portals of a kind adds nothing, so a
            // total of 12 also rules out duplicates.
            hell += count_feature(DNGN_ENTER_HELL) == 1;
            pan += count_feature(DNGN_ENTER_PANDEMONIUM) == 1;
            abyss += count_feature(DNGN_ENTER_ABYSS) == 1;
        }
        // Naming std::pair in the first element fixes the type of the list; the other braces take
        // no part in the deduction and are converted to it.
        for (const auto& [want, got] : {std::pair{c.hell, hell}, {c.pan, pan}, {c.abyss, abyss}})
            if (want == -1)
            {
                EXPECT_GT(got, 0);
                EXPECT_LT(got, 12);
            }
            else
                EXPECT_EQ(got, want);
    }

    // Only Dungeon levels of the main Dungeon get them.
    fresh_level();
    you.your_level = 23;
    // Depth 23 had Pandemonium on all twelve seeds above, so a zero here can only come from the
    // kind of level.
    place_branch_entrances(23, LEVEL_LABYRINTH);
    EXPECT_EQ(count_feature(DNGN_ENTER_PANDEMONIUM), 0);
    you.branch = BRANCH_VAULTS;
    // The level kind is right again and only the branch differs. The grid needs no refresh, as the
    // check above found no such portal on it.
    place_branch_entrances(23, LEVEL_DUNGEON);
    EXPECT_EQ(count_feature(DNGN_ENTER_PANDEMONIUM), 0);
}

TEST_F(EntranceTest, LastDungeonLevelLeadsDownIntoZot)
{
    you.your_level = 26;
    grd[10][10] = DNGN_STONE_STAIRS_DOWN_I;
    grd[11][10] = DNGN_STONE_STAIRS_DOWN_III;
    grd[12][10] = DNGN_ESCAPE_HATCH_DOWN;
    grd[13][10] = DNGN_STONE_STAIRS_UP_II;
    grd[0][10] = DNGN_STONE_STAIRS_DOWN_II; // on the edge: left alone
    // Two kinds of stone stairs and a hatch lead down from inside the map; the stairs up and the
    // stairs on the edge are there to show what the conversion must skip.
    place_branch_entrances(26, LEVEL_DUNGEON);
    for (const int x : {10, 11, 12})
        EXPECT_EQ(grd[x][10], DNGN_ENTER_ZOT) << x;
    EXPECT_EQ(grd[13][10], DNGN_STONE_STAIRS_UP_II);
    EXPECT_EQ(grd[0][10], DNGN_STONE_STAIRS_DOWN_II);
    // The converted stairs and the branch's own entrance after them.
    EXPECT_EQ(count_feature(DNGN_ENTER_ZOT), 4);

    // Elsewhere the stairs stay.
    fresh_level();
    you.your_level = 25;
    grd[10][10] = DNGN_STONE_STAIRS_DOWN_I;
    place_branch_entrances(25, LEVEL_DUNGEON);
    EXPECT_EQ(grd[10][10], DNGN_STONE_STAIRS_DOWN_I);
    EXPECT_EQ(count_feature(DNGN_ENTER_ZOT), 0);
}

TEST_F(EntranceTest, BranchStairsStandAtTheirStartDepth)
{
    // The branch table outlives the test, so the start depths are kept and put back at the end.
    // Fixed values are needed because the rows below name exact depths.
    const int saved_orc = branches[BRANCH_ORCISH_MINES].start_depth;
    const int saved_elf = branches[BRANCH_ELVEN_HALLS].start_depth;
    branches[BRANCH_ORCISH_MINES].start_depth = 6;
    branches[BRANCH_ELVEN_HALLS].start_depth = 3;
    struct
    {
        branch_type branch;
        int depth;
        int orc, elf;
    } const cases[] = {
        {BRANCH_MAIN_DUNGEON, 6, 1, 0},
        {BRANCH_MAIN_DUNGEON, 5, 0, 0},
        {BRANCH_MAIN_DUNGEON, 3, 0, 0}, // the Elven Halls lie in the Mines
        {BRANCH_ORCISH_MINES, 3, 0, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(make_stringf("branch %d depth %d", c.branch, c.depth));
        fresh_level();
        you.branch = c.branch;
        // The rows give depths within their branch, while the placement call takes an absolute
        // depth, so each is converted first.
        you.your_level = branch_absolute_depth(c.branch, c.depth);
        place_branch_entrances(you.your_level, LEVEL_DUNGEON);
        EXPECT_EQ(count_feature(branches[BRANCH_ORCISH_MINES].entry_stairs), c.orc);
        EXPECT_EQ(count_feature(branches[BRANCH_ELVEN_HALLS].entry_stairs), c.elf);
    }
    // The checks in the loop are EXPECTs, which let the test run on after a failure, so the old
    // depths are put back in that case too.
    branches[BRANCH_ORCISH_MINES].start_depth = saved_orc;
    branches[BRANCH_ELVEN_HALLS].start_depth = saved_elf;
}

TEST_F(EntranceTest, BranchEntranceMapGoesByTheBranchAbbreviation)
{
    const int saved = branches[BRANCH_LAIR].start_depth;
    branches[BRANCH_LAIR].start_depth = 9;
    map_def entry = make_map("lair_way", MAP_FLOAT, rows({"...", ".O.", "..."}), "lair_entry");
    // The tag ties the map to the branch, and the range from 1 to 27 covers the depth used here.
    // Since your_level counts from 0, the value 8 below is depth 9, the start depth just set.
    entry.depths.push_back(depth_range(BRANCH_MAIN_DUNGEON, 1, 27));
    map_list.push_back(entry);
    you.your_level = 8;
    place_branch_entrances(8, LEVEL_DUNGEON);
    EXPECT_EQ(count_feature(branches[BRANCH_LAIR].entry_stairs), 1);
    ASSERT_FALSE(placed_maps.empty());
    // The stairs alone would not show where they came from, so the last placed map is checked by
    // name.
    EXPECT_EQ(placed_maps.back().map.name, "lair_way");
    branches[BRANCH_LAIR].start_depth = saved;
}

TEST_F(EntranceTest, ShopsByCountAndDepth)
{
    // A drawn count: none at all above level 3, up to five elsewhere.
    std::map<int, int> counts;
    for (int seed = 0; seed < 60; ++seed)
    {
        fresh_level();
        seed_random(seed);
        // A second argument of 0 has the number of shops drawn at random; a positive one fixes it,
        // as the call with 3 further down does.
        place_level_shops(2, 0);
        EXPECT_EQ(shops_built(), 0);
        EXPECT_EQ(count_feature(DNGN_ENTER_SHOP), 0);

        fresh_level();
        // The same seed serves both levels, so the two builds differ in depth alone.
        seed_random(seed);
        place_level_shops(5, 0);
        ++counts[shops_built()];
        // Two shops sharing one cell would leave fewer entrances than shop records and fail here.
        EXPECT_EQ(count_feature(DNGN_ENTER_SHOP), shops_built());
        for (const shop_record& shop : env.shop)
            if (shop.type != SHOP_UNASSIGNED)
            {
                EXPECT_EQ(grd(shop.pos), DNGN_ENTER_SHOP);
            }
    }
    EXPECT_GT(counts[0], 30);
    EXPECT_GT(counts[1], 0);
    // Reading counts[0] and counts[1] above adds those keys if they were absent, so the map is not
    // empty and rbegin() is valid; neither key can raise the highest one past 5.
    EXPECT_LE(counts.rbegin()->first, 5);

    // A given count is built as asked.
    fresh_level();
    // Level 1 is shallower than the level where a drawn count gave nothing, so the depth limit
    // does not hold for a given count.
    place_level_shops(1, 3);
    EXPECT_EQ(shops_built(), 3);

    // Without any floor the level takes no shop.
    fresh_level();
    grd.init(DNGN_ROCK_WALL);
    place_level_shops(8, 2);
    EXPECT_EQ(shops_built(), 0);
}

TEST_F(EntranceTest, ShopsStandWhereTheStairsLead)
{
    // A small room with the stairs and a large island without: every shop
    // goes to the room.
    for (int seed = 0; seed < 10; ++seed)
    {
        fresh_level();
        grd.init(DNGN_ROCK_WALL);
        for (int x = 5; x < 15; ++x)
            for (int y = 5; y < 15; ++y)
                grd[x][y] = DNGN_FLOOR;
        grd[6][6] = DNGN_STONE_STAIRS_DOWN_I;
        // The island has 55 * 60 = 3300 cells against 100 in the room. A choice among all floor
        // cells would put a shop in the room only about 3 times in 100, so four there on each seed
        // cannot be luck.
        for (int x = 20; x < 75; ++x)
            for (int y = 5; y < 65; ++y)
                grd[x][y] = DNGN_FLOOR;
        seed_random(seed);
        place_level_shops(8, 4);
        EXPECT_EQ(shops_built(), 4);
        for (const shop_record& shop : env.shop)
            if (shop.type != SHOP_UNASSIGNED)
            {
                // The room ends at x = 14 and the island begins at x = 20, so x alone tells them
                // apart.
                EXPECT_LT(shop.pos.x, 15) << "seed " << seed;
            }
    }
}

TEST_F(EntranceTest, BazaarSlotNeedsItsMap)
{
    // On level 26 one drawn slot in four may become the bazaar portal.
    map_def portal = make_map("bzr_way", MAP_FLOAT, rows({"...", ".O.", "..."}), "bzr_entry");
    portal.depths.push_back(depth_range(BRANCH_MAIN_DUNGEON, 1, 27));
    you.your_level = 26;
    int portals = 0;
    for (int seed = 0; seed < 120; ++seed)
    {
        // The portal map was added in the round before and has to go, or the first build of this
        // round would already find it.
        map_list.clear();
        fresh_level();
        seed_random(seed);
        place_level_shops(26, 0);
        const int shops_without = shops_built();
        EXPECT_EQ(count_feature(DNGN_ENTER_PORTAL_VAULT), 0);

        map_list.push_back(portal);
        fresh_level();
        // Seeding alike makes both builds start from the same draws, so a difference between them
        // comes from the map list; without this the shop counts could not be compared.
        seed_random(seed);
        place_level_shops(26, 0);
        const int found = count_feature(DNGN_ENTER_PORTAL_VAULT);
        EXPECT_LE(found, 1);
        portals += found;
        // The slot that took the portal built no shop either way.
        EXPECT_EQ(shops_built(), shops_without) << seed;
    }
    EXPECT_GT(portals, 0);
}

TEST_F(EntranceTest, PlaceMapsAndTheFirstLevelsEntryMap)
{
    map_def here = make_map("d4_place", MAP_ENCOMPASS, block(80, 70));
    level_id d4;
    d4.branch = BRANCH_MAIN_DUNGEON;
    d4.depth = 4;
    here.place = d4;
    map_def entry = make_map("arrival", MAP_FLOAT, block(3, 3), "entry");
    map_list = {here, entry};

    struct
    {
        int level;
        int events_left;
        // The place map is for depth 4, which is your_level 3. The arrival map needs level 0 with
        // no tutorial events left: with 5 left the same level gets none.
        const char* expected; // "" for none
    } const cases[] = {{3, 0, "d4_place"}, {0, 0, "arrival"}, {0, 5, ""}, {5, 0, ""}};
    for (const auto& c : cases)
    {
        you.your_level = c.level;
        options.tutorial.events_left = c.events_left;
        const map_def* map = choose_place_vault();
        // A null result is turned into an empty name, so "no map" can be compared like the others.
        EXPECT_EQ(map ? map->name : "", c.expected) << c.level;
    }
    options.tutorial.events_left = 0;

    // An encompassing map keeps the rest off the level unless it is an extra.
    can_create_vault = true;
    EXPECT_TRUE(note_place_vault_result(true, &map_list[0]));
    EXPECT_FALSE(can_create_vault);
    // The flag was cleared by the call above and must be true again, or the check after the extra
    // map would prove nothing.
    can_create_vault = true;
    map_list[0].tags = " extra ";
    EXPECT_TRUE(note_place_vault_result(true, &map_list[0]));
    EXPECT_TRUE(can_create_vault);
    level_vetoed = false;
    // A failed placement returns false and vetoes the level, whichever map it was.
    EXPECT_FALSE(note_place_vault_result(false, &map_list[1]));
    EXPECT_TRUE(level_vetoed);
    // The veto is global state, so it is taken back before the test ends.
    level_vetoed = false;
}

TEST_F(EntranceTest, WholeDeepLevelsCarryTheirPortalsAndMonsters)
{
    struct
    {
        int level;
        int always; // the portal every build of the level has
    } const cases[] = {{23, DNGN_ENTER_PANDEMONIUM}, {24, DNGN_ENTER_ABYSS}, {26, DNGN_ENTER_ZOT}};
    for (const auto& c : cases)
        for (int seed = 0; seed < 3; ++seed)
        {
            SCOPED_TRACE(make_stringf("level %d seed %d", c.level, seed));
            you.your_level = c.level;
            seed_random(seed);
            // If the build fails, the counts below would mean nothing, so the test stops here.
            ASSERT_TRUE(generate_level(c.level, LEVEL_DUNGEON));
            // Several are allowed, because on level 26 each converted staircase is a Zot entrance
            // too.
            EXPECT_GE(count_feature(c.always), 1);
            EXPECT_EQ(count_feature(DNGN_ENTER_HELL), 1);
            EXPECT_GT(monsters_on_level(), 0);
        }
}
