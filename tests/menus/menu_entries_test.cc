// The tiles of the feature and monster lines: the option, the ground with
// its flavour, liquid masks and flight, wound and attitude marks, dancing
// weapons, mimics and the new-stair mark.
#include "menus/menu_entries.h"

#include <vector>

#include <gtest/gtest.h>

#include "combat/melee.h"
#include "frontend/tilepick-item.h"
#include "frontend/tilepick-mons.h"
#include "frontend/tilepick.h"
#include "frontend/tilereg-image.h"
#include "monsters/enchantments.h"
#include "monsters/monster_queries.h"
#include "test_items.h"
#include "tiledefs/tiledef-dngn.h"
#include "tiledefs/tiledef-main.h"
#include "travel/travel.h"
#include "travel/travel_cache.h"
#include "travel_probe.h"
#include "view_fixture.h"

// Found by argument lookup, so beside menu_tile in the global namespace.
static bool operator==(const menu_tile& a, const menu_tile& b)
{
    // The same tile number on another sheet is another picture, so both fields must agree.
    return a.tile == b.tile && a.sheet == b.sheet;
}

// googletest finds this by the same lookup and uses it when a comparison of tile lists fails;
// without it the failure would show raw bytes instead of numbers.
static void PrintTo(const menu_tile& t, std::ostream* out)
{
    *out << "{" << t.tile << "," << t.sheet << "}";
}

namespace
{

// Every monster these tests draw stands on the one cell, and the flavours are set for that cell
// alone, so a test changes the ground by writing to grd(cell) before it asks for the tiles.
class MenuEntryTilesTest : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        options.tile_menu_icons = true;
        // A flavour floor and wall that differ from the plain tiles.
        env.tile_flavours(cell).floor = TILE_FLOOR_NORMAL + 1;
        env.tile_flavours(cell).wall = TILE_WALL_NORMAL + 1;
    }
    void TearDown() override
    {
        // The stair test records a destination; left in this global cache, it could make the same
        // staircase count as known in a later test.
        travel_cache.clear();
        ViewTest::TearDown();
    }

    // Gathers an entry's tiles into a fresh list, so nothing carries over between calls. The
    // entry's own yes or no goes to `answered` when a pointer is given, overwriting whatever stood
    // there.
    static std::vector<menu_tile> tiles_of(const MenuEntry& entry, bool* answered = nullptr)
    {
        std::vector<menu_tile> tiles;
        const bool added = entry.gather_vezaz(tiles);
        if (answered)
            *answered = added;
        return tiles;
    }

    // Unhurt at 24 hit points, so a test that wants a wound mark lowers hp afterwards: 20 leaves
    // five sixths. Tests that call this repeatedly reuse the same cell and go on with the newest
    // reference.
    monsters& goblin(monster_attitude att = ATT_HOSTILE)
    {
        monsters& mon = put_filled(MONS_GOBLIN, cell, att);
        mon.max_hp = mon.hp = 24;
        return mon;
    }

    const coord_def cell{42, 35};
};

TEST_F(MenuEntryTilesTest, WithoutMenuIconsNeitherLineHasAPicture)
{
    options.tile_menu_icons = false;
    const MonsterMenuEntry mon_line("a goblin", &goblin(), 'a');
    // A staircase does give tiles when the option is on, so an empty list here comes from the
    // option and not from the feature.
    grd(cell) = DNGN_STONE_STAIRS_DOWN_I;
    const FeatureMenuEntry feat_line("A staircase", cell.x, cell.y, 'b');
    // Starts as true so that the false expected below must have come from the entry.
    bool answered = true;
    EXPECT_TRUE(tiles_of(mon_line, &answered).empty());
    EXPECT_FALSE(answered);
    EXPECT_TRUE(tiles_of(feat_line, &answered).empty());
    EXPECT_FALSE(answered);
}

TEST_F(MenuEntryTilesTest, TheLinesAreItemsOfQuantityOneWithTheirHotkey)
{
    // The two coordinates differ, so swapping x and y on the way into `position` would show.
    const FeatureMenuEntry feat_line("An altar", 3, 4, 'q');
    EXPECT_EQ(feat_line.level, MENU_LEVEL_ITEM);
    EXPECT_EQ(feat_line.quantity, 1);
    EXPECT_EQ(feat_line.hotkeys, std::vector<int>{'q'});
    EXPECT_EQ(feat_line.position, coord_def(3, 4));
    const monsters& mon = goblin();
    // Hotkey 0 means no hotkey: the list stays empty rather than holding a 0.
    const MonsterMenuEntry mon_line("a goblin", &mon, 0);
    EXPECT_TRUE(mon_line.hotkeys.empty());
    EXPECT_EQ(mon_line.data, &mon);
    bool answered = true;
    // A line without a monster is allowed and answers false instead of reading through the null
    // pointer.
    tiles_of(MonsterMenuEntry("nobody", nullptr, 'a'), &answered);
    EXPECT_FALSE(answered);
}

TEST_F(MenuEntryTilesTest, AnUnhurtHostileGoblinOnFloorShowsTheFlavourAndItself)
{
    const monsters& mon = goblin();
    // The ground comes first and the monster second. The floor is the flavour's number, one above
    // the plain tile, and neither a wound nor an attitude mark follows.
    const std::vector<menu_tile> expected = {{TILE_FLOOR_NORMAL + 1, SHEET_DUNGEON},
                                             {monster_tile(mon, false), SHEET_PLAYER}};
    EXPECT_EQ(tiles_of(MonsterMenuEntry("a goblin", &mon, 'a')), expected);
}

TEST_F(MenuEntryTilesTest, AFriendlyWoundedMonsterInShallowWaterHasEveryMarkInOrder)
{
    grd(cell) = DNGN_SHALLOW_WATER;
    monsters& mon = goblin(ATT_FRIENDLY);
    mon.hp = 20;
    const int water = feature_tile(DNGN_SHALLOW_WATER, cell.x, cell.y);
    // The water keeps its plain tile although the cell has floor and wall flavours; the list below
    // relies on that.
    ASSERT_EQ(water, TILE_DNGN_SHALLOW_WATER);
    // The vectors are compared element by element, so the order counts: ground, monster, liquid
    // mask, wound (20 of 24 hit points), attitude.
    const std::vector<menu_tile> expected = {
        {water, SHEET_DUNGEON},
        {monster_tile(mon, false), SHEET_PLAYER},
        {TILE_MASK_SHALLOW_WATER, SHEET_MAIN},
        {TILE_MDAM_LIGHTLY_DAMAGED, SHEET_MAIN},
        {TILE_HEART, SHEET_MAIN},
    };
    EXPECT_EQ(tiles_of(MonsterMenuEntry("a goblin", &mon, 'a')), expected);
}

TEST_F(MenuEntryTilesTest, GroundLiquidsGiveMasksUnlessTheMonsterFlies)
{
    const struct
    {
        dungeon_feature_type feat;
        int mask;
    } cases[] = {
        {DNGN_LAVA, TILE_MASK_LAVA},
        {DNGN_DEEP_WATER, TILE_MASK_DEEP_WATER},
        {DNGN_SHALLOW_WATER, TILE_MASK_SHALLOW_WATER},
    };
    for (const auto& c : cases)
    {
        grd(cell) = c.feat;
        const monsters& walker = goblin();
        std::vector<menu_tile> tiles = tiles_of(MonsterMenuEntry("", &walker, 'a'));
        // Ground, monster and mask. This has to stop the test on failure, since tiles[2] is read
        // next.
        ASSERT_EQ(tiles.size(), 3u) << c.feat;
        EXPECT_EQ(tiles[2], (menu_tile{c.mask, SHEET_MAIN})) << c.feat;

        monsters& bat = put_filled(MONS_GIANT_BAT, cell);
        // At full health no wound mark can make up for a missing mask in the count below.
        bat.hp = bat.max_hp = 10;
        // If the bat did not count as flying, the two tiles expected below would say nothing about
        // flight.
        ASSERT_NE(monster_flight_kind(bat, true), 0);
        tiles = tiles_of(MonsterMenuEntry("", &bat, 'a'));
        EXPECT_EQ(tiles.size(), 2u) << c.feat;
    }
}

TEST_F(MenuEntryTilesTest, WoundLevelsPickTheirMarkAndSomeKindsShowNone)
{
    // 24 hit points at most.
    const struct
    {
        int hp;
        // 0 stands for no mark at all. The table sits close to the steps: 20 of 24 is still light,
        // but 18, exactly three quarters, is moderate; 8, a third, is heavy, but 6, exactly a
        // quarter, is severe.
        int mark;
    } cases[] = {
        {24, 0},
        {20, TILE_MDAM_LIGHTLY_DAMAGED},
        {18, TILE_MDAM_MODERATELY_DAMAGED},
        {8, TILE_MDAM_HEAVILY_DAMAGED},
        {6, TILE_MDAM_SEVERELY_DAMAGED},
        {4, TILE_MDAM_ALMOST_DEAD},
        {1, TILE_MDAM_ALMOST_DEAD},
    };
    for (const auto& c : cases)
    {
        monsters& mon = goblin();
        mon.hp = c.hp;
        const std::vector<menu_tile> tiles = tiles_of(MonsterMenuEntry("", &mon, 'a'));
        if (c.mark == 0)
            EXPECT_EQ(tiles.size(), 2u) << c.hp;
        else
        {
            ASSERT_EQ(tiles.size(), 3u) << c.hp;
            EXPECT_EQ(tiles[2], (menu_tile{c.mark, SHEET_MAIN})) << c.hp;
        }
    }

    // A zombie's wounds are never shown.
    monsters& zombie = put_filled(MONS_SMALL_ZOMBIE, cell);
    zombie.base_monster = MONS_GOBLIN;
    zombie.max_hp = 24;
    // 2 of 24 would give a goblin the almost-dead mark, as the cases for 4 and 1 show, so two
    // tiles mean the mark was held back for the zombie.
    zombie.hp = 2;
    EXPECT_EQ(tiles_of(MonsterMenuEntry("", &zombie, 'a')).size(), 2u);
}

TEST_F(MenuEntryTilesTest, OnlyTheFirstAttitudeMarkIsShown)
{
    monsters& neutral = goblin(ATT_NEUTRAL);
    // The attitude mark is the last tile added, so back() is enough to find it.
    EXPECT_EQ(tiles_of(MonsterMenuEntry("", &neutral, 'a')).back(),
              (menu_tile{TILE_NEUTRAL, SHEET_MAIN}));

    // Asleep: open to a stab.
    monsters& sleeper = goblin();
    sleeper.behaviour = BEH_SLEEP;
    ASSERT_TRUE(monster_stab_helpless(sleeper));
    EXPECT_EQ(tiles_of(MonsterMenuEntry("", &sleeper, 'a')).back(),
              (menu_tile{TILE_STAB_BRAND, SHEET_MAIN}));

    // A friendly sleeper shows the heart alone.
    sleeper.attitude = ATT_FRIENDLY;
    const std::vector<menu_tile> tiles = tiles_of(MonsterMenuEntry("", &sleeper, 'a'));
    // The monster is still asleep, so both marks could apply; the count shows that the stab mark
    // was not added before the heart either.
    EXPECT_EQ(tiles.size(), 3u);
    EXPECT_EQ(tiles.back(), (menu_tile{TILE_HEART, SHEET_MAIN}));

    // Busy with something else than the player: a stab may work.
    monsters& wanderer = goblin();
    wanderer.behaviour = BEH_WANDER;
    wanderer.foe = MHITNOT;
    // Makes sure that wandering without a foe really counts as distracted, the condition the
    // weaker stab mark depends on.
    ASSERT_TRUE(monster_stab_distracted(wanderer));
    EXPECT_EQ(tiles_of(MonsterMenuEntry("", &wanderer, 'a')).back(),
              (menu_tile{TILE_MAY_STAB_BRAND, SHEET_MAIN}));
}

TEST_F(MenuEntryTilesTest, ADancingWeaponShowsItsWeaponAndTheAnimationMark)
{
    monsters& dancer = put_filled(MONS_DANCING_WEAPON, cell);
    dancer.hp = dancer.max_hp;
    // Its weapon slot left empty: the ground and the mark only.
    const std::vector<menu_tile> bare = {{TILE_FLOOR_NORMAL + 1, SHEET_DUNGEON},
                                         {TILE_ANIMATED_WEAPON, SHEET_MAIN}};
    EXPECT_EQ(tiles_of(MonsterMenuEntry("", &dancer, 'a')), bare);

    mitm[7] = make_item(OBJ_WEAPONS, WPN_MACE);
    mitm[7].pos = cell;
    // The monster holds its weapon as an index into mitm, so slot 7 must be filled before the
    // tiles are gathered.
    dancer.inv[MSLOT_WEAPON] = 7;
    // The weapon's item tile stands where the monster's own would, and comes from the main sheet,
    // not the player sheet.
    const std::vector<menu_tile> armed = {{TILE_FLOOR_NORMAL + 1, SHEET_DUNGEON},
                                          {item_tile(mitm[7]), SHEET_MAIN},
                                          {TILE_ANIMATED_WEAPON, SHEET_MAIN}};
    EXPECT_EQ(tiles_of(MonsterMenuEntry("", &dancer, 'a')), armed);
}

TEST_F(MenuEntryTilesTest, AMimicIsDrawnFromTheMainSheetAndAWallTakesItsFlavour)
{
    grd(cell) = DNGN_ROCK_WALL;
    // Pins the plain wall tile as the starting point, so the + 1 expected below can come only from
    // the flavour.
    ASSERT_EQ(feature_tile(DNGN_ROCK_WALL, cell.x, cell.y), TILE_WALL_NORMAL);
    monsters& mimic = put_filled(MONS_POTION_MIMIC, cell);
    mimic.hp = mimic.max_hp;
    const std::vector<menu_tile> tiles = tiles_of(MonsterMenuEntry("", &mimic, 'a'));
    // Further marks may follow; this test cares about the first two tiles alone.
    ASSERT_GE(tiles.size(), 2u);
    EXPECT_EQ(tiles[0], (menu_tile{TILE_WALL_NORMAL + 1, SHEET_DUNGEON}));
    EXPECT_EQ(tiles[1], (menu_tile{monster_tile(mimic, false), SHEET_MAIN}));
}

TEST_F(MenuEntryTilesTest, AStairOfUnknownDestinationCarriesTheNewStairMark)
{
    grd(cell) = DNGN_STONE_STAIRS_DOWN_I;
    // The line keeps the position, not the tiles, so this one object gives new answers below as
    // the travel knowledge and then the feature change.
    const FeatureMenuEntry line("A stone staircase leading down.", cell.x, cell.y, 'a');
    const int stair = feature_tile(DNGN_STONE_STAIRS_DOWN_I, cell.x, cell.y);
    const std::vector<menu_tile> unknown = {{stair, SHEET_DUNGEON}, {TILE_NEW_STAIR, SHEET_MAIN}};
    EXPECT_EQ(tiles_of(line), unknown);

    level_id below;
    below.branch = BRANCH_MAIN_DUNGEON;
    below.depth = 2;
    learn_stair_destination(cell, level_position{below, coord_def(1, 1)});
    // With the destination known the mark goes, and the staircase's own tile stays the same.
    EXPECT_EQ(tiles_of(line), (std::vector<menu_tile>{{stair, SHEET_DUNGEON}}));

    // An altar is never new; a cell off the playable area shows nothing.
    grd(cell) = DNGN_ALTAR_ZIN;
    EXPECT_EQ(tiles_of(line).size(), 1u);
    bool answered = true;
    // Column 0 lies on the map's edge. The entry answers false with an empty list, just as it does
    // when menu icons are off.
    EXPECT_TRUE(tiles_of(FeatureMenuEntry("", 0, 35, 'a'), &answered).empty());
    EXPECT_FALSE(answered);
}
} // namespace
