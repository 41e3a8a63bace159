// The population steps of a new level: which places get random monsters,
// uniques and liquid creatures, the Crypt's skulls, the loot pile of the
// Labyrinth, items from map specifications with the terrain under them,
// traps on given cells and the items of a small box.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "foundation/string_utils.h"
#include "item_rules/makeitem.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "levelgen/dgn_finish.h"
#include "levelgen/dgn_population.h"
#include "levelgen/item_spec.h"
#include "monsters/mon-util.h"
#include "monsters/monster_type.h"
#include "placement_fixture.h"
#include "world/branch.h"
#include "world/place.h"

namespace
{
// Runs the population steps directly on the level that PlacementTest sets up. The monster tests
// paint liquid with pool where they need it, seed the generator, call a step and read the monster
// slots back; the item tests do the same with the item slots. The record of uniques already placed
// lives in you and is not part of the level, so it carries over from one generated level to the
// next within a test.
class BuilderPopulationTest : public PlacementTest
{
protected:
    void SetUp() override
    {
        // The base class goes first here and last in TearDown, so the record of uniques is saved
        // and given back while the base fixture is in force.
        PlacementTest::SetUp();
        saved_uniques = you.uniques_placed;
        you.uniques_placed.init(false);
    }
    void TearDown() override
    {
        you.uniques_placed = saved_uniques;
        PlacementTest::TearDown();
    }

    // Fills a w x h block from (x, y) with the feature.
    static void pool(int x, int y, int w, int h, dungeon_feature_type feat)
    {
        // There is no bounds check, so the caller must keep the block inside the grid.
        for (int i = x; i < x + w; ++i)
            for (int j = y; j < y + h; ++j)
                grd[i][j] = feat;
    }

    // The types of every monster on the level, in slot order.
    static std::vector<int> monster_types()
    {
        std::vector<int> types;
        // A type of -1 marks an empty slot.
        for (const monsters& mon : menv)
            if (mon.type != -1)
                types.push_back(mon.type);
        return types;
    }

    static void clear_items()
    {
        // Empties all slots, including those of items on other cells, so that a following count
        // starts from zero.
        for (int i = 0; i < MAX_ITEMS; ++i)
            mitm[i].clear();
    }

    // The items lying on the cell.
    static std::vector<int> items_at(const coord_def& where)
    {
        std::vector<int> found;
        // The validity test comes first because an unused slot has a position too, which could
        // match by chance.
        for (int i = 0; i < MAX_ITEMS; ++i)
            if (is_valid_item(mitm[i]) && mitm[i].pos == where)
                found.push_back(i);
        return found;
    }

    static int valid_items()
    {
        // Counts items anywhere on the level. Compared with the size of items_at, it shows whether
        // something landed on another cell.
        int n = 0;
        for (int i = 0; i < MAX_ITEMS; ++i)
            n += is_valid_item(mitm[i]);
        return n;
    }

    FixedVector<bool, NUM_MONSTER_TYPES> saved_uniques;
};

// What deep water may bring in outside the special branches. The Swamp and Cocytus have sets of
// their own in the test for branches.
const std::set<int> water_types = {MONS_BIG_FISH, MONS_GIANT_GOLDFISH, MONS_ELECTRICAL_EEL,
                                   MONS_JELLYFISH, MONS_WATER_ELEMENTAL};
const std::set<int> lava_types = {MONS_LAVA_WORM, MONS_LAVA_FISH, MONS_LAVA_SNAKE, MONS_SALAMANDER};
} // namespace

TEST_F(BuilderPopulationTest, PandemoniumAndTempleGetNothingNotEvenSwimmers)
{
    // 300 cells are far more than the fifty that swimmers need, so an empty level is due to the
    // level type or the branch and not to a lack of water.
    pool(10, 10, 30, 10, DNGN_DEEP_WATER);
    struct
    {
        branch_type branch;
        int level_type;
    } const cases[] = {{BRANCH_MAIN_DUNGEON, LEVEL_PANDEMONIUM},
                       {BRANCH_ECUMENICAL_TEMPLE, LEVEL_DUNGEON}};
    for (const auto& c : cases)
    {
        you.branch = c.branch;
        you.level_type = static_cast<level_kind_type>(c.level_type);
        for (int seed = 0; seed < 10; ++seed)
        {
            seed_random(seed);
            // Ten random monsters are asked for, so this also shows that the request itself is
            // turned down.
            place_builder_monsters(8, c.level_type, 10);
            EXPECT_EQ(monsters_on_level(), 0) << c.branch << " seed " << seed;
        }
    }
}

TEST_F(BuilderPopulationTest, RandomMonstersSleepAndComeInTheirCount)
{
    you.your_level = 4;
    seed_random(3);
    // The last argument is the number of random monsters wanted.
    place_builder_monsters(4, LEVEL_DUNGEON, 6);
    // Bands may add followers; uniques and swimmers need more than this level.
    EXPECT_GE(monsters_on_level(), 6);
    for (const monsters& mon : menv)
        if (mon.type != -1)
        {
            EXPECT_EQ(mon.behaviour, BEH_SLEEP) << mon.type;
        }
}

TEST_F(BuilderPopulationTest, AbyssGetsOnlyTheCreaturesOfItsWater)
{
    you.level_type = LEVEL_ABYSS;
    seed_random(1);
    // With a count of 0 no random monsters are asked for, and on dry floor the Abyss stays empty.
    // Later tests use the same call to watch the liquid creatures by themselves.
    place_builder_monsters(20, LEVEL_ABYSS, 0);
    EXPECT_EQ(monsters_on_level(), 0);

    // 200 cells of water are the only change from the call above, so whatever appears now comes
    // from the water.
    pool(10, 10, 20, 10, DNGN_DEEP_WATER);
    int total = 0;
    for (int seed = 0; seed < 10; ++seed)
    {
        reset_level_monsters();
        seed_random(seed);
        place_builder_monsters(20, LEVEL_ABYSS, 0);
        for (const int type : monster_types())
            EXPECT_TRUE(water_types.count(type)) << type;
        // Summed over the seeds, because a single level may draw no creatures at all.
        total += monsters_on_level();
    }
    EXPECT_GT(total, 0);
}

TEST_F(BuilderPopulationTest, LiquidCreaturesNeedFiftyCellsAndComeAtMostFifteen)
{
    // 49 or 50 lava cells on levels 6 and 7.
    struct
    {
        int cells, level;
        bool creatures;
    } const cases[] = {{50, 7, true}, {49, 7, false}, {50, 6, false}};
    // Each refused case differs from the accepted one in a single value: one cell fewer, or one
    // level higher up.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(make_stringf("%d lava cells on level %d", c.cells, c.level));
        // Removes the lava of the case before, which would otherwise add to the cell count.
        grd.init(DNGN_FLOOR);
        pool(10, 10, 10, 4, DNGN_LAVA);
        // The block above gives 10 x 4 = 40 cells and this row the rest: 10 cells for 50, 9 cells
        // for 49.
        pool(10, 14, c.cells - 40, 1, DNGN_LAVA);
        int total = 0;
        for (int seed = 0; seed < 12; ++seed)
        {
            reset_level_monsters();
            seed_random(seed);
            place_builder_monsters(c.level, LEVEL_ABYSS, 0);
            for (const int type : monster_types())
                EXPECT_TRUE(lava_types.count(type)) << type;
            total += monsters_on_level();
        }
        // An accepted case needs a creature on at least one of the twelve seeds, a refused one
        // must stay empty on all of them.
        EXPECT_EQ(c.creatures, total > 0) << total;
    }

    // A whole sea: the draw far above 15 is cut to 15.
    grd.init(DNGN_FLOOR);
    // 78 x 30 = 2340 cells.
    pool(1, 1, 78, 30, DNGN_DEEP_WATER);
    // Keeps the fullest level seen. No level may pass 15 and at least one must reach it, so a cap
    // that is too low fails as well as one that is too high.
    int most = 0;
    for (int seed = 0; seed < 6; ++seed)
    {
        reset_level_monsters();
        seed_random(seed);
        place_builder_monsters(5, LEVEL_ABYSS, 0);
        EXPECT_LE(monsters_on_level(), 15);
        most = std::max(most, monsters_on_level());
    }
    EXPECT_EQ(most, 15);
}

TEST_F(BuilderPopulationTest, BranchSwimmersFollowTheBranch)
{
    pool(5, 5, 60, 20, DNGN_DEEP_WATER);
    // The sets differ at both ends: the Swamp has worms but no elementals, Cocytus has elementals
    // but no worms.
    struct
    {
        branch_type branch;
        std::set<int> allowed;
    } const cases[] = {
        {BRANCH_SWAMP,
         {MONS_SWAMP_WORM, MONS_BIG_FISH, MONS_GIANT_GOLDFISH, MONS_ELECTRICAL_EEL,
          MONS_JELLYFISH}},
        {BRANCH_COCYTUS,
         {MONS_BIG_FISH, MONS_GIANT_GOLDFISH, MONS_ELECTRICAL_EEL, MONS_JELLYFISH,
          MONS_WATER_ELEMENTAL}},
    };
    for (const auto& c : cases)
    {
        you.branch = c.branch;
        // The depth within the branch is turned into the absolute level number that both you and
        // the builder call use.
        you.your_level = branch_absolute_depth(c.branch, 2);
        // Collected over all eight seeds, since one level need not show each type.
        std::set<int> seen;
        for (int seed = 0; seed < 8; ++seed)
        {
            reset_level_monsters();
            seed_random(seed);
            place_builder_monsters(you.your_level, LEVEL_ABYSS, 0);
            for (const int type : monster_types())
            {
                EXPECT_TRUE(c.allowed.count(type)) << c.branch << ": " << type;
                seen.insert(type);
            }
        }
        // The swamp's worms and Cocytus's elementals always have their slot.
        EXPECT_TRUE(seen.count(c.branch == BRANCH_SWAMP ? MONS_SWAMP_WORM : MONS_WATER_ELEMENTAL))
            << c.branch;
    }
}

TEST_F(BuilderPopulationTest, CryptGetsCurseSkullsButNoSwimmers)
{
    you.branch = BRANCH_CRYPT;
    you.your_level = branch_absolute_depth(BRANCH_CRYPT, 2);
    // Both pools are far over the fifty cells, so only the branch can keep the swimmers and lava
    // creatures away.
    pool(5, 5, 60, 20, DNGN_DEEP_WATER);
    pool(5, 30, 60, 10, DNGN_LAVA);
    int skulls = 0;
    for (int seed = 0; seed < 30; ++seed)
    {
        reset_level_monsters();
        seed_random(seed);
        // The Abyss type with a count of 0 leaves out random monsters, so whatever turns up comes
        // from a step of its own.
        place_builder_monsters(you.your_level, LEVEL_ABYSS, 0);
        for (const int type : monster_types())
            EXPECT_EQ(type, MONS_CURSE_SKULL);
        // A level may get no skull at all, which is why the total over thirty seeds is checked
        // after the loop.
        EXPECT_LE(monsters_on_level(), 2);
        skulls += monsters_on_level();
    }
    EXPECT_GT(skulls, 0);
}

TEST_F(BuilderPopulationTest, UniquesComeByTierAndNeverTwice)
{
    // Level 2 is the first tier's: Terence, Jessica, Ijyb and Sigmund.
    const std::set<int> first_tier = {MONS_TERENCE, MONS_JESSICA, MONS_IJYB, MONS_SIGMUND};
    you.your_level = 2;
    // Shared by all forty levels. The monsters are cleared between levels but the record of placed
    // uniques is not, so a unique met once must stay away from the rest.
    std::set<int> seen;
    for (int seed = 0; seed < 40; ++seed)
    {
        reset_level_monsters();
        seed_random(seed);
        place_builder_monsters(2, LEVEL_DUNGEON, 0);
        for (const int type : monster_types())
            if (mons_type_unique(type))
            {
                EXPECT_TRUE(first_tier.count(type)) << type;
                // insert reports false for a type that is already in the set, which here means a
                // second appearance.
                EXPECT_TRUE(seen.insert(type).second) << type << " came twice";
                EXPECT_TRUE(you.uniques_placed[type]);
            }
    }
    EXPECT_FALSE(seen.empty());

    // Once every one of them has been created, none comes again.
    for (const int type : first_tier)
        you.uniques_placed[type] = true;
    for (int seed = 0; seed < 40; ++seed)
    {
        reset_level_monsters();
        seed_random(seed);
        place_builder_monsters(2, LEVEL_DUNGEON, 0);
        // A count of 0 brings no random monsters, and with the whole tier marked as placed there
        // is no unique left to choose.
        EXPECT_EQ(monsters_on_level(), 0) << seed;
    }

    // No uniques on level 0.
    you.uniques_placed.init(false);
    // The record has just been cleared, so an empty level now follows from the depth and not from
    // uniques already used.
    you.your_level = 0;
    for (int seed = 0; seed < 40; ++seed)
    {
        reset_level_monsters();
        seed_random(seed);
        place_builder_monsters(0, LEVEL_DUNGEON, 0);
        EXPECT_EQ(monsters_on_level(), 0) << seed;
    }
}

TEST_F(BuilderPopulationTest, SlimePitsHaveOnlyDissolutionBelowTheirFirstLevel)
{
    you.branch = BRANCH_SLIME_PITS;
    // Counts over both depths and all 80 levels. The record of uniques is not cleared in between,
    // so one Dissolution is all there can be.
    int found = 0;
    for (const int depth : {1, 2})
    {
        you.your_level = branch_absolute_depth(BRANCH_SLIME_PITS, depth);
        for (int seed = 0; seed < 40; ++seed)
        {
            reset_level_monsters();
            seed_random(seed);
            place_builder_monsters(you.your_level, LEVEL_DUNGEON, 0);
            for (const int type : monster_types())
            {
                EXPECT_EQ(type, MONS_DISSOLUTION);
                // The first level of the branch must stay empty; a find there has depth 1 and
                // fails here.
                EXPECT_EQ(depth, 2);
                ++found;
            }
        }
    }
    EXPECT_EQ(found, 1) << "Dissolution is made once";
}

TEST_F(BuilderPopulationTest, ListMonstersCountWhatWasPlaced)
{
    seed_random(9);
    // Five monsters are asked for, and the return value is the number that found a place.
    EXPECT_EQ(place_list_monsters({MONS_RAT, MONS_GOBLIN}, 3, 5), 5);
    for (const int type : monster_types())
        EXPECT_TRUE(type == MONS_RAT || type == MONS_GOBLIN) << type;
    // The level holds just the five that were reported, so no followers came along uncounted.
    EXPECT_EQ(monsters_on_level(), 5);

    // Fish have nowhere to go on dry land.
    EXPECT_EQ(place_list_monsters({MONS_BIG_FISH}, 3, 4), 0);
    // An empty list has nothing to choose from and gives 0, whatever the count.
    EXPECT_EQ(place_list_monsters({}, 3, 4), 0);
}

TEST_F(BuilderPopulationTest, LabyrinthLootLiesOnItsCell)
{
    const std::set<int> classes = {OBJ_WEAPONS,    OBJ_ARMOUR, OBJ_MISSILES,
                                   OBJ_MISCELLANY, OBJ_WANDS,  OBJ_SCROLLS,
                                   OBJ_JEWELLERY,  OBJ_BOOKS,  OBJ_STAVES};
    you.your_level = 12;
    for (int seed = 0; seed < 5; ++seed)
    {
        clear_items();
        seed_random(seed);
        place_labyrinth_treasure(coord_def(30, 30));
        const std::vector<int> pile = items_at(coord_def(30, 30));
        // The size of the pile is random, from 8 to 19 items over the five seeds.
        EXPECT_GE(pile.size(), 8u);
        EXPECT_LE(pile.size(), 19u);
        // Items anywhere on the level and items on the cell must be equally many, so none was
        // dropped beside the pile.
        EXPECT_EQ(static_cast<int>(pile.size()), valid_items());
        for (const int i : pile)
            EXPECT_TRUE(classes.count(mitm[i].base_type)) << mitm[i].base_type;
    }
    clear_items();
}

TEST_F(BuilderPopulationTest, SpecItemFixesTheTerrainUnderIt)
{
    // The terrain is mended even when the spec asks for no item: the rock wall opens with
    // OBJ_UNASSIGNED too. Deep water becomes shallow and is not drained to floor, and stairs stay
    // as they are.
    struct
    {
        dungeon_feature_type before;
        int base_type;
        dungeon_feature_type after;
        bool item;
    } const cases[] = {
        {DNGN_ROCK_WALL, OBJ_UNASSIGNED, DNGN_FLOOR, false},
        {DNGN_CLOSED_DOOR, OBJ_SCROLLS, DNGN_FLOOR, true},
        {DNGN_LAVA, OBJ_POTIONS, DNGN_FLOOR, true},
        {DNGN_DEEP_WATER, OBJ_WEAPONS, DNGN_SHALLOW_WATER, true},
        {DNGN_SHALLOW_WATER, OBJ_ARMOUR, DNGN_SHALLOW_WATER, true},
        {DNGN_STONE_STAIRS_DOWN_I, OBJ_UNASSIGNED, DNGN_STONE_STAIRS_DOWN_I, false},
    };
    const coord_def where(20, 20);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(make_stringf("feature %d class %d", c.before, c.base_type));
        // Leftovers from the case before would lie on the same cell and spoil both counts.
        clear_items();
        grd(where) = c.before;
        item_spec spec;
        spec.base_type = c.base_type;
        place_spec_item(spec, where, 5);
        EXPECT_EQ(grd(where), c.after);
        EXPECT_EQ(items_at(where).size(), c.item ? 1u : 0u);
        EXPECT_EQ(valid_items(), c.item ? 1 : 0);
    }
    clear_items();
}

TEST_F(BuilderPopulationTest, SpecItemQuantityPlusAndSpecialLevels)
{
    const coord_def where(20, 20);
    item_spec arrows;
    arrows.base_type = OBJ_MISSILES;
    arrows.sub_type = MI_ARROW;
    arrows.qty = 37;
    place_spec_item(arrows, where, 5);
    // Must be an ASSERT, because the next line takes the first element of the list.
    ASSERT_EQ(items_at(where).size(), 1u);
    EXPECT_EQ(mitm[items_at(where)[0]].quantity, 37);
    clear_items();

    item_spec manual;
    manual.base_type = OBJ_BOOKS;
    manual.sub_type = BOOK_MANUAL;
    // The manual's plus has to come out as given, not as a rolled value.
    manual.plus = 12;
    place_spec_item(manual, where, 5);
    ASSERT_EQ(items_at(where).size(), 1u);
    EXPECT_EQ(mitm[items_at(where)[0]].plus, 12);
    clear_items();

    // The better and good levels turn an open class into a useful one.
    const std::set<int> useful = {OBJ_WEAPONS, OBJ_ARMOUR, OBJ_JEWELLERY,
                                  OBJ_BOOKS,   OBJ_STAVES, OBJ_MISCELLANY};
    // -2 and -3 are special values of the level field and not depths. The base type is left at its
    // default, which keeps the class open.
    for (const int level : {-2, -3})
        for (int seed = 0; seed < 10; ++seed)
        {
            seed_random(seed);
            item_spec open;
            open.level = level;
            place_spec_item(open, where, 5);
            for (const int i : items_at(where))
                EXPECT_TRUE(useful.count(mitm[i].base_type)) << mitm[i].base_type;
            clear_items();
        }
}

TEST_F(BuilderPopulationTest, TrapKindsAndTheFullTable)
{
    you.your_level = 6;
    std::set<int> kinds;
    for (int i = 0; i < 60; ++i)
    {
        // Frees all slots before each try, so the new trap goes into slot 0, where its kind is
        // read.
        for (trap_record& trap : env.trap)
            trap.type = TRAP_NONE;
        ASSERT_TRUE(place_trap_at(coord_def(10, 10), 254));
        // With 254 the kind changes from call to call. Sixty calls must give more than five kinds,
        // and neither a teleport trap nor a shaft among them.
        kinds.insert(env.trap[0].type);
    }
    EXPECT_FALSE(kinds.count(TRAP_TELEPORT));
    EXPECT_FALSE(kinds.count(TRAP_SHAFT));
    EXPECT_GT(kinds.size(), 5u);
    // The cell shows the undiscovered feature; the kind is kept only in the trap record.
    EXPECT_EQ(grd(coord_def(10, 10)), DNGN_UNDISCOVERED_TRAP);

    // A shaft opens where shafts may, and becomes another kind elsewhere.
    for (trap_record& trap : env.trap)
        trap.type = TRAP_NONE;
    ASSERT_TRUE(place_trap_at(coord_def(11, 10), TRAP_SHAFT));
    // Level 6, set at the top, allows shafts, so the kind asked for is kept.
    EXPECT_EQ(env.trap[0].type, TRAP_SHAFT);
    you.your_level = 0;
    // Slot 0 still holds the shaft from above. The loop therefore starts at 1, and trap number i
    // lands in slot i on a cell of its own.
    for (int i = 1; i < 30; ++i)
    {
        ASSERT_TRUE(place_trap_at(coord_def(11, 10 + i), TRAP_SHAFT));
        EXPECT_NE(env.trap[i].type, TRAP_SHAFT);
    }

    // With every slot taken nothing changes.
    for (trap_record& trap : env.trap)
        trap.type = TRAP_DART;
    // The call must report failure and leave the cell as floor, without a trap feature that has no
    // record behind it.
    EXPECT_FALSE(place_trap_at(coord_def(50, 50), TRAP_BLADE));
    EXPECT_EQ(grd(coord_def(50, 50)), DNGN_FLOOR);
}

TEST_F(BuilderPopulationTest, BoxItemsOnlyInSmallBoxesAndOnFloor)
{
    // Both ends of a range are part of the box, so 10..16 is 7 cells wide. A range whose end lies
    // before its start is empty and gives false.
    struct
    {
        int x1, x2, y1, y2;
        bool result;
    } const cases[] = {
        {10, 16, 10, 15, false},                         // 7 x 6 = 42 cells
        {10, 14, 10, 16, true},                          // 5 x 7 = 35
        {10, 9, 10, 12, false},                          // empty
        {10, 12, 12, 11, false}, {250, 255, 3, 5, true}, // beyond the grid: nothing to make
    };
    // This wall lies inside the accepted 5 x 7 box, so the floor check below has a cell that items
    // must avoid.
    grd[12][12] = DNGN_ROCK_WALL;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(make_stringf("%d..%d x %d..%d", c.x1, c.x2, c.y1, c.y2));
        clear_items();
        seed_random(2);
        EXPECT_EQ(scatter_box_items(6, c.x1, c.x2, c.y1, c.y2), c.result);
        for (int i = 0; i < MAX_ITEMS; ++i)
            if (is_valid_item(mitm[i]))
            {
                const coord_def p = mitm[i].pos;
                EXPECT_TRUE(p.x >= c.x1 && p.x <= c.x2 && p.y >= c.y1 && p.y <= c.y2);
                EXPECT_EQ(grd(p), DNGN_FLOOR);
            }
        // The box beyond the grid is accepted by its size, 6 x 3 = 18 cells, yet has no cell to
        // put anything on. It returns true and still makes no items.
        if (!c.result || c.x1 >= GXM)
        {
            EXPECT_EQ(valid_items(), 0);
        }
        else
            EXPECT_GT(valid_items(), 0);
    }
    clear_items();
}
